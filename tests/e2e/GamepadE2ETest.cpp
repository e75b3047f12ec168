/*
 * Plays the game headless with a virtual pad driven by a script, then checks the JSON report and
 * the printed output that the run leaves. The tests look at a moment of play by starting the game
 * anew with the same seed and stopping it on the frame in question. Later runs therefore repeat
 * the frames of earlier ones, and comparisons between them rest on the play being the same each
 * time.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameRun.hpp"

namespace {

// tests/e2e/gamepad.script: into level 1 (play begins on frame 184), then the virtual
// pad steers left with its stick (300-359), rests inside the dead zone (360-419),
// steers right with the d-pad (420-479), pauses with start (600), plays on with start
// (700) and is pulled out on frame 1000.
const std::string PadScript = std::string(ROSEFALL_E2E_DIR) + "/gamepad.script";

GameRun PadRunTo(int frames, const std::string& script = PadScript) {
    return GameRun::Start({"--headless", "--frames", std::to_string(frames), "--seed", "1", "--script", script}, true,
                          GameRun::CalmAssets());
}

// The report is const here, and nlohmann's const operator[] does not add a missing key, so both
// keys must exist; the caller first asserts that play is on.
float HeroineX(const GameRun& run) { return run.report["heroine"]["x"].get<float>(); }

TEST(GamepadE2E, StickAndDpadSteerTheHeroine) {
    // 299, 359 and 479 are the last frames before the push, of the push and of the d-pad hold, so
    // each report shows a finished phase.
    const GameRun before = PadRunTo(299);
    const GameRun left = PadRunTo(359);
    const GameRun right = PadRunTo(479);
    for (const GameRun* run : {&before, &left, &right}) {
        ASSERT_EQ(run->exitCode, 0) << run->output;
        ASSERT_EQ(run->report["state"], "Playing") << run->report.dump(2);
    }
    EXPECT_EQ(before.report["gamepad"]["connected"], true);
    EXPECT_EQ(before.report["gamepad"]["name"], "Rosefall virtual gamepad");
    EXPECT_LT(HeroineX(left), HeroineX(before) - 0.5f) << "the stick pushed left";
    EXPECT_GT(HeroineX(right), HeroineX(left) + 0.5f) << "the d-pad held right";
    EXPECT_EQ(right.report["log"]["error"], 0) << right.output;
}

TEST(GamepadE2E, StickInsideTheDeadZonePlaysAsNoStickAtAll) {
    const std::vector<std::string> start = {"1 pad plug", "2 click PlayButton", "63 click TutorialButton",
                                            "124 click TutorialButton"};
    // Both scripts plug the pad and click alike; the stick event on frame 200 is the sole
    // difference, so equal hashes mean it had no effect up to frame 400.
    std::vector<std::string> resting = start;
    resting.push_back("200 pad stick 0.2 -0.1");
    const GameRun still = PadRunTo(400, GameRun::WriteScript("still", start));
    const GameRun restingRun = PadRunTo(400, GameRun::WriteScript("resting", resting));
    ASSERT_EQ(still.exitCode, 0) << still.output;
    ASSERT_EQ(restingRun.exitCode, 0) << restingRun.output;
    EXPECT_EQ(still.report["stateHash"], restingRun.report["stateHash"]);
}

TEST(GamepadE2E, StartPausesAndPlaysOnAndPullingThePadOutPauses) {
    const GameRun paused = PadRunTo(650);
    ASSERT_EQ(paused.exitCode, 0) << paused.output;
    EXPECT_EQ(paused.report["state"], "Paused");
    EXPECT_EQ(paused.report["popups"], nlohmann::json::array({"PausePopup"}));

    const GameRun playing = PadRunTo(990);
    EXPECT_EQ(playing.report["state"], "Playing") << "start on the pause popup played on";
    EXPECT_EQ(playing.report["popups"], nlohmann::json::array());

    const GameRun unplugged = PadRunTo(1100);
    EXPECT_EQ(unplugged.report["state"], "Paused");
    EXPECT_EQ(unplugged.report["popups"], nlohmann::json::array({"PausePopup"}));
    // The whole object is compared, so an extra field fails too, and the name must be null, not
    // the last pad's.
    EXPECT_EQ(unplugged.report["gamepad"], nlohmann::json({{"connected", false}, {"name", nullptr}, {"rumbles", 0}}));
    EXPECT_NE(unplugged.output.find("gamepad disconnected: Rosefall virtual gamepad"), std::string::npos)
        << unplugged.output;
}

TEST(GamepadE2E, RunWithoutAPadReportsNone) {
    const GameRun run = GameRun::Start({"--headless", "--frames", "10", "--seed", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["gamepad"], nlohmann::json({{"connected", false}, {"name", nullptr}, {"rumbles", 0}}));
}

TEST(GamepadE2E, MalformedMappingFileIsNamedWithItsLineAndTheRunGoesOn) {
    const std::string data = GameRun::FreshFolder("pad-mappings");
    {
        // The inner scope closes the stream, which flushes the text before the game is started.
        std::ofstream file(data + "/gamepads.txt");
        file << "# my pads\n03000000aaaa0000bbbb000000000000,Good Pad,a:b0,b:b1,\nnot a mapping\n";
    }
    const std::string script = GameRun::WriteScript("plug", {"1 pad plug"});
    const GameRun run =
        GameRun::Start({"--headless", "--frames", "5", "--seed", "1", "--data-dir", data, "--script", script});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(data + "/gamepads.txt:3: expected '<id>,<name>,<element>:<input>,...'"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("gamepad mappings: 1 from"), std::string::npos) << run.output;
    EXPECT_EQ(run.report["gamepad"]["connected"], true);
}

} // namespace
