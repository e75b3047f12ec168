/*
 * Plays the game headless from scripted clicks, key presses and focus changes, then judges it by
 * its exit code, its report and its log output. A test writes a script into a fresh folder, passes
 * it to GameRun::Start with a frame count, and reads where the game stood when the run ended.
 * Where levels must be short or deadly, a copy of the assets with other level parameters is named
 * in ROSEFALL_ASSETS. Scripts are timed by frame, so their frame numbers, the run lengths and the
 * level parameters depend on one another.
 */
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

// A copy of the game's assets whose every level is played with these parameters.
std::string AssetsWithEveryLevel(const std::string& name, const nlohmann::json& params) {
    const fs::path copy = fs::path(GameRun::FreshFolder(name)) / "assets";
    // Without the recursive option only the files directly in the folder would be copied, and
    // data/levels.json lies one level down. The edit below then touches the copy alone.
    fs::copy(fs::path(ROSEFALL_E2E_DIR) / "../../assets", copy, fs::copy_options::recursive);
    nlohmann::json levels;
    // The temporary stream closes at the end of this statement, so the same file can be opened for
    // writing two lines further on.
    std::ifstream(copy / "data/levels.json") >> levels;
    // Only this key is set; everything else in the level data is written back as it was read.
    levels["debugParams"] = params;
    std::ofstream(copy / "data/levels.json") << levels.dump(2);
    return copy.string();
}

// Every level 20 units long and without cards: a level ends on about frame 530
// whatever happens in it.
const std::string& ShortLevelsAssets() {
    // A static local: the assets are copied on the first call and shared by later calls in the
    // same process, which also keeps the returned reference valid. Tests must therefore leave the
    // folder unchanged.
    static const std::string folder = AssetsWithEveryLevel(
        "short_levels", {{"LevelLength", 20},         {"MirelVerticalSpeed", 4.0}, {"MirelHorizontalSpeed", 1.6},
                         {"SpadesCardEnabled", false}, {"ClubsCardEnabled", false}, {"DiamondsCardEnabled", false},
                         {"HeartsCardEnabled", false}});
    return folder;
}

// One row of the table below: what to feed the game, then what its report must say after the last
// frame. Rows are filled by position, so a field added in the middle shifts the values in each of
// them.
struct Walk {
    const char* name;
    std::string script;  // after IntoLevelOne unless fromMainScreen
    int frames;
    // True runs on ShortLevelsAssets; false leaves the environment string empty.
    bool shortLevels;
    // True leaves IntoLevelOne out, so the script's own clicks start from the main screen.
    bool fromMainScreen;
    const char* screen;
    // Compared as a whole list, order included; an empty list demands that no popup is up.
    std::vector<std::string> popups;
    const char* state;  // nullptr: not checked
    // The level reported at the end of the run. It has already moved on to 2 while the popup for
    // the completed level 1 is still showing.
    int level;
    std::vector<std::string> events;
};

class ScreensWalkTest : public ::testing::TestWithParam<Walk> {};

TEST_P(ScreensWalkTest, EndsOnTheExpectedScreenAndPopups) {
    const Walk& w = GetParam();
    const std::string script = GameRun::FreshFolder("script") + "/walk.script";
    // The stream is a temporary, so the file is flushed and closed at the semicolon, before the
    // game is started to read it.
    std::ofstream(script) << (w.fromMainScreen ? "" : IntoLevelOne) << w.script;
    const std::string environment = w.shortLevels ? "ROSEFALL_ASSETS=" + ShortLevelsAssets() : "";
    const GameRun run = GameRun::Start({"--headless", "--frames", std::to_string(w.frames), "--seed", "5", "--script",
                                        script},
                                       true, environment);
    // Stops the test here if the run failed, as the checks below need the report of a finished
    // run.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto& r = run.report;
    EXPECT_EQ(r["currentScreen"], w.screen) << r.dump(2);
    EXPECT_EQ(r["popups"], nlohmann::json(w.popups));
    if (w.state) {
        EXPECT_EQ(r["state"], w.state);
    }
    EXPECT_EQ(r["level"], w.level);
    // Only the names are compared, in order over the whole run; the events' parameters are left
    // out.
    std::vector<std::string> events;
    for (const auto& e : r["events"]) events.push_back(e["name"]);
    EXPECT_EQ(events, w.events);
    EXPECT_EQ(r["log"]["error"], 0) << run.output;
    // A click that finds nothing to press logs a warning, so a badly timed script fails here even
    // if the run happens to end on the expected screen.
    EXPECT_EQ(r["log"]["warning"], 0) << "every scripted click landed: " << run.output;
}

