/*
 * Checks that tunnel data and scene wiring are refused with a useful message when they are wrong,
 * and that the shipped data is accepted. The data cases each edit one of the four shipped JSON
 * files in memory, write all four to a temporary folder and load that folder, expecting a
 * DataError. The wiring tests build components by hand with parts left out and read the list of
 * problems they report. Because the cases start from the shipped files, a change to those files
 * can shift the positions and names that the edits and expected messages rely on.
 */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "foundation/ObjectsPool.hpp"
#include "platform/core/Assets.hpp"
#include "platform/core/DataError.hpp"
#include "platform/core/DataObject.hpp"
#include "scenes/TunnelConfig.hpp"
#include "support/SceneFixture.hpp"
#include "support/TempDir.hpp"
#include "tunnel/TunnelGenerator.hpp"
#include "tunnel/TunnelItemsGenerator.hpp"

namespace {

using Json = nlohmann::json;

// The real data files, one of them changed, must fail with a message naming the file,
// the entry and the field.
struct BrokenData {
    // Becomes part of the test's name, so it must be unique among the cases and made of letters
    // and digits.
    const char* name;
    // Must equal one of the four file names in the test's loop; with another name the edit would
    // not be applied. It is also looked for in the error message.
    const char* file;
    // Changes the parsed file in place, before it is turned back into text.
    std::function<void(Json&)> edit;
    const char* expected;  // a part of the message
    // Text no JSON value holds (a number beyond a double, deep nesting): it replaces the
    // string "@raw@" that the edit put in the file.
    std::string raw = {};
};

// Nested(3) gives "[[[]]]". It is built as text so that the parser under test is the one to meet
// the depth.
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A square with one corner pushed inside: not convex.
Json Dented() { return Json::parse("[[-1, -1], [1, -1], [0, 0], [1, 1], [-1, 1]]"); }
// Nine points on a circle: convex, but more than a collider polygon takes.
Json Nonagon() {
    Json points = Json::array();
    // Steps of 0.698 radians are about a ninth of a full turn: the last point sits at 5.584,
    // leaving a gap of about 0.699 back to the first, so the points go round once without
    // overlapping.
    for (int i = 0; i < 9; ++i) points.push_back({std::cos(i * 0.698f), std::sin(i * 0.698f)});
    return points;
}

// Holds no state of its own; the suite's name ties the test body to the list of cases below.
class TunnelConfigTest : public ::testing::TestWithParam<BrokenData> {};

// The counterpart of the broken cases: if the unedited files failed to load, a refusal in those
// cases would prove nothing about the edit.
TEST(TunnelConfigLoad, TheShippedDataIsConsistent) {
    const TunnelConfig config = TunnelConfig::Load(Assets::Path("data"));
    EXPECT_EQ(config.wallIds.size(), config.wallShapes.size());
    EXPECT_EQ(config.themes.size(), 5u);
    EXPECT_EQ(config.items.size(), 17u) << "every kind appears once among the templates";
    // Compares counts only. That the names match as well is covered by the cases PoolNotListed and
    // PoolNobodyAsksFor, where loading refuses a mismatch in either direction.
    EXPECT_EQ(config.RequiredPools().size(), config.pools.size());
}

TEST_P(TunnelConfigTest, BrokenDataIsRefusedWithItsPlace) {
    const BrokenData& c = GetParam();
    TempDir dir;
    // All four files are written, edited or not, because Load takes a folder and the other three
    // must be present and valid for the edited one to be the cause of the refusal.
    for (const char* file : {"tunnel.json", "walls.json", "items.json", "pools.json"}) {
        Json json = DataObject::LoadFile(Assets::Path(std::string("data/") + file));
        if (std::string(file) == c.file) c.edit(json);
        std::string text = json.dump();
        // The 7 characters replaced include both quotes, so "size":"@raw@" becomes "size":1e400, a
        // bare number and not a string. Cases without the marker pass through unchanged.
        if (const auto at = text.find("\"@raw@\""); at != std::string::npos) text.replace(at, 7, c.raw);
        TempDir::Write(dir / file, text);
    }
    try {
        TunnelConfig::Load(dir.Path().string());
        // Reached when Load returns normally. FAIL records the failure and leaves the test; it
        // does not throw, so the handler below is not entered.
        FAIL() << "accepted";
    } catch (const DataError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(c.file), std::string::npos) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        // PoolSizeDeeplyNested puts 200000 brackets in the file, so a message that quoted the
        // value in full would break this limit.
        EXPECT_LT(message.size(), 400u) << "a bad value is quoted as a short excerpt";
    }
}

