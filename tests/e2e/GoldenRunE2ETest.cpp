#include <string>

#include <gtest/gtest.h>

#include "GameRun.hpp"

namespace {

// The README's walk (tests/e2e/walk.script) with seed 1, stopped at fixed frames: the
// report's stateHash fingerprints the heroine's, every item's and every wall piece's
// position, the score and the lives. Any change to how the game plays changes it.
//
// When a change alters the simulation on purpose (new gameplay, retuned data), run
// this test, copy the new hashes it prints into the table and say so in the commit
// message (README, "Golden run"). When it changes by surprise, find out why first.
struct Checkpoint {
    int frame;
    const char* hash;
};

class GoldenRun : public ::testing::TestWithParam<Checkpoint> {};

TEST_P(GoldenRun, StateHashAtTheFrameIsThePinnedOne) {
    const Checkpoint& c = GetParam();
    const GameRun run = GameRun::Start({"--headless", "--frames", std::to_string(c.frame), "--seed", "1", "--script",
                                        std::string(ROSEFALL_E2E_DIR) + "/walk.script"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string actual = run.report.value("stateHash", std::string("(none)"));
    EXPECT_EQ(actual, c.hash) << "The seeded walk's state at frame " << c.frame << " now hashes to " << actual
                              << " (pinned: " << c.hash << ").\n"
                              << "If the simulation changed on purpose, set Checkpoint{" << c.frame << ", \"" << actual
                              << "\"} in tests/e2e/GoldenRunE2ETest.cpp and say so in the commit message; "
                              << "otherwise something changed how the game plays.";
}

INSTANTIATE_TEST_SUITE_P(Walk, GoldenRun,
                         ::testing::Values(Checkpoint{400, "d64e04bb9e6c5219"}, Checkpoint{1200, "4bfeeee8401361eb"},
                                           Checkpoint{2600, "cbd901d798d25296"}),
                         [](const auto& info) { return "Frame" + std::to_string(info.param.frame); });

} // namespace
