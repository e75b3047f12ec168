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
    const char* name;
    const char* file;
    std::function<void(Json&)> edit;
    const char* expected;  // a part of the message
};

class TunnelConfigTest : public ::testing::TestWithParam<BrokenData> {};

TEST(TunnelConfigLoad, TheShippedDataIsConsistent) {
    const TunnelConfig config = TunnelConfig::Load(Assets::Path("data"));
    EXPECT_EQ(config.wallIds.size(), config.wallShapes.size());
    EXPECT_EQ(config.themes.size(), 5u);
    EXPECT_EQ(config.items.size(), 17u) << "every kind appears once among the templates";
    EXPECT_EQ(config.RequiredPools().size(), config.pools.size());
}

TEST_P(TunnelConfigTest, BrokenDataIsRefusedWithItsPlace) {
    const BrokenData& c = GetParam();
    TempDir dir;
    for (const char* file : {"tunnel.json", "walls.json", "items.json", "pools.json"}) {
        Json json = DataObject::LoadFile(Assets::Path(std::string("data/") + file));
        if (std::string(file) == c.file) c.edit(json);
        TempDir::Write(dir / file, json.dump());
    }
    try {
        TunnelConfig::Load(dir.Path().string());
        FAIL() << "accepted";
    } catch (const DataError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(c.file), std::string::npos) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
}

Json& ItemOf(Json& items, const std::string& kind) {
    for (Json& item : items["items"]) {
        if (item["kind"] == kind) return item;
    }
    throw std::runtime_error("no " + kind);
}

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
                   "pools[0]: field 'size': must not be negative"}),
    [](const ::testing::TestParamInfo<BrokenData>& info) { return info.param.name; });

// The generator's and spawner's own checks, run when the scene is built, catch wiring
// that would only fail mid-level.
class TunnelWiringTest : public SceneFixture {};

TEST_F(TunnelWiringTest, GeneratorNamesEveryBrokenRule) {
    GameObject* go = Create("Generator");
    auto* generator = go->AddComponent<TunnelGenerator>();
    auto* pools = Create("Pools")->AddComponent<ObjectsPool>();
    pools->poolInfo.push_back({"TunnelWall0", nullptr, 1, false});
    generator->ObjectsPool = pools;
    generator->TunnelWallIds = {"TunnelWall0", "TunnelWall1"};
    const Sprite* none = nullptr;
    generator->IceWalls = {none};
    const auto problems = generator->ConfigurationProblems();
    const auto has = [&](const std::string& text) {
        for (const std::string& p : problems) {
            if (p.find(text) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(has("LeftWall, RightWall and Back"));
    EXPECT_TRUE(has("pool 'TunnelBackParts' is not configured"));
    EXPECT_TRUE(has("wall pool 'TunnelWall1' is not configured"));
    EXPECT_FALSE(has("wall pool 'TunnelWall0'"));
    EXPECT_TRUE(has("theme Ice: the wall list has 1 pictures for 2 wall ids"));
    EXPECT_TRUE(has("theme Ice: a wall picture is missing"));
    EXPECT_TRUE(has("theme Grass: the backdrop list is empty"));
}

TEST_F(TunnelWiringTest, SpawnerNamesMissingTemplatesAndPools) {
    auto* spawner = Create("Items")->AddComponent<TunnelItemsGenerator>();
    const auto problems = spawner->ConfigurationProblems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "TunnelItemsGenerator has no ObjectsPool");
    EXPECT_EQ(problems[1], "the hearts card template is missing");
}

}  // namespace
