/*
 * Records levels by playing scripted sessions headless, then plays the saved JSON back and checks
 * that it ends as recorded. Each recording is made once per suite and shared by its tests, which
 * load it, change a copy in memory and write that copy to a folder of its own, so the shared file
 * stays as saved. Exit code 0 means the playback matched, 4 that a well-formed replay did not play
 * as recorded, and 2 that the replay or the command line was refused as malformed. The replays
 * kept in the repository are played back too, one test per file.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameRun.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path ReplaysDir = fs::path(ROSEFALL_E2E_DIR) / ".." / "replays";
const std::string WalkScript = std::string(ROSEFALL_E2E_DIR) + "/walk.script";

// Directory order is unspecified, hence the sort. The iterator throws if the run made no replays
// folder, which fails the calling test.
std::vector<fs::path> SavedReplays(const std::string& dataFolder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(dataFolder) / "replays")) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// A missing or broken file makes parse throw, so callers never go on with half a document.
nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// Callers pass a different name for each changed replay, which keeps the files apart. The
// temporary stream is closed before the path is returned, so the game finds the complete text.
std::string WriteJson(const std::string& name, const nlohmann::json& j) {
    const std::string path = GameRun::FreshFolder(name) + "/replay.json";
    std::ofstream(path) << j.dump();
    return path;
}

// A spoilt input event is a bad command line naming the file, the event and the problem.
void ExpectMalformedInput(const nlohmann::json& replay, const std::string& name, const std::string& problem) {
    const std::string path = WriteJson(name, replay);
    const GameRun run = GameRun::Start({"--headless", "--replay", path}, false);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    // The message is searched for as a part of the output, starting with the path, so other lines
    // around it do not matter.
    EXPECT_NE(run.output.find(path + ": replay: field 'input': " + problem), std::string::npos) << run.output;
}

// A session played headless into a data folder once per suite, with the replay it saved.
template <class Session>
class RecordedLevel : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so the recording has to live in statics
    // to be shared. They belong to one instantiation of the template, so the walk, pad and
    // continue suites each keep their own folder and report.
    static void SetUpTestSuite() {
        data = new std::string(GameRun::FreshFolder(Session::Name));
        std::vector<std::string> args = {"--headless", "--data-dir", *data};
        // The session adds its own frames, seed and script; the data folder comes from here
        // because Saved() looks for the replay there.
        for (const std::string& arg : Session::Args()) args.push_back(arg);
        const GameRun run = GameRun::Start(args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        report = new nlohmann::json(run.report);
    }
    // Deleting a null pointer does nothing, so this also holds when the recording failed before
    // the report was stored.
    static void TearDownTestSuite() {
        delete data;
        delete report;
    }
    // The first file in name order; at() throws when the session saved none. Tests only read this
    // file.
    static fs::path Saved() { return SavedReplays(*data).at(0); }
    static inline std::string* data = nullptr;
    static inline nlohmann::json* report = nullptr;
};

// The README's walk: touches, keys, a pause, clicks.
struct Walk {
    // Also the name of the data folder, so sessions need different ones.
    static constexpr const char* Name = "walk";
    static std::vector<std::string> Args() { return {"--frames", "2700", "--seed", "1", "--script", WalkScript}; }
};
using RecordedWalk = RecordedLevel<Walk>;

// tests/replays/pad.script: a level played with the virtual pad alone (the menus walked
// with it, steering with the stick and the d-pad, start pausing, the pad pulled out and
// plugged in again).
struct PadLevel {
    static constexpr const char* Name = "pad";
    static std::vector<std::string> Args() {
        return {"--frames", "3200", "--seed", "5", "--script", (ReplaysDir / "pad.script").string()};
    }
};
using RecordedPadLevel = RecordedLevel<PadLevel>;

TEST_F(RecordedWalk, TheLevelIsSavedWithHowItEnded) {
    const auto files = SavedReplays(*data);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(files[0].filename().string().find("-level-1.json"), std::string::npos) << files[0];
    const nlohmann::json replay = ReadJson(files[0]);
    // The replay and the run's report are two accounts of the same level, so their frame and score
    // must agree.
    const auto& level = (*report)["levels"][0];
    EXPECT_EQ(replay["end"]["outcome"], "completed");
    EXPECT_EQ(replay["end"]["frame"], level["frame"]);
    EXPECT_EQ(replay["end"]["score"], level["score"]);
    EXPECT_EQ(replay["seed"], 1);
    EXPECT_EQ(replay["screen"], nlohmann::json({{"width", 540}, {"height", 960}}));
    // An entry for each frame of a session this long would take far more than 4096 bytes.
    EXPECT_LT(fs::file_size(files[0]), 4096u) << "the input is kept as its changes";
}

TEST_F(RecordedWalk, PlaysBackAsRecorded) {
    // A separate, empty data folder shows that the playback writes nothing; in the recording's
    // folder an extra file could go unseen.
    const std::string elsewhere = GameRun::FreshFolder("elsewhere");
    // No seed, frame count or script is passed: the seed and the input come from the replay.
    const GameRun run = GameRun::Start({"--headless", "--replay", Saved().string(), "--data-dir", elsewhere});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("level 1 completed on frame"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(", as recorded"), std::string::npos) << run.output;
    EXPECT_EQ(run.report["levels"], (*report)["levels"]) << "the same level, on the same frame, with the same score";
    EXPECT_TRUE(fs::is_empty(elsewhere)) << "a playback stores nothing: it plays on the replay's values in memory";
}

TEST_F(RecordedWalk, OnOtherLevelDataItIsRefusedWithExitCodeFour) {
    // The recording was made on the default assets, so these differ from it. The replay must be
    // turned down before play starts, which the empty list of levels shows.
    const GameRun run = GameRun::Start({"--headless", "--replay", Saved().string()}, true, GameRun::CalmAssets());
    EXPECT_EQ(run.exitCode, 4) << run.output;
    EXPECT_NE(run.output.find("does not play as recorded: it was recorded on other level data"), std::string::npos)
        << run.output;
    EXPECT_TRUE(run.report["levels"].empty()) << "nothing was played";
}

TEST_F(RecordedWalk, AnEndThatIsNotReachedAgainExitsFourNamingTheDifference) {
    nlohmann::json replay = ReadJson(Saved());
    // Only the recorded end is changed, not the input, so the level plays as before and still
    // completes. The 10 points are the whole difference, which is why both messages below say
    // 'completed'.
    replay["end"]["score"] = replay["end"]["score"].get<int>() + 10;
    const GameRun run = GameRun::Start({"--headless", "--replay", WriteJson("score", replay)});
    EXPECT_EQ(run.exitCode, 4) << run.output;
    EXPECT_NE(run.output.find("the level was recorded completed on frame"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("played back, it ended completed on frame"), std::string::npos) << run.output;
}

TEST_F(RecordedWalk, AMissingInputChangeLetsThePlaybackDrift) {
    nlohmann::json replay = ReadJson(Saved());
    auto& input = replay["input"];
    // Without the finger on the right half she falls elsewhere.
    input.erase(std::remove_if(input.begin(), input.end(), [](const nlohmann::json& e) { return e[1] == "down"; }),
                input.end());
    const GameRun run = GameRun::Start({"--headless", "--replay", WriteJson("drift", replay)});
    // The recorded end was left alone, so the level played without those touches is measured
    // against the original result.
    EXPECT_EQ(run.exitCode, 4) << run.output;
    EXPECT_NE(run.output.find("does not play as recorded"), std::string::npos) << run.output;
}

// tests/replays/continue.script: level 1's last life lost, the continue taken through a
// rewarded video watched to its end, and the level played on.
struct VideoContinue {
    static constexpr const char* Name = "continue";
    static std::vector<std::string> Args() {
        return {"--frames", "3400", "--seed", "2", "--ads", "length=6", "--script",
                (ReplaysDir / "continue.script").string()};
    }
};
using RecordedVideoContinue = RecordedLevel<VideoContinue>;

// An input event is an array: item 0 is its frame, item 1 its kind, and the items after that
// belong to the kind, such as a button or a video's outcome. Returns the first event of the kind,
// or end(), which must be ruled out before it is dereferenced.
nlohmann::json::iterator FindEvent(nlohmann::json& input, const char* kind) {
    return std::find_if(input.begin(), input.end(), [kind](const nlohmann::json& e) { return e[1] == kind; });
}

TEST_F(RecordedVideoContinue, PlaysBackAsRecordedWithTheVideoWhenTheGameLearntOfIt) {
    nlohmann::json replay = ReadJson(Saved());
    // Without these two events in the recording, equal results below would say nothing about the
    // video.
    ASSERT_NE(FindEvent(replay["input"], "videoReady"), replay["input"].end()) << replay.dump();
    ASSERT_NE(FindEvent(replay["input"], "videoClosed"), replay["input"].end()) << replay.dump();
    // No ads option is given here, unlike in the recording, so the video's events have to come
    // from the replay.
    const GameRun run = GameRun::Start({"--headless", "--replay", Saved().string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["levels"], (*report)["levels"]);
    EXPECT_EQ(run.report["lives"], (*report)["lives"]) << "the continue's life";
}

// A window's network answers on real time: its outcome may reach the game a frame
// later than a headless run's, and a playback follows the recorded frame.
TEST_F(RecordedVideoContinue, AnOutcomeThatArrivedAFrameLaterPlaysBackOnThatFrame) {
    nlohmann::json replay = ReadJson(Saved());
    auto& input = replay["input"];
    const auto closed = FindEvent(input, "videoClosed");
    ASSERT_NE(closed, input.end());
    // Copied before the erase, which invalidates the iterator.
    nlohmann::json later = *closed;
    later[0] = later[0].get<int>() + 1;
    input.erase(closed);
    // Keeps the events in frame order. If the video closed on frame 900, the copy says 901 and
    // goes after the events of 901 and before the first of 902; with no later event it goes to the
    // end.
    const auto after = std::find_if(input.begin(), input.end(), [&](const nlohmann::json& e) { return e[0] > later[0]; });
    input.insert(after, later);
    // The recorded end still names the old frame, so this run must fail. That proves the playback
    // follows the event's frame, and is not merely indifferent to it.
    const GameRun drifted = GameRun::Start({"--headless", "--replay", WriteJson("late-video", replay)});
    ASSERT_EQ(drifted.exitCode, 4) << "the level's end moves with the outcome: " << drifted.output;
    // One frame later for the outcome means one frame later for the end; the recorded score stays
    // and must still match.
    replay["end"]["frame"] = replay["end"]["frame"].get<int>() + 1;
    const GameRun run = GameRun::Start({"--headless", "--replay", WriteJson("late-video-end", replay)});
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(RecordedVideoContinue, AVideoClosedEarlyInsteadExitsFour) {
    // Item 2 of videoClosed tells whether the video was watched to its end. Set to false, it earns
    // no continue, so the lost last life ends the level.
    nlohmann::json replay = ReadJson(Saved());
    (*FindEvent(replay["input"], "videoClosed"))[2] = false;
    const GameRun run = GameRun::Start({"--headless", "--replay", WriteJson("video-tampered", replay)});
    EXPECT_EQ(run.exitCode, 4) << run.output;
    EXPECT_NE(run.output.find("played back, it ended failed"), std::string::npos) << run.output;
}

TEST_F(RecordedVideoContinue, AVideoEventWithoutItsOutcomeIsABadCommandLine) {
    nlohmann::json replay = ReadJson(Saved());
    auto& input = replay["input"];
    const auto closed = FindEvent(input, "videoClosed");
    // Events are numbered from 0 in the message, so the distance from begin() is the number to
    // expect.
    const auto index = static_cast<std::size_t>(closed - input.begin());
    // Takes out the outcome and leaves frame and kind, hence 'got 2'.
    closed->erase(2);
    ExpectMalformedInput(replay, "video-malformed", "event " + std::to_string(index) + ": videoClosed takes 3 items, got 2");
}

TEST_F(RecordedPadLevel, PlaysBackAsRecordedWithNoPadPluggedIn) {
    // Saved() picks a single file, so the lists of levels can only match if the session played
    // exactly one level.
    ASSERT_EQ((*report)["levels"].size(), 1u) << report->dump(2);
    const GameRun run = GameRun::Start({"--headless", "--replay", Saved().string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(", as recorded"), std::string::npos) << run.output;
    EXPECT_EQ(run.report["levels"], (*report)["levels"]);
    EXPECT_EQ(run.report["gamepad"], (*report)["gamepad"]) << "the recorded pad, its name and its rumbles";
}

TEST_F(RecordedPadLevel, KeepsThePadAsTheGameReadItAndItsMenuPressesOnlyAsPadInput) {
    const nlohmann::json input = ReadJson(Saved())["input"];
    int plugs = 0;
    for (const auto& e : input) {
        EXPECT_NE(e[1], "click") << "south on the focused button is the pad's press, not a click from code: " << e;
        // Counted to 2 below: the pad is plugged in at first and once more after it was pulled
        // out.
        plugs += e[1] == "padPlug" ? 1 : 0;
        if (e[1] == "padStick") {
            EXPECT_NE(e[2], 0.1) << "a rest inside the dead zone reads as centred";
        }
    }
    EXPECT_EQ(plugs, 2);
}

TEST_F(RecordedPadLevel, WithAPadPressTakenOutItExitsFour) {
    nlohmann::json replay = ReadJson(Saved());
    auto& input = replay["input"];
    // The first start press pauses the level; without it the level runs on.
    const auto start = std::find_if(input.begin(), input.end(),
                                    [](const nlohmann::json& e) { return e[1] == "padDown" && e[2] == "start"; });
    // Erasing needs a real element, so a recording without a start press must stop the test here.
    ASSERT_NE(start, input.end());
    input.erase(start);
    const GameRun run = GameRun::Start({"--headless", "--replay", WriteJson("pad-tampered", replay)});
    EXPECT_EQ(run.exitCode, 4) << run.output;
    EXPECT_NE(run.output.find("does not play as recorded"), std::string::npos) << run.output;
}

TEST_F(RecordedPadLevel, WithAnUnknownPadButtonItIsABadCommandLine) {
    nlohmann::json replay = ReadJson(Saved());
    auto& input = replay["input"];
    std::size_t index = 0;
    while (index < input.size() && input[index][1] != "padDown") ++index;
    // If no event matched, index equals the size, and writing to input[index] would make the array
    // grow instead of spoiling an event.
    ASSERT_LT(index, input.size());
    input[index][2] = "turbo";
    ExpectMalformedInput(replay, "pad-malformed", "event " + std::to_string(index) + ": unknown pad button \"turbo\"");
}

TEST(ReplayE2E, AMalformedReplayIsABadCommandLineNamingTheFileAndField) {
    nlohmann::json replay = ReadJson(ReplaysDir / "walk-level-1.json");
    // A whole number, so it is the range that rules it out: it is far above 16384, and too large
    // for a 32-bit integer as well.
    replay["screen"]["height"] = 1e12;
    const std::string path = WriteJson("malformed", replay);
    const GameRun run = GameRun::Start({"--headless", "--replay", path}, false);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(path + ": replay.screen: field 'height': must be a whole number from 64 to 16384"),
              std::string::npos)
        << run.output;
}

TEST(ReplayE2E, AReplayTakesNoScriptAndNoBot) {
    // The replay itself is one that CommittedReplay plays to its end, so the refusal comes from
    // adding --autoplay.
    const GameRun run =
        GameRun::Start({"--headless", "--replay", (ReplaysDir / "walk-level-1.json").string(), "--autoplay"}, false);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("--replay plays the recorded input; it takes no --script or --autoplay"), std::string::npos)
        << run.output;
}

TEST(ReplayE2E, ARunWithoutStatisticsSavesNoReplay) {
    const std::string data = GameRun::FreshFolder("quiet");
    // A data folder is given, so the missing replays are due to --no-statistics and not to having
    // nowhere to store them.
    const GameRun run = GameRun::Start({"--headless", "--frames", "700", "--seed", "2", "--data-dir", data, "--script",
                                        (ReplaysDir / "leave.script").string(), "--no-statistics"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(fs::exists(fs::path(data) / "replays"));
}

// The committed replays: a change to how the game plays shows as one of these no longer
// ending as recorded (README, Replays, says how to record them again).
class CommittedReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(CommittedReplay, PlaysAsRecorded) {
    // Played on the default assets, so a change to the level data can fail this as well as a
    // change to the code.
    const GameRun run = GameRun::Start({"--headless", "--replay", (ReplaysDir / GetParam()).string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(", as recorded"), std::string::npos) << run.output;
}

// Read from the folder when the tests are registered, so a new replay gets its test without a
// change here. The folder holds scripts too, hence the check of the extension; sorting keeps the
// order of the tests the same on every machine.
std::vector<std::string> CommittedReplays() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(ReplaysDir)) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Tests, CommittedReplay, ::testing::ValuesIn(CommittedReplays()),
                         [](const auto& info) {
                             // GoogleTest takes letters, digits and underscores in a name, so
                             // walk-level-1.json becomes walk_level_1. File names that differ only
                             // in punctuation would give the same test name, which is not allowed.
                             std::string name = fs::path(info.param).stem().string();
                             // isalnum is undefined for negative values, which a plain char can
                             // have, hence the cast.
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

} // namespace