// Finds an entry by kind rather than by position, so reordering the items does not break the
// cases. It returns a reference into the document, which is what makes the callers' edits stick.
Json& ItemOf(Json& items, const std::string& kind) {
    for (Json& item : items["items"]) {
        if (item["kind"] == kind) return item;
    }
    // A kind that is gone from the data stops the case here, outside the test's try block, instead
    // of letting it run with no edit made.
    throw std::runtime_error("no " + kind);
}

// Several numbers are picked to look valid after a careless conversion. 4294967320 is 2^32 + 24,
// so cut to 32 bits it would be a pool size of 24, and 4294967306 would be a score of 10; both lie
// within the allowed ranges. 1e39 fits a double but not a float. The messages must quote or refuse
// the number as written, which shows that the range is checked before narrowing. Add a case here
// with the smallest edit that breaks one rule, so that no other check answers first.
INSTANTIATE_TEST_SUITE_P(
    Cases, TunnelConfigTest,
    ::testing::Values(
        BrokenData{"ShortWallList", "tunnel.json", [](Json& j) { j["themes"]["Grass"]["walls"].erase(2); },
                   "tunnel.themes.Grass: field 'walls': has 2 pictures for 3 wall ids"},
        BrokenData{"EmptyBackdrops", "tunnel.json", [](Json& j) { j["themes"]["Rocks"]["backs"] = Json::array(); },
                   "tunnel.themes.Rocks: field 'backs'"},
        BrokenData{"MissingTheme", "tunnel.json", [](Json& j) { j["themes"].erase("DryHills"); }, "field 'DryHills'"},
        BrokenData{"NoWallIds", "tunnel.json", [](Json& j) { j["wallIds"] = Json::array(); }, "field 'wallIds'"},
        BrokenData{"WallWithoutOutline", "walls.json", [](Json& j) { j["wallShapes"].erase(1); },
                   "no outline for wall id 'TunnelWall1'"},
        BrokenData{"UnknownKind", "items.json", [](Json& j) { j["items"][0]["kind"] = "BlackRose"; },
                   "items[0]: field 'kind': 'BlackRose' is not an item kind"},
        BrokenData{"ChanceAboveOne", "items.json", [](Json& j) { ItemOf(j, "GreenRose")["RoseChance"] = 1.5; },
                   "(GreenRose): field 'RoseChance'"},
        BrokenData{"RoundMoverOnAnother", "items.json",
                   [](Json& j) { ItemOf(j, "BlueRose")["mover"] = {{"type", "round"}, {"Speed", 1.0}}; },
                   "(BlueRose).mover: field 'type': the round mover is set up by the red rose only"},
        BrokenData{"RedRoseStandingStill", "items.json", [](Json& j) { ItemOf(j, "RedRose").erase("mover"); },
                   "(RedRose): field 'mover'"},
        BrokenData{"TwoKindsOnePool", "items.json", [](Json& j) { ItemOf(j, "ClubsCard")["pool"] = "SpadesCards"; },
                   "pool 'SpadesCards' is given to two templates"},
        BrokenData{"UnknownField", "items.json", [](Json& j) { ItemOf(j, "TeapotBonus")["BonusTme"] = 3; },
                   "(TeapotBonus): field 'BonusTme': is not a known field"},
        BrokenData{"PoolNotListed", "pools.json", [](Json& j) { j["pools"].erase(4); },
                   "pool 'WhiteRoses' is asked for but not listed"},
        BrokenData{"PoolNobodyAsksFor", "pools.json",
                   [](Json& j) { j["pools"].push_back({{"name", "BlackRoses"}, {"size", 3}}); },
                   "pool 'BlackRoses' is not a wall id"},
        BrokenData{"NegativePoolSize", "pools.json", [](Json& j) { j["pools"][0]["size"] = -1; },
                   "pools[0]: field 'size': must be a whole number from 0 to 1000, got -1"},
        BrokenData{"PoolSizeBeyondADouble", "pools.json", [](Json& j) { j["pools"][0]["size"] = "@raw@"; },
                   "number overflow", "1e400"},
        BrokenData{"PoolSizeDeeplyNested", "pools.json", [](Json& j) { j["pools"][0]["size"] = "@raw@"; },
                   "nested more than 16 levels deep", Nested(100000)},
        BrokenData{"PoolSizeWrappingToTheTop", "pools.json", [](Json& j) { j["pools"][0]["size"] = -2147483649LL; },
                   "field 'size': must be a whole number from 0 to 1000, got -2147483649"},
        BrokenData{"PoolSizeHuge", "pools.json", [](Json& j) { j["pools"][0]["size"] = 2000000000; },
                   "field 'size': must be a whole number from 0 to 1000, got 2000000000"},
        BrokenData{"PoolSizeWrappingTo24", "pools.json", [](Json& j) { j["pools"][0]["size"] = 4294967320ULL; },
                   "field 'size': must be a whole number from 0 to 1000, got 4294967320"},
        BrokenData{"PoolSizeFraction", "pools.json", [](Json& j) { j["pools"][0]["size"] = 2.5; },
                   "field 'size': must be a whole number"},
        BrokenData{"MoverSpeedBeyondAFloat", "items.json",
                   [](Json& j) { ItemOf(j, "GreenRose")["mover"]["Speed"] = 1e39; },
                   "(GreenRose).mover: field 'Speed': must be a number from 0.01 to 100"},
        BrokenData{"ScoreWrapping", "items.json", [](Json& j) { ItemOf(j, "WhiteRose")["RoseScore"] = 4294967306ULL; },
                   "(WhiteRose): field 'RoseScore': must be a whole number from 1 to 1000000"},
        BrokenData{"BatchHuge", "items.json", [](Json& j) { ItemOf(j, "WhiteRose")["RoseBatchMax"] = 2000000000; },
                   "(WhiteRose): field 'RoseBatchMax': must be a whole number from 1 to 20"},
        BrokenData{"SplashBeyondOne", "items.json",
                   [](Json& j) { ItemOf(j, "HeartBonus")["BonusCollectSplash"][2] = 7; },
                   "(HeartBonus): field 'BonusCollectSplash': must be a number from 0 to 1, got 7"},
        BrokenData{"BoxOfNoSize", "items.json", [](Json& j) { ItemOf(j, "SpadesCard")["box"] = {0, 1}; },
                   "(SpadesCard): field 'box': must be a number from 0.01 to 100, got 0"},
        BrokenData{"NonConvexWall", "walls.json", [](Json& j) { j["wallShapes"][1]["polygons"][0] = Dented(); },
                   "wallShapes[1] (\"TunnelWall1\"): field 'polygons[0]': is not convex at point"},
        BrokenData{"OverLongWall", "walls.json", [](Json& j) { j["wallShapes"][0]["polygons"][2] = Nonagon(); },
                   "wallShapes[0] (\"TunnelWall0\"): field 'polygons[2]': has 9 points, at most 8"},
        BrokenData{"WallPointFarAway", "walls.json", [](Json& j) { j["wallShapes"][0]["polygons"][0][0][0] = 1e30; },
                   "field 'polygons[0]': must be a number from -100 to 100"},
        BrokenData{"SpriteOutsideTheAssets", "items.json",
                   [](Json& j) { ItemOf(j, "WhiteRose")["sprite"] = "../../../etc/passwd"; },
                   "(WhiteRose): field 'sprite': must be a path inside the assets folder"},
        BrokenData{"StrongSpriteOutsideTheAssets", "items.json",
                   [](Json& j) { ItemOf(j, "BlueRose")["strongSprite"] = "sprites/../../strong.svg"; },
                   "(BlueRose): field 'strongSprite': must be a path inside the assets folder"},
        BrokenData{"SpriteAbsolute", "items.json", [](Json& j) { j["cardBack"] = "/etc/passwd"; },
                   "field 'cardBack': must be a path inside the assets folder"},
        BrokenData{"BackdropOutsideTheAssets", "tunnel.json",
                   [](Json& j) { j["themes"]["Ice"]["backs"][0] = "sprites/../../secret.svg"; },
                   "tunnel.themes.Ice: field 'backs': must be a path inside the assets folder"}),
    [](const ::testing::TestParamInfo<BrokenData>& info) { return info.param.name; });

