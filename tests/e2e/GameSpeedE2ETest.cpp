#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "GameRun.hpp"

namespace {

const std::string StartScript = std::string(ROSEFALL_E2E_DIR) + "/start.script";

// Level 1 of the calm assets: 150 units at 4 units a second, the heroine 1.96875 units
// tall, play beginning on frame 183 of the start script.
int PlayFramesAt(int percent) {
    const float fall = 4.0f * static_cast<float>(percent) / 100.0f / 60.0f;
    return static_cast<int>(std::ceil((150.0f + 1.5f * 1.96875f) / fall));
}

// A whole level at 70 %: it lasts 1 / 0.7 times as long, and its score is the best at
// 70 %, not the normal high score.
TEST(GameSpeedE2E, ALevelAtSeventyPercentPlaysSlowerAndKeepsItsScoreApart) {
    const GameRun run = GameRun::Start({"--headless", "--frames", "3600", "--seed", "1", "--game-speed", "70",
                                        "--script", StartScript},
                                       true, GameRun::CalmAssets());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto& r = run.report;
    EXPECT_EQ(r["gameSpeed"]["percent"], 70);
    EXPECT_EQ(r["gameSpeed"]["level"], 70);
    ASSERT_EQ(r["levels"].size(), 1u) << r.dump(2);
    const auto& level = r["levels"][0];
    EXPECT_EQ(level["outcome"], "completed");
    EXPECT_NEAR(level["frame"].get<int>(), 183 + PlayFramesAt(70), 2);
    EXPECT_GT(level["score"].get<int>(), 0);
    // The popup stores the best once the win has played, with what the win added.
    EXPECT_GE(r["highScores"]["70"].get<int>(), level["score"].get<int>());
    EXPECT_EQ(r["highScores"]["85"], 0);
    EXPECT_EQ(r["highScore"], 0) << "the normal high score is untouched";
    EXPECT_EQ(r["highScores"]["100"], 0);
}

TEST(GameSpeedE2E, TheFlagHoldsForOneRunAndStoresNothing) {
    const std::string data = GameRun::FreshFolder("speed");
    // The flag alone stores nothing: the next run plays at the normal speed.
    const GameRun flagged = GameRun::Start({"--headless", "--frames", "10", "--data-dir", data, "--game-speed", "85"});
    ASSERT_EQ(flagged.exitCode, 0) << flagged.output;
    EXPECT_EQ(flagged.report["gameSpeed"]["percent"], 85);
    const GameRun next = GameRun::Start({"--headless", "--frames", "10", "--data-dir", data});
    EXPECT_EQ(next.report["gameSpeed"]["percent"], 100);
}

TEST(GameSpeedE2E, ASpeedThatIsNoChoiceIsABadCommandLine) {
    const GameRun run = GameRun::Start({"--headless", "--frames", "10", "--game-speed", "50"}, false);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("'50' is not a game speed (100, 85 or 70)"), std::string::npos) << run.output;
}

} // namespace

namespace {

int RosesCollected(const nlohmann::json& collected) {
    int roses = 0;
    for (const char* kind : {"WhiteRose", "GreenRose", "BlueRose", "PurpleRose", "OrangeRose", "RedRose"}) {
        roses += collected.value(kind, 0);
    }
    return roses;
}

// A level played to its end counts in the statistics of the data folder: a play, a win,
// its score as the best of its speed and the roses she touched.
TEST(StatisticsE2E, ACompletedLevelCountsItsPlayWinScoreAndRoses) {
    // Played once to learn the frame level 1 ends on, then again to end the run there:
    // the report's roses are then level 1's alone.
    const GameRun first = GameRun::Start({"--headless", "--frames", "3000", "--seed", "5", "--autoplay"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_FALSE(first.report["levels"].empty()) << first.report.dump(2);
    const std::string end = std::to_string(first.report["levels"][0]["frame"].get<int>());
    const std::string data = GameRun::FreshFolder("stats");
    const GameRun run = GameRun::Start({"--headless", "--frames", end, "--seed", "5", "--autoplay", "--data-dir", data});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto& r = run.report;
    ASSERT_EQ(r["levels"].size(), 1u) << r.dump(2);
    ASSERT_EQ(r["levels"][0]["outcome"], "completed");
    const auto& one = r["statistics"]["1"];
    EXPECT_EQ(one["plays"], 1);
    EXPECT_EQ(one["wins"], 1);
    EXPECT_EQ(one["best"]["100"], r["levels"][0]["score"]);
    EXPECT_EQ(one["best"]["70"], 0);
    EXPECT_EQ(one["roses"], RosesCollected(r["collected"]));
    EXPECT_FALSE(r["statistics"].contains("2")) << "level 2 has not begun";
}

TEST(StatisticsE2E, ARunWithoutStatisticsCountsNothing) {
    const std::string data = GameRun::FreshFolder("nostats");
    const GameRun run = GameRun::Start(
        {"--headless", "--frames", "3000", "--seed", "5", "--autoplay", "--data-dir", data, "--no-statistics"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.report["levels"].size(), 1u);
    EXPECT_EQ(run.report["statistics"], nlohmann::json::object());
}

} // namespace
