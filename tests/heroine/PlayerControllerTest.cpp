/*
 * Feeds simulated touches, keys and gamepad input to the steering controller and checks the
 * direction it holds after each frame. FrameWithInput applies the input and runs one frame, and
 * Now reads the result. Fingers, keys and buttons stay down across frames until they are released,
 * so the order of frames within a test matters. When several sources act together, a touch goes
 * before the pad and the pad before the keys. The later tests switch on tap to steer, where a
 * direction outlasts the finger that chose it.
 */
#include <functional>
#include <ostream>
#include <string>

#include "foundation/KeyBindings.hpp"
#include "foundation/PlayerData.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/VirtualGamepad.hpp"
#include "support/GameFixture.hpp"

namespace {

class PlayerControllerTest : public GameFixture {
protected:
    // A screen point from fractions of the width and height.
    static glm::vec2 At(float fx, float fy = 0.5f) { return {fx * 1080.0f, fy * 1920.0f}; }
    // The controller's direction as the last frame left it, or as a test wrote it by hand.
    MoveType Now() const { return controller->MoveType; }
};

struct TouchCase {
    const char* name;
    // Fraction of the screen width, turned into pixels by At.
    float x;
    MoveType expected;
};

class TouchSide : public PlayerControllerTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchSide, HalfOfTheScreenDecides) {
    FrameWithInput([&] { Input::TouchDown(0, At(GetParam().x)); });
    EXPECT_EQ(Now(), GetParam().expected);
}

