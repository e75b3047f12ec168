#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameRun.hpp"

namespace {

namespace fs = std::filesystem;

// start.script's lines: the main screen, play, the two tutorial pages; level 1's play
// begins on frame 184.
const std::string IntoLevelOne = "2 click PlayButton\n63 click TutorialButton\n124 click TutorialButton\n";

// A copy of the game's assets whose every level is 20 units long and has no cards, so a
// level ends on about frame 530 whatever happens in it.
const std::string& ShortLevelsAssets() {
    static const std::string folder = [] {
        const fs::path copy = fs::path(GameRun::FreshFolder("short_levels")) / "assets";
        fs::copy(fs::path(ROSEFALL_E2E_DIR) / "../../assets", copy, fs::copy_options::recursive);
        nlohmann::json levels;
        std::ifstream(copy / "data/levels.json") >> levels;
        levels["debugParams"] = {{"LevelLength", 20},           {"MirelVerticalSpeed", 4.0},
                                 {"MirelHorizontalSpeed", 1.6}, {"SpadesCardEnabled", false},
                                 {"ClubsCardEnabled", false},   {"DiamondsCardEnabled", false},
                                 {"HeartsCardEnabled", false}};
        std::ofstream(copy / "data/levels.json") << levels.dump(2);
        return copy.string();
    }();
    return folder;
}

struct Walk {
    const char* name;
    std::string script;  // after IntoLevelOne unless fromMainScreen
    int frames;
    bool shortLevels;
    bool fromMainScreen;
    const char* screen;
    std::vector<std::string> popups;
    const char* state;  // nullptr: not checked
    int level;
    std::vector<std::string> events;
};

class ScreensWalkTest : public ::testing::TestWithParam<Walk> {};

TEST_P(ScreensWalkTest, EndsOnTheExpectedScreenAndPopups) {
    const Walk& w = GetParam();
    const std::string script = GameRun::FreshFolder("script") + "/walk.script";
    std::ofstream(script) << (w.fromMainScreen ? "" : IntoLevelOne) << w.script;
    const std::string environment = w.shortLevels ? "ROSEFALL_ASSETS=" + ShortLevelsAssets() : "";
    const GameRun run = GameRun::Start({"--headless", "--frames", std::to_string(w.frames), "--seed", "5", "--script",
                                        script},
                                       true, environment);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto& r = run.report;
    EXPECT_EQ(r["currentScreen"], w.screen) << r.dump(2);
    EXPECT_EQ(r["popups"], nlohmann::json(w.popups));
    if (w.state) {
        EXPECT_EQ(r["state"], w.state);
    }
    EXPECT_EQ(r["level"], w.level);
    std::vector<std::string> events;
    for (const auto& e : r["events"]) events.push_back(e["name"]);
    EXPECT_EQ(events, w.events);
    EXPECT_EQ(r["log"]["error"], 0) << run.output;
    EXPECT_EQ(r["log"]["warning"], 0) << "every scripted click landed: " << run.output;
}

const std::vector<std::string> Started{"LevelStarted"};
const std::vector<std::string> Completed{"LevelStarted", "LevelCompleted"};

INSTANTIATE_TEST_SUITE_P(
    Paths, ScreensWalkTest,
    ::testing::Values(
        Walk{"FirstPlayThroughTheTutorial", "", 300, false, false, "GameScreen", {}, "Playing", 1, Started},
        Walk{"TutorialIgnoresBack", "2 click PlayButton\n30 key press back\n", 60, false, true, "TutorialScreen", {},
             nullptr, 1, {}},
        Walk{"PauseControl", "300 click PauseButton\n", 330, false, false, "GameScreen", {"PausePopup"}, "Paused", 1,
             Started},
        Walk{"PauseThenResume", "300 click PauseButton\n330 click ResumeButton\n", 380, false, false, "GameScreen", {},
             "Playing", 1, Started},
        Walk{"PauseThenMenu", "300 click PauseButton\n330 click PauseMenuButton\n", 380, false, false, "MainScreen", {},
             nullptr, 1, Started},
        Walk{"BackPauses", "300 key press back\n", 330, false, false, "GameScreen", {"PausePopup"}, "Paused", 1,
             Started},
        Walk{"BackOnPauseResumes", "300 key press back\n330 key press back\n", 380, false, false, "GameScreen", {},
             "Playing", 1, Started},
        Walk{"FocusLossPausesAndComingBackShowsThePopup", "300 focus lost\n360 focus gained\n", 400, false, false,
             "GameScreen", {"PausePopup"}, "Paused", 1, Started},
        Walk{"CompletedShowsTheResult", "", 600, true, false, "GameScreen", {"LevelCompletedPopup"}, "Finished", 2,
             Completed},
        Walk{"CompletedThenNext", "600 click NextButton\n", 720, true, false, "GameScreen", {}, "Playing", 2,
             Completed},
        Walk{"BackOnCompletedGoesNext", "600 key press back\n", 720, true, false, "GameScreen", {}, "Playing", 2,
             Completed},
        Walk{"BackOnMainAsksBeforeQuitting", "20 key press back\n", 60, false, true, "MainScreen", {"QuitGamePopup"},
             nullptr, 1, {}},
        Walk{"StayKeepsTheGame", "20 key press back\n60 click StayButton\n", 100, false, true, "MainScreen", {},
             nullptr, 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreensE2E, QuitFromTheMainScreenEndsTheRun) {
    const std::string script = GameRun::FreshFolder("script") + "/quit.script";
    std::ofstream(script) << "20 key press back\n60 click QuitButton\n";
    const GameRun run = GameRun::Start({"--headless", "--frames", "600", "--script", script});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_LT(run.report["frames"].get<int>(), 100) << "the run ended once the question had closed";
}

TEST(ScreensE2E, SecondPlaySkipsTheTutorialAndTheMainScreenShowsTheLevel) {
    const std::string data = GameRun::FreshFolder("data");
    const std::string first = GameRun::FreshFolder("script") + "/first.script";
    std::ofstream(first) << IntoLevelOne << "300 click PauseButton\n330 click PauseMenuButton\n";
    ASSERT_EQ(GameRun::Start({"--headless", "--frames", "380", "--script", first, "--data-dir", data}).exitCode, 0);
    const std::string second = GameRun::FreshFolder("script") + "/second.script";
    std::ofstream(second) << "2 click PlayButton\n";
    const GameRun run = GameRun::Start({"--headless", "--frames", "70", "--script", second, "--data-dir", data});
    EXPECT_EQ(run.report["currentScreen"], "GameScreen") << "no tutorial the second time";
    EXPECT_EQ(run.report["state"], "Playing");
}

TEST(ScreensE2E, AutoplayPlaysThroughTheScreensLevelAfterLevel) {
    const GameRun run = GameRun::Start({"--headless", "--frames", "2000", "--seed", "2", "--autoplay"}, true,
                                       "ROSEFALL_ASSETS=" + ShortLevelsAssets());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_GE(run.report["levels"].size(), 2u) << run.report.dump(2);
    EXPECT_GE(run.report["level"].get<int>(), 3);
}

} // namespace
