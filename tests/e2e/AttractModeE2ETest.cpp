/*
 * Checks in two runs of the game that an idle main screen starts a demo, and that a key ends it
 * without leaving progress behind. Both runs share a seed and a data folder; the first stops
 * during the demo, the second goes on past the key.
 */
#include <string>

#include <gtest/gtest.h>

#include "GameRun.hpp"

namespace {

// The main screen left alone for 20 s (1200 frames) starts a demo; a key on frame 1300
// ends it.
TEST(AttractModeE2E, IdleMainScreenPlaysADemoUntilAKeyAndKeepsNothing) {
    const std::string data = GameRun::FreshFolder("attract");
    // Frame 1290 is 90 frames into the demo and 10 short of the second run's key.
    const GameRun demo = GameRun::Start({"--headless", "--frames", "1290", "--seed", "2", "--data-dir", data});
    ASSERT_EQ(demo.exitCode, 0) << demo.output;
    EXPECT_EQ(demo.report["attract"], nlohmann::json({{"running", true}, {"demos", 1}}));
    EXPECT_EQ(demo.report["currentScreen"], "MainScreen");
    EXPECT_EQ(demo.report["state"], "Playing") << "the bot plays behind the menu";
    EXPECT_TRUE(demo.report["heroine"].is_object());

    const std::string script = GameRun::WriteScript("wake", {"1300 key press A"});
    // Counts from frame 0 again, so the demo starts anew; 60 frames remain after the key for the
    // return to the menu.
    const GameRun back =
        GameRun::Start({"--headless", "--frames", "1360", "--seed", "2", "--data-dir", data, "--script", script});
    ASSERT_EQ(back.exitCode, 0) << back.output;
    EXPECT_EQ(back.report["attract"], nlohmann::json({{"running", false}, {"demos", 1}}));
    EXPECT_EQ(back.report["currentScreen"], "MainScreen");
    EXPECT_EQ(back.report["popups"], nlohmann::json::array());
    EXPECT_TRUE(back.report["heroine"].is_null()) << "the demo level is cleared";
    EXPECT_EQ(back.report["level"], 1);
    EXPECT_EQ(back.report["highScore"], 0);
    EXPECT_EQ(back.report["levels"], nlohmann::json::array());
    // Having no events passes too, as long as none is a level start.
    for (const nlohmann::json& event : GameRun::AnalyticsLines(data)) {
        EXPECT_NE(event["name"], "LevelStarted") << "a demo reports nothing: " << event.dump();
    }
    EXPECT_NE(back.output.find("attract mode: back to the menu"), std::string::npos) << back.output;
}

} // namespace
