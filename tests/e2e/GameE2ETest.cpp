#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "GameRun.hpp"

namespace {

// Level 1 of assets/data/levels.json: 150 units long, falling at 4 units per second.
constexpr float LevelLength = 150.0f;
constexpr float FallSpeed = 4.0f;
// The heroine is a quarter of the 5.625-unit-wide view (540 x 960 window, 10 units
// high); her picture is 100 x 140, so she is 1.96875 units tall.
constexpr float HeroineHeight = 5.625f * 0.25f * 140.0f / 100.0f;

const std::string StartScript = std::string(ROSEFALL_E2E_DIR) + "/start.script";

TEST(GameE2E, HeadlessLevelEndsWhenTheTopEdgeReachesTheLength) {
    const GameRun run =
        GameRun::Start({"--headless", "--frames", "2700", "--seed", "1", "--script", StartScript}, true, GameRun::CalmAssets());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.report.is_object()) << run.output;
    ASSERT_FALSE(run.report["levels"].empty()) << run.report.dump(2);
    const auto& first = run.report["levels"][0];
    EXPECT_EQ(first["level"], 1);
    EXPECT_EQ(first["outcome"], "completed");
    // Play begins after the 1-second drop ("LevelStarted") with her top edge at 1.5
    // heights above y = 0 and ends on the first frame on which it has fallen to
    // -LevelLength at FallSpeed / 60 units a frame.
    const auto& started = run.report["events"][0];
    EXPECT_EQ(started["name"], "LevelStarted");
    EXPECT_EQ(started["parameters"]["Level"], 1);
    EXPECT_EQ(started["frame"], 183) << "built on frame 124 by the tutorial's last page";
    const int playFrames = static_cast<int>(std::ceil((LevelLength + 1.5f * HeroineHeight) / (FallSpeed / 60.0f)));
    EXPECT_NEAR(first["frame"].get<int>(), started["frame"].get<int>() + playFrames, 1);
}

TEST(GameE2E, ReportCarriesTheGameSections) {
    const GameRun run = GameRun::Start({"--headless", "--frames", "300", "--seed", "7", "--script", StartScript});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto& r = run.report;
    EXPECT_EQ(r["frames"], 300);
    EXPECT_EQ(r["scene"], "Game");
    EXPECT_EQ(r["state"], "Playing");
    EXPECT_EQ(r["level"], 1);
    EXPECT_EQ(r["lives"], 3);
    ASSERT_TRUE(r["heroine"].is_object());
    EXPECT_LT(r["heroine"]["y"].get<float>(), 0.0f) << "she has been falling";
    EXPECT_GT(r["heroine"]["top"].get<float>(), r["heroine"]["bottom"].get<float>());
    EXPECT_EQ(r["currentScreen"], "GameScreen");
    EXPECT_EQ(r["popups"], nlohmann::json::array());
    EXPECT_EQ(r["highScore"], 0);
    EXPECT_EQ(r["log"]["error"], 0) << run.output;
}

// Played for a while, the report tells how the rules went: points, what was collected,
// the combo meter and the heroine's running bonuses.
TEST(GameE2E, ReportCarriesTheRulesOfPlay) {
    const GameRun run = GameRun::Start({"--headless", "--frames", "1200", "--seed", "3", "--script", StartScript});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto& r = run.report;
    int roses = 0;
    for (const char* kind : {"WhiteRose", "GreenRose", "BlueRose", "PurpleRose", "OrangeRose", "RedRose"}) {
        roses += r["collected"][kind].get<int>();
    }
    EXPECT_GT(roses, 0) << r.dump(2);
    EXPECT_GE(r["score"].get<int>(), roses * 10) << "every rose is worth at least 10";
    EXPECT_GE(r["livesLost"].get<int>(), 0);
    EXPECT_LE(r["lives"].get<int>(), 3);
    const int multiplier = r["cheshir"]["multiplier"].get<int>();
    EXPECT_GE(multiplier, 1);
    EXPECT_LE(multiplier, 10);
    EXPECT_TRUE(r["activeBonuses"].is_object());
}