// The middle belongs to the right half: 0.499 * 1080 = 538.92 is left of 540, while 0.5 * 1080 =
// 540 already steers right.
INSTANTIATE_TEST_SUITE_P(Points, TouchSide,
                         ::testing::Values(TouchCase{"LeftEdge", 0.0f, MoveType::Left},
                                           TouchCase{"JustLeft", 0.499f, MoveType::Left},
                                           TouchCase{"ExactMiddle", 0.5f, MoveType::Right},
                                           TouchCase{"RightEdge", 0.999f, MoveType::Right}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both fingers land in the same frame on opposite halves, so the result shows which of them is
// read.
TEST_F(PlayerControllerTest, OnlyTheFirstTouchCounts) {
    FrameWithInput([] {
        Input::TouchDown(0, At(0.9f));
        Input::TouchDown(1, At(0.1f));
    });
    EXPECT_EQ(Now(), MoveType::Right);
}

// Lifting takes two frames to hand over. On the first the ended touch still leads and gives None;
// on the second it is gone, and the finger at 0.1 steers left.
TEST_F(PlayerControllerTest, LiftingTheFirstFingerStopsThenTheSecondDecides) {
    FrameWithInput([] {
        Input::TouchDown(0, At(0.9f));
        Input::TouchDown(1, At(0.1f));
    });
    FrameWithInput([] { Input::TouchUp(0, At(0.9f)); });
    EXPECT_EQ(Now(), MoveType::None) << "the ended touch is still first on its last frame";
    FrameWithInput([] {});
    EXPECT_EQ(Now(), MoveType::Left);
}

TEST_F(PlayerControllerTest, SlidingAcrossTheMiddleTurnsOnThatFrame) {
    FrameWithInput([] { Input::TouchDown(0, At(0.3f)); });
    // Pixel 486 is still left of the middle at 540, so this move changes nothing; the next one, to
    // 594, crosses it.
    FrameWithInput([] { Input::TouchMove(0, At(0.45f)); });
    EXPECT_EQ(Now(), MoveType::Left);
    FrameWithInput([] { Input::TouchMove(0, At(0.55f)); });
    EXPECT_EQ(Now(), MoveType::Right);
}

// With the keys off, a frame without touches writes no direction. Both halves of the test rest on
// this: the None set by the cancelled touch stays, and so does a Left written by hand.
TEST_F(PlayerControllerTest, WithoutTouchesAndKeysOffTheLastDirectionStays) {
    controller->KeyboardSteering = false;
    FrameWithInput([] { Input::TouchDown(0, At(0.2f)); });
    FrameWithInput([] { Input::LoseFocus(); });
    FrameWithInput([] {});
    FrameWithInput([] {});
    EXPECT_EQ(Now(), MoveType::None) << "focus loss cancels the touch, which sets None";

    controller->MoveType = MoveType::Left;
    Step(3);
    EXPECT_EQ(Now(), MoveType::Left) << "frames without touches keep the value";
}

// The keys are pressed one after the other and held, so each step adds a rival to the one before:
// right alone, then left over right, then a touch on the right half over both.
TEST_F(PlayerControllerTest, KeysSteerWhenNoFingerIsDownLeftWinning) {
    FrameWithInput([] { Input::KeyDown(KeyCode::RightArrow); });
    EXPECT_EQ(Now(), MoveType::Right);
    FrameWithInput([] { Input::KeyDown(KeyCode::LeftArrow); });
    EXPECT_EQ(Now(), MoveType::Left) << "both held: left wins";
    FrameWithInput([] { Input::TouchDown(0, At(0.8f)); });
    EXPECT_EQ(Now(), MoveType::Right) << "a touch, when present, decides";
    FrameWithInput([] {
        Input::TouchUp(0, At(0.8f));
        Input::KeyUp(KeyCode::LeftArrow);
        Input::KeyUp(KeyCode::RightArrow);
    });
    // The frame above still sees the ended touch. This one has neither touch nor key, so None now
    // comes from the keyboard path.
    FrameWithInput([] {});
    EXPECT_EQ(Now(), MoveType::None);
}

struct PadCase {
    const char* name;
    glm::vec2 stick;
    // Count stands for no button and must not be passed to SetButton.
    GamepadButton held;  // Count: none
    MoveType expected;
};

class PadSteering : public PlayerControllerTest, public ::testing::WithParamInterface<PadCase> {};

TEST_P(PadSteering, StickPastTheDeadZoneOrDpadSteers) {
    // The pad has to be plugged in before its stick or buttons are set.
    PlugPad();
    const PadCase c = GetParam();
    FrameWithInput([&] {
        VirtualGamepad::SetStick(c.stick);
        if (c.held != GamepadButton::Count) VirtualGamepad::SetButton(c.held, true);
    });
    EXPECT_EQ(Now(), c.expected);
}

// The dead zone ends somewhere between 0.2, which does not steer, and 0.5, which does. Only the
// horizontal part counts, so a stick pushed fully up gives None. The D-pad beats an opposite
// stick.
INSTANTIATE_TEST_SUITE_P(
    Pad, PadSteering,
    ::testing::Values(PadCase{"StickLeft", {-0.9f, 0.0f}, GamepadButton::Count, MoveType::Left},
                      PadCase{"StickRight", {0.5f, 0.3f}, GamepadButton::Count, MoveType::Right},
                      PadCase{"StickInsideTheDeadZone", {0.2f, 0.0f}, GamepadButton::Count, MoveType::None},
                      PadCase{"StickUpOnly", {0.0f, 1.0f}, GamepadButton::Count, MoveType::None},
                      PadCase{"DpadLeft", {0.0f, 0.0f}, GamepadButton::DpadLeft, MoveType::Left},
                      PadCase{"DpadRight", {0.0f, 0.0f}, GamepadButton::DpadRight, MoveType::Right},
                      PadCase{"DpadOverTheStick", {0.9f, 0.0f}, GamepadButton::DpadLeft, MoveType::Left}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike a frame without touches, a stick returning to the centre does write None, even with the
// keys off. After that each source is added while the earlier ones stay held: the right arrow,
// then D-pad left over it, then a finger on the right half over both.
TEST_F(PlayerControllerTest, LettingGoOfThePadStopsHerAndTheKeysSteerAgain) {
    PlugPad();
    FrameWithInput([] { VirtualGamepad::SetStick({-1.0f, 0.0f}); });
    ASSERT_EQ(Now(), MoveType::Left);
    controller->KeyboardSteering = false;
    FrameWithInput([] { VirtualGamepad::SetStick({0.0f, 0.0f}); });
    EXPECT_EQ(Now(), MoveType::None) << "stops even without keyboard steering";
    controller->KeyboardSteering = true;
    FrameWithInput([] { Input::KeyDown(KeyCode::RightArrow); });
    EXPECT_EQ(Now(), MoveType::Right);
    FrameWithInput([] { VirtualGamepad::SetButton(GamepadButton::DpadLeft, true); });
    EXPECT_EQ(Now(), MoveType::Left) << "a pad that steers goes before the keys";
    FrameWithInput([] { Input::TouchDown(0, At(0.9f)); });
    EXPECT_EQ(Now(), MoveType::Right) << "and a finger before the pad";
}

// Sets a direction by hand, since only a value other than None can show that enabling clears it.
TEST_F(PlayerControllerTest, EnablingResetsTheDirection) {
    controller->MoveType = MoveType::Right;
    controller->SetEnabled(false);
    controller->SetEnabled(true);
    EXPECT_EQ(Now(), MoveType::None);
}

// Input arriving before a frame moves her in that frame's step, so the frame that draws
// the step is the first to show the turn: no extra frame of delay.
struct DelayCase {
    const char* name;
    // Run just before the first measured frame.
    std::function<void()> press;
    float side;  // -1 she should move left, 1 right
};

// GoogleTest finds this overload by argument lookup and prints the case's name; without it the
// struct would be shown as raw bytes.
void PrintTo(const DelayCase& delayCase, std::ostream* out) { *out << delayCase.name; }

class InputToScreen : public PlayerControllerTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(InputToScreen, TheFrameItArrivesInMovesHer) {
    StartLevel();
    Mirel* mirel = manager->Mirel;
    const float startX = mirel->GetTransform().Position().x;
    FrameWithInput(GetParam().press);
    int framesShown = 1;
    // Multiplying by side makes a move the right way positive: a shift of -0.01 with side -1 gives
    // 0.01 and ends the loop at one frame. The limit of 10 turns missing movement into a failed
    // check instead of an endless loop.
    while ((mirel->GetTransform().Position().x - startX) * GetParam().side <= 0.0f && framesShown < 10) {
        FrameWithInput([] {});
        ++framesShown;
    }
    EXPECT_EQ(framesShown, 1) << "frames from the input to the first drawn frame that shows her turn";
}

// The pixel positions are written out because At is a protected member of the fixture and cannot
// be called from here.
INSTANTIATE_TEST_SUITE_P(
    Inputs, InputToScreen,
    ::testing::Values(DelayCase{"TouchRight", [] { Input::TouchDown(0, {0.8f * 1080.0f, 960.0f}); }, 1.0f},
                      DelayCase{"TouchLeft", [] { Input::TouchDown(0, {0.2f * 1080.0f, 960.0f}); }, -1.0f},
                      DelayCase{"KeyLeft", [] { Input::KeyDown(KeyCode::LeftArrow); }, -1.0f},
                      DelayCase{"KeyRight", [] { Input::KeyDown(KeyCode::RightArrow); }, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Binding a new key replaces the arrow for that action, so the held left arrow gives None. D is
// still down when A is pressed, which shows that left also wins with remapped keys.
TEST_F(PlayerControllerTest, RemappedKeysSteerAndTheArrowsThenDoNot) {
    ASSERT_TRUE(KeyBindings::Bind(KeyAction::SteerLeft, KeyCode::A).Bound());
    ASSERT_TRUE(KeyBindings::Bind(KeyAction::SteerRight, KeyCode::D).Bound());
    FrameWithInput([] { Input::KeyDown(KeyCode::LeftArrow); });
    EXPECT_EQ(Now(), MoveType::None);
    FrameWithInput([] { Input::KeyDown(KeyCode::D); });
    EXPECT_EQ(Now(), MoveType::Right);
    FrameWithInput([] { Input::KeyDown(KeyCode::A); });
    EXPECT_EQ(Now(), MoveType::Left);
}

// Tap to steer, during play: each tap is a finger down on one frame and up on the next.
class TapToSteerTest : public PlayerControllerTest {
protected:
    void SetUp() override {
        PlayerControllerTest::SetUp();
        // The setting is on before the level starts, so play begins in this mode.
        PlayerData::SetTapToSteer(true);
        StartLevel();
    }
    // Takes two frames, down and up at the same point, so the next tap starts with no finger on
    // the screen.
    void Tap(float x) {
        FrameWithInput([x] { Input::TouchDown(0, At(x)); });
        FrameWithInput([x] { Input::TouchUp(0, At(x)); });
    }
};

// In the plain touch mode lifting the finger would give None. Here Left has to last through the
// lift and 30 frames without touches.
TEST_F(TapToSteerTest, ATapSteersThatWayWithoutHoldingAndFramesWithoutTouchesKeepIt) {
    FrameWithInput([] { Input::TouchDown(0, At(0.2f)); });
    EXPECT_EQ(Now(), MoveType::Left);
    FrameWithInput([] { Input::TouchUp(0, At(0.2f)); });
    Step(30);
    EXPECT_EQ(Now(), MoveType::Left) << "lifting the finger changes nothing";
}

// The direction is chosen when the finger lands at 0.8. Sliding to 0.2 crosses the middle and
// still leaves it at Right.
TEST_F(TapToSteerTest, HoldingAndSlidingDoNotSteer) {
    FrameWithInput([] { Input::TouchDown(0, At(0.8f)); });
    FrameWithInput([] { Input::TouchMove(0, At(0.2f)); });
    Step(5);
    EXPECT_EQ(Now(), MoveType::Right) << "only the tap's own half counts";
}

struct TapCase {
    const char* name;
    // Tap positions in order, as fractions of the screen width.
    std::vector<float> taps;
    MoveType expected;
};

class TapSequence : public TapToSteerTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapSequence, EndsSteering) {
    for (float x : GetParam().taps) Tap(x);
    EXPECT_EQ(Now(), GetParam().expected);
}

// A tap on the half she already steers to stops her; any other tap sets its own side. For 0.8,
// 0.9, 0.7 that runs Right, None, Right, and for 0.8, 0.1, 0.4 it runs Right, Left, None.
INSTANTIATE_TEST_SUITE_P(
    Taps, TapSequence,
    ::testing::Values(TapCase{"SecondTapOnTheSameHalfStops", {0.2f, 0.3f}, MoveType::None},
                      TapCase{"TapOnTheOtherHalfTurns", {0.2f, 0.8f}, MoveType::Right},
                      TapCase{"ThirdTapStartsAgain", {0.8f, 0.9f, 0.7f}, MoveType::Right},
                      TapCase{"TurnThenStop", {0.8f, 0.1f, 0.4f}, MoveType::None}),
    [](const auto& info) { return std::string(info.param.name); });

// The first frame after the pause clears the Right from the earlier tap. The tap at 0.1 must
// neither steer at once nor be remembered, so the direction is still None after resuming.
TEST_F(TapToSteerTest, TapsOnAPausedLevelDoNotSteerAndItResumesStraight) {
    Tap(0.8f);
    manager->PauseLevel();
    FrameWithInput([] {});
    EXPECT_EQ(Now(), MoveType::None);
    Tap(0.1f);
    EXPECT_EQ(Now(), MoveType::None) << "the pause popup's buttons are tapped, not the tunnel";
    manager->ResumeLevel();
    FrameWithInput([] {});
    EXPECT_EQ(Now(), MoveType::None);
}

// The key overrides the tapped Left, and letting go gives None; the tapped direction does not come
// back.
TEST_F(TapToSteerTest, KeysSteerWhileHeldAndLettingGoStopsThem) {
    Tap(0.2f);
    FrameWithInput([] { Input::KeyDown(KeyCode::RightArrow); });
    EXPECT_EQ(Now(), MoveType::Right);
    FrameWithInput([] { Input::KeyUp(KeyCode::RightArrow); });
    EXPECT_EQ(Now(), MoveType::None);
}

} // namespace