// The generator's and spawner's own checks, run when the scene is built, catch wiring
// that would only fail mid-level.
class TunnelWiringTest : public SceneFixture {};

// Breaks several rules at once and expects each to be reported, so ConfigurationProblems has to
// collect them all and not stop at the first.
TEST_F(TunnelWiringTest, GeneratorNamesEveryBrokenRule) {
    GameObject* go = Create("Generator");
    auto* generator = go->AddComponent<TunnelGenerator>();
    auto* pools = Create("Pools")->AddComponent<ObjectsPool>();
    // The one pool that is configured. It serves TunnelWall0, which leaves TunnelWall1 and
    // TunnelBackParts without a pool.
    pools->poolInfo.push_back({"TunnelWall0", nullptr, 1, false});
    generator->ObjectsPool = pools;
    generator->TunnelWallIds = {"TunnelWall0", "TunnelWall1"};
    const Sprite* none = nullptr;
    // A single null entry breaks two rules: the list has 1 picture for 2 wall ids, and that
    // picture is missing. The other themes are left as they were created, which is why Grass
    // reports an empty backdrop list.
    generator->ThemeOf(LevelBackType::Ice).walls = {none};
    const auto problems = generator->ConfigurationProblems();
    // Matches a part of any message, so the order of the problems and the words around the text do
    // not matter.
    const auto has = [&](const std::string& text) {
        for (const std::string& p : problems) {
            if (p.find(text) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(has("LeftWall, RightWall and Back"));
    EXPECT_TRUE(has("pool 'TunnelBackParts' is not configured"));
    EXPECT_TRUE(has("wall pool 'TunnelWall1' is not configured"));
    // Guards against a check that complains about every wall id, including the one with a pool.
    EXPECT_FALSE(has("wall pool 'TunnelWall0'"));
    EXPECT_TRUE(has("theme Ice: the wall list has 1 pictures for 2 wall ids"));
    EXPECT_TRUE(has("theme Ice: a wall picture is missing"));
    EXPECT_TRUE(has("theme Grass: the backdrop list is empty"));
}

// A spawner straight from AddComponent, with nothing assigned. Unlike the generator test, this one
// fixes the exact texts, their number and their order.
TEST_F(TunnelWiringTest, SpawnerNamesMissingTemplatesAndPools) {
    auto* spawner = Create("Items")->AddComponent<TunnelItemsGenerator>();
    const auto problems = spawner->ConfigurationProblems();
    // Has to be an ASSERT: with fewer than two problems the indexing below would read past the end
    // of the list.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "TunnelItemsGenerator has no ObjectsPool");
    EXPECT_EQ(problems[1], "the hearts card template is missing");
}

}  // namespace
