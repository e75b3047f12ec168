/*
 * Checks how a level gets its parameters and its theme, and how the file behind them is read.
 * LevelsManager picks a parameter set from the level number held in PlayerData and hands out a
 * copy, while the theme is drawn once and kept in PlayerData. The LevelsConfig tests then load the
 * shipped JSON file and a table of broken ones, expecting each broken one to end in a DataError
 * that names the path and the problem.
 */
#include <fstream>
#include <set>

#include "foundation/PlayerData.hpp"
#include "gameplay/LevelsConfig.hpp"
#include "gameplay/LevelsManager.hpp"
#include "platform/core/DataObject.hpp"
#include "support/SceneFixture.hpp"
#include "platform/core/SourceAssets.hpp"

namespace {

class LevelsManagerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        scene->BeginBuild();
        levels = Create("Levels")->AddComponent<LevelsManager>();
        levels->DefaultLevelParams = MakeSet("default", 0, 100.0f);
        // Two sets share level 3 but differ in length, 300 against 333, so the length alone tells
        // which of them was picked.
        levels->SpecialLevelParams = {MakeSet("s3a", 3, 300.0f), MakeSet("s5", 5, 500.0f), MakeSet("s3b", 3, 333.0f)};
        scene->EndBuild();
    }
    // Each set is a component on an object of its own, and its length serves as the mark by which
    // tests recognise it.
    LevelParams* MakeSet(const std::string& name, int level, float length) {
        LevelParams* p = Create(name)->AddComponent<LevelParams>();
        p->LevelNumber = level;
        p->LevelLength = length;
        return p;
    }
    // Goes through PlayerData because GetLevelParams takes no argument and reads the current level
    // from there. The stored level number stays changed after the call.
    float LengthAtLevel(int level) {
        PlayerData::SetCurrentLevelNumber(level);
        return levels->GetLevelParams()->LevelLength;
    }
    LevelsManager* levels = nullptr;
};

TEST_F(LevelsManagerTest, SelectsTheFirstSpecialSetElseTheDefault) {
    EXPECT_EQ(LengthAtLevel(1), 100.0f);
    EXPECT_EQ(LengthAtLevel(3), 300.0f) << "the earlier of two sets for one level wins";
    EXPECT_EQ(LengthAtLevel(5), 500.0f);
    // No special set is made for level 99, so the lookup falls back to the default.
    EXPECT_EQ(LengthAtLevel(99), 100.0f);
}

TEST_F(LevelsManagerTest, DebugParamsOverrideEverySet) {
    levels->DebugParams = MakeSet("debug", 0, 42.0f);
    // Level 3 has special sets of its own, so getting 42 shows that the debug set is consulted
    // before them.
    EXPECT_EQ(LengthAtLevel(3), 42.0f);
}

TEST_F(LevelsManagerTest, EveryCallYieldsADistinctCopyAndTheSetsStayUntouched) {
    LevelParams* a = levels->GetLevelParams();
    LevelParams* b = levels->GetLevelParams();
    EXPECT_NE(a, b);
    EXPECT_NE(a, levels->DefaultLevelParams);
    // Writing into the copy shows that it shares nothing with the stored set: a level may alter
    // its own parameters without changing the next level's.
    a->LevelLength = 1.0f;
    EXPECT_EQ(levels->DefaultLevelParams->LevelLength, 100.0f);
}

TEST_F(LevelsManagerTest, ThemeIsDrawnOnceStoredAndSwitchedOnRequest) {
    // NoBack means that no theme is stored yet, which is what makes the first read draw one.
    EXPECT_EQ(PlayerData::CurrentBackType(), LevelBackType::NoBack);
    const LevelBackType first = levels->GetCurrentBackType();
    EXPECT_GE(static_cast<int>(first), 0);
    EXPECT_LE(static_cast<int>(first), 4);
    EXPECT_EQ(PlayerData::CurrentBackType(), first);
    EXPECT_EQ(levels->GetCurrentBackType(), first) << "a replay keeps its theme";

    std::set<int> drawn;
    // With five equally likely themes, the chance that 200 draws miss one of them is about 5 *
    // 0.8^200, far below one in a billion, so the comparison with the full set is not flaky.
    for (int i = 0; i < 200; ++i) {
        levels->SwitchCurrentBackType();
        drawn.insert(static_cast<int>(PlayerData::CurrentBackType()));
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3, 4})) << "every theme can come up, the current one included";
}

TEST_F(LevelsManagerTest, DebugThemeIsNeitherReadNorWrittenButSwitchStillWrites) {
    levels->DebugBackType = LevelBackType::Dungeon;
    EXPECT_EQ(levels->GetCurrentBackType(), LevelBackType::Dungeon);
    EXPECT_EQ(PlayerData::CurrentBackType(), LevelBackType::NoBack);
    // The switch stores a drawn theme even while the debug theme is set, so the stored value
    // leaves NoBack here.
    levels->SwitchCurrentBackType();
    EXPECT_NE(PlayerData::CurrentBackType(), LevelBackType::NoBack);
}