const std::vector<std::string> Started{"LevelStarted"};
// Also used by the rows that go on into level 2: by frame 720 that level is Playing, yet no second
// LevelStarted is expected.
const std::vector<std::string> Completed{"LevelStarted", "LevelCompleted"};

// Play begins on frame 184, so input at frame 300 lands well inside level 1; the short level is
// over by about frame 530, so input at 600 meets its result popup. Runs go on for at least 30
// frames after the last input so that popups and screen changes can settle. The lambda makes each
// row's name part of the test's name, so names must be unique and made of letters and digits.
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

// A run that ignored the quit button would go on for all 600 frames; ending below 100 shows that
// the click at frame 60 stopped it early, and still with exit code 0.
TEST(ScreensE2E, QuitFromTheMainScreenEndsTheRun) {
    const std::string script = GameRun::FreshFolder("script") + "/quit.script";
    std::ofstream(script) << "20 key press back\n60 click QuitButton\n";
    const GameRun run = GameRun::Start({"--headless", "--frames", "600", "--script", script});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_LT(run.report["frames"].get<int>(), 100) << "the run ended once the question had closed";
}

// Two runs share one data folder: the first goes through the tutorial, and the second must find
// that remembered. Its script clicks only the play button, so a tutorial shown again would still
// be up at frame 70 and the screen check would fail.
TEST(ScreensE2E, SecondPlaySkipsTheTutorialAndTheMainScreenShowsTheLevel) {
    const std::string data = GameRun::FreshFolder("data");
    const std::string first = GameRun::FreshFolder("script") + "/first.script";
    std::ofstream(first) << IntoLevelOne << "300 click PauseButton\n330 click PauseMenuButton\n";
    // The second run means nothing unless this one ended well, hence the assertion on its exit
    // code.
    ASSERT_EQ(GameRun::Start({"--headless", "--frames", "380", "--script", first, "--data-dir", data}).exitCode, 0);
    const std::string second = GameRun::FreshFolder("script") + "/second.script";
    std::ofstream(second) << "2 click PlayButton\n";
    const GameRun run = GameRun::Start({"--headless", "--frames", "70", "--script", second, "--data-dir", data});
    EXPECT_EQ(run.report["currentScreen"], "GameScreen") << "no tutorial the second time";
    EXPECT_EQ(run.report["state"], "Playing");
}

// With a short level over by about frame 530, 2000 frames leave room for more than two. The levels
// list takes failed levels as well, so its size alone does not show progress; a level number of at
// least 3 does.
TEST(ScreensE2E, AutoplayPlaysThroughTheScreensLevelAfterLevel) {
    const GameRun run = GameRun::Start({"--headless", "--frames", "2000", "--seed", "2", "--autoplay"}, true,
                                       "ROSEFALL_ASSETS=" + ShortLevelsAssets());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_GE(run.report["levels"].size(), 2u) << run.report.dump(2);
    EXPECT_GE(run.report["level"].get<int>(), 3);
}

// Every level long and thick with cards, without the bonuses that give or save lives:
// the heroine left to fall loses her three lives in a few seconds.
const std::string& CardStormAssets() {
    // Made once per process, like the short levels. A length of 2000, a hundred times theirs,
    // keeps the heroine from reaching the end before her lives are gone.
    static const std::string folder = AssetsWithEveryLevel(
        "card_storm", {{"LevelLength", 2000},        {"SpadesCardChance", 0.9},    {"ClubsCardChance", 0.6},
                       {"DiamondsCardChance", 0.6},  {"HeartBonusEnabled", false}, {"BubbleBonusEnabled", false},
                       {"ClockBonusEnabled", false}, {"SweetBonusEnabled", false}, {"PotionBonusEnabled", false}});
    return folder;
}

// Into level 1, then the continue popup's free continue tried every 20 frames (a press
// lands only while it is up: 5 s into the offer, as no video is ready), with no video
// to show (the network has no fill).
GameRun RunIntoTheCardStorm(int frames, const std::string& more = "", bool pressPlay = true) {
    // The lines of `more` are written ahead of the continue presses even when their frames come
    // later, so the script is not in frame order. `pressPlay` turns the continue presses on or
    // off. With 3000 frames they fall on 200, 220 and so on up to 2980, 140 in all. The seed is
    // fixed, so a frame learned from one run can be used in the next.
    const std::string script = GameRun::FreshFolder("script") + "/storm.script";
    std::ofstream out(script);
    out << IntoLevelOne << more;
    for (int frame = 200; pressPlay && frame < frames; frame += 20) out << frame << " click ContinueFreeButton\n";
    // The stream would otherwise stay open until the function returns, and the game could read a
    // script whose last lines are still in the buffer.
    out.close();
    return GameRun::Start({"--headless", "--frames", std::to_string(frames), "--seed", "3", "--script", script,
                           "--ads", "fill=0"},
                          true, "ROSEFALL_ASSETS=" + CardStormAssets());
}

