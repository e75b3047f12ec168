/*
 * Checks the text form of a Replay: what Serialize writes, Parse and Load must read back
 * unchanged, and a damaged text must be refused with an exact message. Small builders make one
 * input event each, and Sample joins them into a full replay that nearly all the tests start from.
 * The malformed cases turn that sample into JSON, spoil one thing and parse the result, so they
 * depend on the order and the values of the sample's events.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "gameplay/Replay.hpp"
#include "support/CaseName.hpp"
#include "support/TempDir.hpp"

namespace {

using json = nlohmann::json;

// The point is in screen pixels and may lie outside the screen, as the sample's touch-up does at
// (-20, 2000) on a 1080 by 1920 screen.
Replay::Event Touch(std::int64_t frame, Replay::Kind kind, int finger, glm::vec2 point) {
    Replay::Event e;
    e.frame = frame;
    e.kind = kind;
    e.finger = finger;
    e.point = point;
    return e;
}

Replay::Event Key(std::int64_t frame, Replay::Kind kind, KeyCode key) {
    Replay::Event e;
    e.frame = frame;
    e.kind = kind;
    e.key = key;
    return e;
}

// The target is the clicked button's name. The phase is stored with it, written as "input" or
// "update", and a click without one is refused.
Replay::Event Click(std::int64_t frame, const char* target, Replay::ClickPhase phase) {
    Replay::Event e;
    e.frame = frame;
    e.kind = Replay::Kind::Click;
    e.target = target;
    e.phase = phase;
    return e;
}

Replay::Event Focus(std::int64_t frame, Replay::Kind kind) {
    Replay::Event e;
    e.frame = frame;
    e.kind = kind;
    return e;
}

// Sets just the frame and the kind, which is all that PadUnplug needs. The other pad builders and
// Video start from it and add their own fields.
Replay::Event Pad(std::int64_t frame, Replay::Kind kind) {
    Replay::Event e;
    e.frame = frame;
    e.kind = kind;
    return e;
}

Replay::Event PadButton(std::int64_t frame, Replay::Kind kind, GamepadButton button) {
    Replay::Event e = Pad(frame, kind);
    e.button = button;
    return e;
}

// The stick's position shares the point field with touches, but here each axis runs from -1 to 1
// instead of counting pixels.
Replay::Event PadStick(std::int64_t frame, glm::vec2 stick) {
    Replay::Event e = Pad(frame, Replay::Kind::PadStick);
    e.point = stick;
    return e;
}

// The pad's name travels in target, the field that holds the button's name for a click.
Replay::Event PadPlug(std::int64_t frame, const char* name) {
    Replay::Event e = Pad(frame, Replay::Kind::PadPlug);
    e.target = name;
    return e;
}

// Which of the two extra fields counts depends on the kind: the cases below spoil the clip of a
// VideoReady and the watchedToEnd of a VideoClosed, each as the third item of its event.
Replay::Event Video(std::int64_t frame, Replay::Kind kind, int clip, bool watchedToEnd) {
    Replay::Event e = Pad(frame, kind);
    e.clip = clip;
    e.watchedToEnd = watchedToEnd;
    return e;
}

// A replay that uses every field and every kind of event, none at its default.
Replay Sample() {
    Replay r;
    // The largest 32-bit value, so a reader that goes through a signed int would lose it. One
    // more, 4294967296, is refused below.
    r.seed = 4294967295u;
    // The leading zero digit is deliberate: the file keeps this as 16 hexadecimal digits, so
    // dropping the zero would make it unreadable.
    r.levelData = 0x0123456789abcdefull;
    r.screen = {1080, 1920};
    r.stored = {12, 3, true, true, 85, false, false, true, true, {KeyCode::A, KeyCode::D, KeyCode::W, KeyCode::Alpha1}};
    r.run.gameSpeed = 70;
    r.run.noFlash = true;
    r.run.noShake = true;
    r.run.reducedMotion = true;
    r.run.ads = "fill=0.5,delay=1";
    r.run.buildSettings = {{"ForceSwitchBackType", true}, {"ShowFPS", false}};
    r.levelNumber = 12;
    r.levelIndex = 2;
    r.levelStartFrame = 400;
    r.levelSpeed = 70;
    // The end frame, 3001, is also the upper limit for the frames of the input events. The last
    // value has its top bit set and so does not fit a signed 64-bit integer.
    r.end = {3001, Replay::Outcome::Left, 12345, 2, 0xfedcba9876543210ull};
    // Other tests address these events by index, so insert new ones with care. Events 0 to 8 are
    // kinds that version 1 knows, and the pad and video events start at 9. Frames may repeat, as
    // 500 does, but must not go down.
    r.input = {Click(2, "PlayButton", Replay::ClickPhase::Input),
               Touch(410, Replay::Kind::TouchDown, 0, {864.5f, 768.25f}),
               Touch(411, Replay::Kind::TouchMove, 0, {0.1f, 1919.9f}),
               Touch(420, Replay::Kind::TouchUp, 0, {-20.0f, 2000.0f}),
               Key(500, Replay::Kind::KeyDown, KeyCode::LeftArrow),
               Key(500, Replay::Kind::KeyUp, KeyCode::Space),
               Focus(600, Replay::Kind::FocusLost),
               Focus(700, Replay::Kind::FocusGained),
               Click(900, "CheshirBonusButton", Replay::ClickPhase::Update),
               PadPlug(950, "Some Pad (wired)"),
               PadButton(951, Replay::Kind::PadDown, GamepadButton::DpadLeft),
               PadButton(960, Replay::Kind::PadUp, GamepadButton::DpadLeft),
               PadStick(970, {-0.8666f, 0.25f}),
               Pad(980, Replay::Kind::PadUnplug),
               Video(990, Replay::Kind::VideoReady, 2, false),
               Video(995, Replay::Kind::VideoClosed, 0, true),
               Video(999, Replay::Kind::VideoGone, 0, false)};
    return r;
}

// Compares field by field so that a failure names the field that differs. A new Replay field needs
// a line here, or the round trip tests will not notice its loss.
void ExpectSame(const Replay& a, const Replay& b) {
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.levelData, b.levelData);
    EXPECT_EQ(a.screen, b.screen);
    EXPECT_EQ(a.stored, b.stored);
    EXPECT_EQ(a.run, b.run);
    EXPECT_EQ(a.levelNumber, b.levelNumber);
    EXPECT_EQ(a.levelIndex, b.levelIndex);
    EXPECT_EQ(a.levelStartFrame, b.levelStartFrame);
    EXPECT_EQ(a.levelSpeed, b.levelSpeed);
    EXPECT_EQ(a.end, b.end);
    EXPECT_EQ(a.input, b.input);
}

TEST(ReplayFileTest, EveryFieldAndEveryEventReadsBackAsWritten) {
    const Replay written = Sample();
    std::string error;
    const auto read = Replay::Parse(written.Serialize(), "r.json", error);
    // ASSERT stops the test here, since read is dereferenced next and holds nothing after a failed
    // parse.
    ASSERT_TRUE(read) << error;
    ExpectSame(*read, written);
}

TEST(ReplayFileTest, EachEventTakesALineAndTouchesKeepTheirShortestDecimals) {
    const std::string text = Sample().Serialize();
    // 0.1f widened to a double prints as 0.10000000149011612, so finding plain 0.1 shows that the
    // number is written with the fewest digits that still give back the same float. The line
    // breaks in the searched text pin each event to a line of its own.
    EXPECT_NE(text.find("\n[411,\"move\",0,0.1,1919.9],\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n[500,\"keyDown\",\"LeftArrow\"],\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n[970,\"padStick\",-0.8666,0.25],\n"), std::string::npos) << text;
}

// Replays saved before the pad and the video were kept still play.
TEST(ReplayFileTest, AVersionOneReplayWithoutPadOrVideoStillReads) {
    json j = json::parse(Sample().Serialize());
    j["replay"] = 1;
    auto& input = j["input"];
    // Cuts from event 9, the PadPlug, to the end. With the version set to 1 and the pad events
    // left in, the parse would fail, as a malformed case below shows.
    input.erase(input.begin() + 9, input.end());
    std::string error;
    const auto read = Replay::Parse(j.dump(), "old.json", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->input.size(), 9u);
}

TEST(ReplayFileTest, ASavedFileLoadsAndAMissingOneIsNamed) {
    TempDir dir;
    const std::string path = (dir.Path() / "r.json").string();
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        const std::string text = Sample().Serialize();
        std::fwrite(text.data(), 1, text.size(), f);
        // Closing flushes the buffered text, so it has to happen before Load opens the same path.
        std::fclose(f);
    }
    std::string error;
    const auto loaded = Replay::Load(path, error);
    ASSERT_TRUE(loaded) << error;
    ExpectSame(*loaded, Sample());
    // The same error string is passed again after a successful load, and must now hold the missing
    // file's path.
    EXPECT_FALSE(Replay::Load((dir.Path() / "none.json").string(), error));
    EXPECT_NE(error.find((dir.Path() / "none.json").string()), std::string::npos) << error;
}

// A malformed replay is refused with the file, the field and the problem, whatever was
// done to it.
struct Malformed {
    // The name becomes the test's name, so it must be unique and free of spaces. The function
    // edits the sample's JSON in place, and message is the whole expected error, not a part of it.
    const char* name;
    std::function<void(json&)> spoil;
    const char* message;
};

class MalformedReplayTest : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedReplayTest, IsRefusedNamingTheFileTheFieldAndTheProblem) {
    // The unspoiled sample parses without error, so whatever is reported comes from the one edit
    // made by spoil.
    json j = json::parse(Sample().Serialize());
    GetParam().spoil(j);
    std::string error;
    EXPECT_FALSE(Replay::Parse(j.dump(), "bad.json", error));
    // Full equality also fixes the wording and the path of the field, such as "replay.stored", so
    // rewording an error means updating the table.
    EXPECT_EQ(error, GetParam().message);
}

// Indices count from 0 and point into the sample: j["input"][12][2] is the x of the PadStick
// event, after its frame and kind. Many values sit one step past a limit: finger 32 where 31 is
// the last, or frame 3002 where the level ends at 3001. EndBeforeStart also shows the order of
// checks: an end at frame 399 puts the touch at 410 past the end too, yet the error names 'end',
// so the end must be checked before the input events.
INSTANTIATE_TEST_SUITE_P(
    Fields, MalformedReplayTest,
    ::testing::Values(
        Malformed{"NewerVersion", [](json& j) { j["replay"] = 3; },
                  "bad.json: replay: field 'replay': version 3 is not a version this game reads (1 to 2)"},
        Malformed{"VersionZero", [](json& j) { j["replay"] = 0; },
                  "bad.json: replay: field 'replay': version 0 is not a version this game reads (1 to 2)"},
        Malformed{"PadInAVersionOneReplay", [](json& j) { j["replay"] = 1; },
                  "bad.json: replay: field 'input': event 9: padPlug is not in replays of version 1"},
        Malformed{"UnknownPadButton", [](json& j) { j["input"][10][2] = "turbo"; },
                  "bad.json: replay: field 'input': event 10: unknown pad button \"turbo\""},
        Malformed{"StickPastFullTravel", [](json& j) { j["input"][12][2] = -1.5; },
                  "bad.json: replay: field 'input': event 12: the stick's x must be a number from -1 to 1, got -1.5"},
        Malformed{"StickWithoutY", [](json& j) { j["input"][12].erase(3); },
                  "bad.json: replay: field 'input': event 12: padStick takes 4 items, got 3"},
        Malformed{"VideoOfNoClip", [](json& j) { j["input"][14][2] = 3; },
                  "bad.json: replay: field 'input': event 14: the clip must be a whole number from 0 to 2, got 3"},
        Malformed{"VideoOutcomeNotTrueOrFalse", [](json& j) { j["input"][15][2] = 1; },
                  "bad.json: replay: field 'input': event 15: whether the video was watched to its end must be true or false, got 1"},
        Malformed{"PadWithoutName", [](json& j) { j["input"][9][2] = ""; },
                  "bad.json: replay: field 'input': event 9: the pad's name must be a name of 1 to 100 characters, got \"\""},
        Malformed{"SeedPast32Bits", [](json& j) { j["seed"] = 4294967296ull; },
                  "bad.json: replay: field 'seed': must be a whole number from 0 to 4294967295, got 4294967296"},
        Malformed{"NegativeSeed", [](json& j) { j["seed"] = -1; },
                  "bad.json: replay: field 'seed': must be a whole number from 0 to 4294967295, got -1"},
        Malformed{"DigestNotHex", [](json& j) { j["levelData"] = "0123456789abcdeg"; },
                  "bad.json: replay: field 'levelData': must be 16 hexadecimal digits, got \"0123456789abcdeg\""},
        Malformed{"TinyScreen", [](json& j) { j["screen"]["width"] = 10; },
                  "bad.json: replay.screen: field 'width': must be a whole number from 64 to 16384, got 10"},
        Malformed{"MissingStoredValue", [](json& j) { j["stored"].erase("TutorialShowed"); },
                  "bad.json: replay.stored: field 'TutorialShowed': is missing"},
        Malformed{"UnknownStoredValue", [](json& j) { j["stored"]["Cheat"] = 1; },
                  "bad.json: replay.stored: field 'Cheat': is not a known field"},
        Malformed{"UnknownBoundKey", [](json& j) { j["stored"]["Keys"][2] = "Hyper"; },
                  "bad.json: replay.stored: field 'Keys': entry 2 is no key: \"Hyper\""},
        Malformed{"SpeedNoChoice", [](json& j) { j["level"]["gameSpeed"] = 90; },
                  "bad.json: replay.level: field 'gameSpeed': 90 is no game speed (100, 85 or 70)"},
        Malformed{"BadAdsOverride", [](json& j) { j["run"]["ads"] = "fill=7"; },
                  "bad.json: replay.run: field 'ads': fill must be from 0 to 1, got 7"},
        Malformed{"HugeEndFrame", [](json& j) { j["end"]["frame"] = 1e300; },
                  "bad.json: replay.end: field 'frame': must be a whole number from 1 to 100000000, got 1e+300"},
        Malformed{"UnknownOutcome", [](json& j) { j["end"]["outcome"] = "won"; },
                  "bad.json: replay.end: field 'outcome': must be \"completed\", \"failed\" or \"left\", got \"won\""},
        Malformed{"EndBeforeStart", [](json& j) { j["end"]["frame"] = 399; },
                  "bad.json: replay: field 'end': frame 399 comes before the level's start frame 400"},
        Malformed{"InputNotAList", [](json& j) { j["input"] = 3; },
                  "bad.json: replay: field 'input': must be a list, got 3"},
        Malformed{"EventNotAList", [](json& j) { j["input"][0] = "click"; },
                  "bad.json: replay: field 'input': event 0: must be a list [frame, kind, ...], got \"click\""},
        Malformed{"FramesOutOfOrder", [](json& j) { j["input"][2][0] = 409; },
                  "bad.json: replay: field 'input': event 2: frame 409 comes before frame 410"},
        Malformed{"EventAfterTheEnd", [](json& j) { j["input"][8][0] = 3002; },
                  "bad.json: replay: field 'input': event 8: the frame must be a whole number from 1 to 3001, got 3002"},
        Malformed{"UnknownKind", [](json& j) { j["input"][1][1] = "tap"; },
                  "bad.json: replay: field 'input': event 1: unknown kind \"tap\""},
        Malformed{"TouchOffTheScreen", [](json& j) { j["input"][1][3] = 1e9; },
                  "bad.json: replay: field 'input': event 1: the x must be a number of pixels from -16384 to 32768, got 1000000000.0"},
        Malformed{"FingerTooHigh", [](json& j) { j["input"][1][2] = 32; },
                  "bad.json: replay: field 'input': event 1: the finger must be a whole number from 0 to 31, got 32"},
        Malformed{"TouchWithoutY", [](json& j) { j["input"][1].erase(4); },
                  "bad.json: replay: field 'input': event 1: down takes 5 items, got 4"},
        Malformed{"UnknownKey", [](json& j) { j["input"][4][2] = "Hyper"; },
                  "bad.json: replay: field 'input': event 4: unknown key \"Hyper\""},
        Malformed{"ClickWithoutPhase", [](json& j) { j["input"][0].erase(3); },
                  "bad.json: replay: field 'input': event 0: click takes 4 items, got 3"},
        Malformed{"ClickInNoPhase", [](json& j) { j["input"][0][3] = "later"; },
                  "bad.json: replay: field 'input': event 0: the phase must be \"input\" or \"update\", got \"later\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplayFileTest, TextThatIsNoJsonNamesTheFile) {
    std::string error;
    EXPECT_FALSE(Replay::Parse("{\"replay\": ", "cut.json", error));
    // rfind with position 0 can match only at the very start, so this requires the message to
    // begin with the file's name.
    EXPECT_EQ(error.rfind("cut.json", 0), 0u) << error;
}

} // namespace
