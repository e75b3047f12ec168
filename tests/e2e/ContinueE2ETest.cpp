#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameRun.hpp"

namespace {

// Into level 1 from the main screen (the tutorial's two pages), as start.script.
std::vector<std::string> IntoTheLevel() { return {"2 click PlayButton", "63 click TutorialButton", "124 click TutorialButton"}; }

// A seeded level 1 whose heroine, never steered, loses her last life: the seed and the
// first frame on which the continue offer is up. Found by running the game, so the test
// follows the tunnel and the rules as they are.
struct LostLevel {
    std::uint32_t seed = 0;
    int offerFrame = 0;
};

bool OfferUp(std::uint32_t seed, int frames, const std::string& script) {
    const GameRun run = GameRun::Start({"--headless", "--frames", std::to_string(frames), "--seed",
                                        std::to_string(seed), "--script", script});
    const auto& popups = run.report["popups"];
    return popups.is_array() && std::find(popups.begin(), popups.end(), "ContinueGamePopup") != popups.end();
}

const std::optional<LostLevel>& FindLostLevel() {
    static const std::optional<LostLevel> found = [] () -> std::optional<LostLevel> {
        const std::string script = GameRun::WriteScript("into_level", IntoTheLevel());
        constexpr int LevelFrames = 2400;
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            if (!OfferUp(seed, LevelFrames, script)) continue;
            int before = 124, after = LevelFrames;
            while (after - before > 1) {
                const int middle = (before + after) / 2;
                (OfferUp(seed, middle, script) ? after : before) = middle;
            }
            return LostLevel{seed, after};
        }
        return std::nullopt;
    }();
    return found;
}

struct ContinueCase {
    const char* name;
    const char* ads;
    // The button that takes the offer, and how long after the offer comes up.
    const char* button;
    int pressAfter;
    // Frames after the offer's watch button is pressed at which the video's close is
    // pressed (0: none).
    int closeAfter;
    const char* state;
    int lives;
    const char* failed;
};

class ContinueE2E : public ::testing::TestWithParam<ContinueCase> {};

// The 3-2-1 before play goes on after a continue.
constexpr int CountFrames = 3 * 60;

// A 6-second video, closable after 5: the watch button a third of a second after the
// offer comes up, once its entry is over. A continued level is counted back in (3 s).
TEST_P(ContinueE2E, TheLastLifeLostOffersAVideoWhoseEndDecidesTheLevel) {
    const auto& lost = FindLostLevel();
    ASSERT_TRUE(lost) << "no seed from 1 to 40 loses level 1's last life";
    const ContinueCase& c = GetParam();
    const int watch = lost->offerFrame + c.pressAfter;
    std::vector<std::string> lines = IntoTheLevel();
    lines.push_back(std::to_string(watch) + " click " + c.button);
    if (c.closeAfter) lines.push_back(std::to_string(watch + c.closeAfter) + " click SponsoredClose");
    const int end = watch + (c.closeAfter ? c.closeAfter : 0) + 40 + CountFrames;
    const std::string data = GameRun::FreshFolder("data");
    const GameRun run = GameRun::Start({"--headless", "--frames", std::to_string(end), "--seed",
                                        std::to_string(lost->seed), "--ads", c.ads, "--data-dir", data, "--script",
                                        GameRun::WriteScript(c.name, lines)});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["state"], c.state) << run.output;
    EXPECT_EQ(run.report["lives"], c.lives);
    EXPECT_EQ(run.report["log"]["error"], 0) << run.output;
    std::vector<std::string> names;
    for (const auto& event : GameRun::AnalyticsLines(data)) names.push_back(event["name"]);
    std::vector<std::string> expected{"LevelStarted"};
    if (c.failed) expected.push_back(c.failed);
    EXPECT_EQ(names, expected) << "the analytics file";
}

INSTANTIATE_TEST_SUITE_P(
    Videos, ContinueE2E,
    ::testing::Values(
        ContinueCase{"WatchedToTheEnd", "length=6", "ContinuePlayButton", 20, 6 * 60 + 5, "Playing", 1, nullptr},
        ContinueCase{"ClosedEarly", "length=6", "ContinuePlayButton", 20, 5 * 60 + 5, "Finished", 0, "LevelFailed"},
        // No video to show: after 5 s the free continue keeps the offer's promise.
        ContinueCase{"NoFill", "fill=0", "ContinueFreeButton", 5 * 60 + 20, 0, "Playing", 1, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