// The lives run out twice here: the first time the free continue is taken, the second time the
// level fails. One entry in the levels list shows that the continue carried the same level on
// instead of ending it.
TEST(ScreensE2E, LastLifeOffersTheContinueGrantedWithoutAVideoThenTheNextLossFailsTheLevel) {
    const GameRun run = RunIntoTheCardStorm(3000);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto& r = run.report;
    ASSERT_EQ(r["levels"].size(), 1u) << r.dump(2);
    EXPECT_EQ(r["levels"][0]["outcome"], "failed");
    EXPECT_EQ(r["popups"], nlohmann::json::array({"LevelFailedPopup"}));
    EXPECT_EQ(r["state"], "Finished");
    EXPECT_EQ(r["currentScreen"], "GameScreen");
    ASSERT_EQ(r["events"].size(), 2u);
    EXPECT_EQ(r["events"][1]["name"], "LevelFailed");
    EXPECT_EQ(r["events"][1]["parameters"]["Level"], 1);
    // The offer was taken: one press landed; every other one found no offer up (the
    // popup hidden, or locked while it moved) and said so.
    const std::string missed = "click ContinueFreeButton: ";
    std::size_t misses = 0;
    // Each search starts one character after the last hit, so no message is counted twice and the
    // loop ends when none is left.
    for (std::size_t at = run.output.find(missed); at != std::string::npos; at = run.output.find(missed, at + 1)) ++misses;
    // (3000 - 200) / 20 is 140 presses, so 139 misses are expected. 140 would mean the offer was
    // never taken, 138 that it was taken twice.
    EXPECT_EQ(misses + 1, static_cast<std::size_t>((3000 - 200) / 20)) << "exactly one press reached the offer";
}

// The same storm, seed and length as the test above, but nobody presses continue: the game must
// still be waiting at frame 3000.
TEST(ScreensE2E, TheContinueOfferWaitsPausedForTheAnswer) {
    const GameRun run = RunIntoTheCardStorm(3000, "", false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["popups"], nlohmann::json::array({"ContinueGamePopup"})) << run.report.dump(2);
    EXPECT_EQ(run.report["state"], "Paused");
    EXPECT_EQ(run.report["lives"], 0);
    // An explicit empty array, since a default-made JSON value is null and would not equal an
    // empty list.
    EXPECT_EQ(run.report["levels"], nlohmann::json::array()) << "not failed while the offer is up";
}

// The first run only finds the frame on which the level fails; the next two repeat it with the
// same seed and add input after that frame. Their different lengths change only how many continue
// presses follow at the end, so play up to the failure stays the same.
TEST(ScreensE2E, FailedLevelIgnoresBackAndReplaysOnReplay) {
    const GameRun failed = RunIntoTheCardStorm(3000);
    ASSERT_EQ(failed.report["levels"].size(), 1u) << failed.report.dump(2);
    // The failed popup is up (the heroine's 1-second fade, then its 0.3 s entry) a
    // second and a half after the level failed.
    const int up = failed.report["levels"][0]["frame"].get<int>() + 90;
    const std::string back = std::to_string(up) + " key press back\n";
    const GameRun ignored = RunIntoTheCardStorm(up + 40, back);
    EXPECT_EQ(ignored.report["popups"], nlohmann::json::array({"LevelFailedPopup"})) << "back does nothing there";
    // If the level failed on frame 1000, back is pressed on 1090 and replay on 1100, and the run
    // ends on 1150. Those 50 frames after the click are few enough to catch the level still being
    // built; a much longer run would find it in play.
    const GameRun replayed = RunIntoTheCardStorm(up + 60, back + std::to_string(up + 10) + " click ReplayButton\n");
    EXPECT_EQ(replayed.report["popups"], nlohmann::json::array());
    EXPECT_EQ(replayed.report["state"], "Preparing") << "level 1 is being built again";
    EXPECT_EQ(replayed.report["level"], 1);
}

} // namespace
