#include <gtest/gtest.h>

#include "GameRun.hpp"

namespace {

// The overlay only draws and reads the clock: a seeded run plays exactly the same with
// every switch on (its whole report, pools and events included; only the measured
// frame times differ from run to run).
TEST(DebugOverlayE2E, SwitchesOnChangeNothingInASeededRun) {
    const std::vector<std::string> run{"--headless", "--frames", "900", "--seed", "11", "--autoplay"};
    std::vector<std::string> withOverlay = run;
    withOverlay.insert(withOverlay.end(), {"--debug", "colliders,pools,timings"});
    GameRun plain = GameRun::Start(run);
    GameRun debug = GameRun::Start(withOverlay);
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    ASSERT_EQ(debug.exitCode, 0) << debug.output;
    plain.report.erase("frameTimes");
    debug.report.erase("frameTimes");
    EXPECT_EQ(plain.report, debug.report);
}

TEST(DebugOverlayE2E, UnknownSwitchStopsWithCodeTwo) {
    const GameRun r = GameRun::Start({"--headless", "--frames", "10", "--debug", "colliders,fps"}, false);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("'fps' is not a debug switch"), std::string::npos) << r.output;
}

} // namespace
