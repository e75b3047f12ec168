/*
 * Follows scripted input from text to effect: lines are parsed into actions, bad lines and files
 * are refused with a message saying where and why, and good actions are applied to Input and the
 * scene. A line holds a frame number, an action and its arguments. Applying goes frame by frame:
 * Input::BeginFrame, then Apply with the frame's number, and only then are the results looked at.
 */
#include <functional>

#include <gtest/gtest.h>

#include "platform/app/Script.hpp"
#include "platform/core/IClickable.hpp"
#include "platform/input/Input.hpp"

#include "support/CaseName.hpp"
#include "support/SceneFixture.hpp"
#include "support/TempDir.hpp"

namespace {

// Actions are ordered by frame, not by place in the file: frames 20, 10, 10, 30 come out as 10,
// 10, 20, 30. The sort must be stable, since the two touches on frame 10 have to keep their order.
TEST(ScriptParseTest, ReadsActionsCommentsAndBlankLinesInFrameOrder) {
    std::string error;
    const auto script = Script::Parse("# a run\n"
                                      "\n"
                                      "20 key press space\n"
                                      "10 touch down 0 0.25 0.5   # left half\n"
                                      "10 touch down 1 1 0\n"
                                      "30 click PlayButton\n",
                                      "run.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& a = script->Actions();
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0].frame, 10);
    EXPECT_EQ(a[0].kind, Script::Kind::TouchDown);
    EXPECT_EQ(a[0].point, glm::vec2(0.25f, 0.5f));
    // Counted from 1 with comments and blank lines included: a comment, an empty line and the key
    // press come before this touch.
    EXPECT_EQ(a[0].line, 4);
    EXPECT_EQ(a[1].finger, 1) << "same frame keeps file order";
    EXPECT_EQ(a[2].key, KeyCode::Space);
    EXPECT_EQ(a[3].target, "PlayButton");
}

TEST(ScriptParseTest, ReadsTheVirtualGamepadsActions) {
    std::string error;
    const auto script = Script::Parse("1 pad plug\n"
                                      "2 pad press South\n"
                                      "3 pad down left\n"
                                      "4 pad stick -0.5 1\n"
                                      "5 pad unplug\n",
                                      "pad.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& a = script->Actions();
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[0].kind, Script::Kind::PadPlug);
    EXPECT_EQ(a[1].kind, Script::Kind::PadPress);
    EXPECT_EQ(a[1].button, GamepadButton::South) << "button names are case-insensitive";
    // The same word means different things by device: "left" is the d-pad here and an arrow key in
    // a key action.
    EXPECT_EQ(a[2].button, GamepadButton::DpadLeft);
    EXPECT_EQ(a[3].kind, Script::Kind::PadStick);
    EXPECT_EQ(a[3].point, glm::vec2(-0.5f, 1.0f));
    EXPECT_EQ(a[4].kind, Script::Kind::PadUnplug);
    EXPECT_TRUE(script->UsesGamepad());
    // Keys alone do not call for a gamepad, even when they share a name with a pad button.
    EXPECT_FALSE(Script::Parse("1 key press left\n", "keys.txt", error)->UsesGamepad());
}

struct BadLine {
    const char* text;
    const char* reason;
};

class ScriptErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrorTest, NamesFileLineAndReason) {
    std::string error;
    // The comment in front puts the bad line second, so the error can say 2 only if comment lines
    // are counted.
    const std::string text = std::string("# first line is fine\n") + GetParam().text + "\n";
    EXPECT_FALSE(Script::Parse(text, "s.txt", error));
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the error begins with the file and line.
    EXPECT_EQ(error.rfind("s.txt:2: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// Frames start at 1, touch positions run from 0 to 1 and stick positions from -1 to 1. NaN needs
// its own cases because it compares false with both limits, so a test for "below or above" would
// let it through. The twenty-digit frame does not fit in 64 bits and must be refused, not wrapped
// or cut short. Extra words are refused like missing ones, as in "pad plug now".
INSTANTIATE_TEST_SUITE_P(Cases, ScriptErrorTest,
                         ::testing::Values(BadLine{"x touch down 0 0 0", "frame 'x'"},
                                           BadLine{"0 key press left", "frame '0'"},
                                           BadLine{"5", "no action"},
                                           BadLine{"5 jump", "unknown action 'jump'"},
                                           BadLine{"5 touch tap 0 0 0", "touch phase 'tap'"},
                                           BadLine{"5 touch down 0 0.5", "expected"},
                                           BadLine{"5 touch down a 0 0", "finger 'a'"},
                                           BadLine{"5 touch move 0 1.5 0", "0..1"},
                                           BadLine{"5 touch up 0 0.5 y", "0..1"},
                                           BadLine{"5 key hold left", "key action 'hold'"},
                                           BadLine{"5 key press warp", "unknown key 'warp'"},
                                           BadLine{"5 click", "expected"},
                                           BadLine{"5 focus", "expected"},
                                           BadLine{"5 focus away", "focus change 'away'"},
                                           BadLine{"5 touch down 0 nan nan", "0..1"},
                                           BadLine{"5 touch down 0 inf 0.5", "0..1"},
                                           BadLine{"5 touch move 0 0.5 -nan", "0..1"},
                                           BadLine{"99999999999999999999 key press left", "frame '9"},
                                           BadLine{"5 pad", "expected"},
                                           BadLine{"5 pad plug now", "expected"},
                                           BadLine{"5 pad hold south", "pad action 'hold'"},
                                           BadLine{"5 pad press", "expected"},
                                           BadLine{"5 pad press select", "unknown pad button 'select'"},
                                           BadLine{"5 pad stick 0.5", "expected"},
                                           BadLine{"5 pad stick -1.5 0", "-1..1"},
                                           BadLine{"5 pad stick 0 nan", "-1..1"}),
                         [](const auto& info) { return CaseName(info.param.text); });

// Files that must be refused before a line is read: a device would never end.
struct BadFile {
    const char* name;
    // Run inside the test, not when the cases are listed, because the folder it fills exists only
    // while that test runs.
    std::function<std::string(const TempDir&)> make;  // returns the path
    const char* reason;
};

class ScriptFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(ScriptFileTest, IsRefusedUnread) {
    TempDir dir;
    const std::string path = GetParam().make(dir);
    std::string error;
    EXPECT_FALSE(Script::Load(path, error));
    // Compared whole, so the error must be the path and the reason with nothing added, and no line
    // number since no line was read.
    EXPECT_EQ(error, path + ": " + GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ScriptFileTest,
    ::testing::Values(BadFile{"CharacterDevice", [](const TempDir&) { return std::string("/dev/zero"); },
                              "is not a regular file"},
                      BadFile{"Folder", [](const TempDir& dir) { return dir.Path().string(); }, "is not a regular file"},
                      BadFile{"Missing", [](const TempDir& dir) { return (dir / "none.script").string(); },
                              "cannot be opened (missing or unreadable)"},
                      BadFile{"Oversized",
                              [](const TempDir& dir) {
                                  const auto path = dir / "big.script";
                                  TempDir::Write(path, "");
                                  // Grows the empty file to one byte over the limit without
                                  // writing its contents from here. The expected message spells
                                  // the limit out, so it must change together with MaxFileBytes.
                                  std::filesystem::resize_file(path, Script::MaxFileBytes + 1);
                                  return path.string();
                              },
                              "is larger than 16777216 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

// A button stand-in that counts presses.
struct CountingButton : Component, IClickable {
    // Counts first and then compares, so a press returns true from the first one on.
    bool Click() override { return ++presses > 0; }
    int presses = 0;
};

class ScriptApplyTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Script positions are fractions of the screen, so the size is fixed to make the expected
        // pixels known.
        Screen::SetSize(1000, 2000);
    }
    // Meant for texts that parse, since the script is taken out of the result right after the
    // check. The test gets its own copy.
    Script Load(const char* text) {
        std::string error;
        auto s = Script::Parse(text, "t.txt", error);
        EXPECT_TRUE(s) << error;
        return *s;
    }
    // BeginFrame has to come before Apply: it ends the previous frame's presses and touch phases,
    // and would age the new ones too if it ran afterwards.
    void Frame(Script& s, std::int64_t n) {
        Input::BeginFrame();
        s.Apply(n, *scene);
    }
};

TEST_F(ScriptApplyTest, TouchesArriveInScreenPixelsWithYFromTheTop) {
    Script s = Load("1 touch down 0 0.25 0.1\n2 touch move 0 0.75 0.1\n3 touch up 0 0.75 0.1\n");
    Frame(s, 1);
    // Stops the test when there is no touch, as the lines below read touch 0.
    ASSERT_EQ(Input::TouchCount(), 1);
    // x is 0.25 * 1000 = 250. The script measures y from the top and Input from the bottom, so y
    // is (1 - 0.1) * 2000 = 1800.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(250, 1800)) << "0.1 from the top is near the top";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame(s, 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    Frame(s, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(ScriptApplyTest, KeyPressHoldsForOneFrame) {
    Script s = Load("1 key press right\n3 key down left\n");
    Frame(s, 1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::RightArrow));
    // The script has nothing on frame 2, yet the pressed key must be up by then; "key down" on
    // frame 3 has no such release and still holds on frame 4.
    Frame(s, 2);
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
    Frame(s, 3);
    Frame(s, 4);
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow)) << "down holds until up";
}

TEST_F(ScriptApplyTest, FocusIsLostAndGainedAsTheWindowWouldHaveIt) {
    Script s = Load("1 key down left\n2 focus lost\n3 focus gained\n");
    int lost = 0;
    // Counts the signals as well as reading the state, so a loss announced twice would show.
    Input::OnFocusLost().Subscribe([&] { ++lost; });
    Frame(s, 1);
    Frame(s, 2);
    EXPECT_FALSE(Input::HasFocus());
    EXPECT_EQ(lost, 1);
    // The script never lets go of this key itself, so only the loss of focus can have released it.
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow)) << "held keys are released on focus loss";
    Frame(s, 3);
    EXPECT_TRUE(Input::HasFocus());
}

TEST_F(ScriptApplyTest, ClickPressesTheNamedButtonAndLogsWhatItCannotFind) {
    GameObject* play = Create("PlayButton");
    auto* button = play->AddComponent<CountingButton>();
    // An object that exists but has nothing to click, to tell that error from the one for a name
    // not found.
    Create("Label");
    Script s = Load("1 click PlayButton\n1 click Missing\n2 click Label\n");
    Frame(s, 1);
    EXPECT_EQ(button->presses, 1);
    // A failed click is logged with the script's name and line, and does not end the script: the
    // click on frame 2 is still tried.
    EXPECT_TRUE(log->Contains(LogLevel::Error, "t.txt:2: click Missing: no active object of that name"));
    Frame(s, 2);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "t.txt:3: click Label: the object has no button"));
}

} // namespace