TEST(GameE2E, SameSeedReplaysTheSameRun) {
    const GameRun a = GameRun::Start({"--headless", "--frames", "900", "--seed", "3", "--script", StartScript});
    const GameRun b = GameRun::Start({"--headless", "--frames", "900", "--seed", "3", "--script", StartScript});
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_TRUE(a.report["heroine"].is_object()) << "the level is being played";
    EXPECT_EQ(a.report["heroine"], b.report["heroine"]);
    EXPECT_EQ(a.report["pools"], b.report["pools"]);
}

// Several levels on each seed, watched on every frame: no item ever passes a wall.
class LongSeededRun : public ::testing::TestWithParam<int> {};

TEST_P(LongSeededRun, NoItemEverGetsBeyondTheWalls) {
    const GameRun run = GameRun::Start({"--headless", "--frames", "15000", "--autoplay", "--seed", std::to_string(GetParam())});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_GE(run.report["levels"].size(), 3u) << "several levels played";
    EXPECT_EQ(run.report["tunnel"]["itemsBeyondWalls"], 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, LongSeededRun, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

TEST(GameE2E, ProgressSurvivesBetweenRunsInTheDataFolder) {
    const std::string data = GameRun::FreshFolder("data");
    const std::string calm = GameRun::CalmAssets();
    const GameRun first =
        GameRun::Start({"--headless", "--frames", "2700", "--data-dir", data, "--script", StartScript}, true, calm);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.report["level"], 2) << "level 1 was completed";
    EXPECT_EQ(first.report["popups"], nlohmann::json::array({"LevelCompletedPopup"}));
    EXPECT_TRUE(std::filesystem::exists(data + "/analytics.jsonl"));
    const GameRun second = GameRun::Start({"--headless", "--frames", "10", "--data-dir", data}, true, calm);
    EXPECT_EQ(second.report["level"], 2);
    EXPECT_EQ(second.report["currentScreen"], "MainScreen");
}

} // namespace

namespace {

// A finger on the right half, then the left arrow key.
TEST(GameE2E, ScriptSteersTheHeroineByTouchThenByKey) {
    const std::string script = std::string(ROSEFALL_E2E_DIR) + "/steer.script";
    const GameRun right = GameRun::Start({"--headless", "--frames", "253", "--script", script});
    ASSERT_EQ(right.exitCode, 0) << right.output;
    EXPECT_GT(right.report["heroine"]["x"].get<float>(), 0.5f) << "the finger on the right half steered right";
    const GameRun left = GameRun::Start({"--headless", "--frames", "453", "--script", script});
    EXPECT_LT(left.report["heroine"]["x"].get<float>(), right.report["heroine"]["x"].get<float>() - 0.5f)
        << "the left arrow brought her back";
}

// The README's example script: main screen, play, tutorial, level 1 with a pause, its
// end, the result and on to level 2.
TEST(GameE2E, ReadmeWalkGoesFromTheMainScreenToTheSecondLevel) {
    const std::string script = std::string(ROSEFALL_E2E_DIR) + "/walk.script";
    // The walk is about the screens: the level's cards and bonuses stay out of the way.
    const GameRun run =
        GameRun::Start({"--headless", "--frames", "2800", "--seed", "1", "--script", script}, true, GameRun::CalmAssets());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto& r = run.report;
    ASSERT_EQ(r["levels"].size(), 1u) << r.dump(2);
    EXPECT_EQ(r["levels"][0]["outcome"], "completed");
    EXPECT_EQ(r["level"], 2);
    EXPECT_EQ(r["currentScreen"], "GameScreen");
    EXPECT_EQ(r["popups"], nlohmann::json::array());
    EXPECT_EQ(r["state"], "Playing") << "level 2 is under way";
    EXPECT_EQ(r["log"]["warning"], 0) << "every click landed: " << run.output;
}

TEST(GameE2E, BadScriptLineNamesTheFileAndLine) {
    const std::string folder = GameRun::FreshFolder("script");
    const std::string script = folder + "/bad.script";
    std::ofstream(script) << "10 key down left\n20 jump\n";
    const GameRun run = GameRun::Start({"--headless", "--frames", "30", "--script", script}, false);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find(script + ":2:"), std::string::npos) << run.output;
}

} // namespace