// The shipped file must load: it is what every level is played with.
TEST(LevelsConfigTest, ShippedFileLoadsWithARisingCurve) {
    const LevelsConfig config = LevelsConfig::Load(std::string(ROSEFALL_SOURCE_ASSETS) + "/data/levels.json");
    // An ASSERT rather than an EXPECT, because specialSets[9] below would read past the end of a
    // shorter list.
    ASSERT_GE(config.specialSets.size(), 10u);
    const auto& first = config.specialSets.front();
    const auto& tenth = config.specialSets[9];
    EXPECT_EQ(first.LevelNumber, 1);
    EXPECT_LT(first.MirelVerticalSpeed, tenth.MirelVerticalSpeed);
    EXPECT_LT(first.LevelLength, tenth.LevelLength);
    EXPECT_LT(first.SpadesCardChance, tenth.SpadesCardChance);
    EXPECT_FALSE(first.ClubsCardEnabled) << "level 1 has fewer card kinds";
    EXPECT_GE(config.defaultSet.MirelVerticalSpeed, tenth.MirelVerticalSpeed);
    // A debug theme or debug set left in the shipped file would override the choice for every
    // level, so both have to be unset.
    EXPECT_EQ(config.debugBackType, LevelBackType::NoBack);
    EXPECT_FALSE(config.debugParams.has_value());
}

// One broken levels file. The name becomes both the test's name and part of the temporary file's
// name, so it must be unique and made of letters, digits and underscores. An empty json makes the
// test load a device instead of writing a file.
struct BadFile {
    const char* name;
    std::string json;
    const char* expected; // a part of the message
};

// Nested(2) gives "[[]]": depth opening brackets followed by as many closing ones, which is valid
// JSON at any depth from 1 up.
std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

class LevelsConfigErrors : public ::testing::TestWithParam<BadFile> {};

TEST_P(LevelsConfigErrors, NameTheFileEntryFieldAndProblem) {
    // A file that is not regular (a device that never ends) is refused unread.
    const bool device = GetParam().json.empty();
    const std::string path = device ? std::string("/dev/zero") : ::testing::TempDir() + "levels_" + GetParam().name + ".json";
    if (!device) std::ofstream(path) << GetParam().json;
    try {
        LevelsConfig::Load(path);
        // Reached only if Load returns normally, so a bad file that is silently accepted fails the
        // test.
        FAIL() << "expected a DataError";
    } catch (const DataError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
        // Matters for the cases whose value is 100000 characters long: quoting them whole would
        // flood the message.
        EXPECT_LT(message.size(), 400u) << "a bad value is quoted as a short excerpt";
    }
}

// Several values sit just past a type's limit. 1e400 exceeds a double and is refused by the JSON
// parser itself, while 1e39 fits a double but not a float, so the range check has to run before
// narrowing. Likewise 4294967297 is 2^32 + 1 and would turn into level 1 if cut to 32 bits. The
// excerpt case puts two-byte characters after 60 single-byte ones, so that shortening the value by
// bytes can land in the middle of a character.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelsConfigErrors,
    ::testing::Values(
        BadFile{"malformed", "{ \"default\": ", "malformed JSON"},
        BadFile{"negative_length", R"({"default": {"LevelLength": -5}, "special": []})",
                "default set: field 'LevelLength': must be a number from 1 to 100000, got -5"},
        BadFile{"zero_speed", R"({"default": {}, "special": [{"LevelNumber": 2, "MirelVerticalSpeed": 0}]})",
                "special[0] (level 2): field 'MirelVerticalSpeed': must be a number from 0.1 to 100, got 0"},
        BadFile{"chance", R"({"default": {}, "special": [{"LevelNumber": 4, "SpadesCardChance": 1.5}]})",
                "special[0] (level 4): field 'SpadesCardChance': must be a number from 0 to 1, got 1.5"},
        BadFile{"unknown", R"({"default": {"LevelLenght": 100}, "special": []})",
                "default set: field 'LevelLenght': is not a known field"},
        BadFile{"type", R"({"default": {"ClubsCardEnabled": "yes"}, "special": []})",
                "field 'ClubsCardEnabled': must be true or false"},
        BadFile{"no_level", R"({"default": {}, "special": [{"LevelLength": 10}]})",
                "field 'LevelNumber': must be a level number from 1 up"},
        BadFile{"theme", R"({"default": {}, "special": [], "debugBackType": "Lava"})", "field 'debugBackType'"},
        BadFile{"length_beyond_a_double", R"({"default": {"LevelLength": 1e400}, "special": []})", "number overflow"},
        BadFile{"length_beyond_a_float", R"({"default": {"LevelLength": 1e39}, "special": []})",
                "field 'LevelLength': must be a number from 1 to 100000, got 1e+39"},
        BadFile{"speed_too_fast", R"({"default": {"MirelVerticalSpeed": 5e6}, "special": []})",
                "field 'MirelVerticalSpeed': must be a number from 0.1 to 100"},
        BadFile{"level_number_wraps", R"({"default": {}, "special": [{"LevelNumber": 4294967297}]})",
                "field 'LevelNumber': must be a whole number from 0 to 1000000000, got 4294967297"},
        BadFile{"level_number_fraction", R"({"default": {}, "special": [{"LevelNumber": 2.5}]})",
                "field 'LevelNumber': must be a whole number"},
        BadFile{"deeply_nested_length", R"({"default": {"LevelLength": )" + Nested(100000) + "}}",
                "nested more than 16 levels deep"},
        BadFile{"long_wrong_value", R"({"default": {"LevelLength": ")" + std::string(100000, 'x') + R"("}})",
                "got \"xxxxxxxxxx"},
        BadFile{"excerpt_cut_inside_a_character",
                R"({"default": {"LevelLength": ")" + std::string(60, 'x') + "\u00e9\u00e9" + R"("}})",
                "must be a number from 1 to 100000, got \"xxxxxxxxxx"},
        BadFile{"not_a_regular_file", "", "is not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelsConfigTest, MissingFileIsNamed) {
    try {
        LevelsConfig::Load("/nonexistent/levels.json");
        FAIL();
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/levels.json: cannot be opened"), std::string::npos);
    }
}

} // namespace
