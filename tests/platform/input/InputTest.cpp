/*
 * Feeds hand-built SDL events and direct calls to Input and checks what a game would read: touches
 * with their phases, the mouse, keys and focus. An event takes effect as soon as it is handled,
 * while BeginFrame moves to the next frame, settling touch phases, dropping finished touches and
 * forgetting key presses. SDL measures from the top left, and the expected positions are pixels
 * from the bottom left of the screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.hpp"
#include "platform/core/Screen.hpp"
#include "platform/input/Input.hpp"
#include "support/OwnApp.hpp"

namespace {

// SDL events built by hand: no window or video subsystem is needed, which is also
// what keeps the mouse's window-point scale at 1 here.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    // The default of 1 differs from SDL_MOUSE_TOUCHID, so the event counts as a real finger.
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    // SDL gives finger positions as fractions of the window, from 0 to 1, where mouse events use
    // window points.
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The default "which" stands for a real mouse; SDL_TOUCH_MOUSEID would mark an event that SDL made
// from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Window(Uint8 windowEvent) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = windowEvent;
    return e;
}

SDL_Event App(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Unequal sides, so that a swapped width and height would show in the expected positions.
        Screen::SetSize(1000, 2000);
        Input::BeginFrame();
    }

    OwnApp app;

    void Send(const SDL_Event& e) { Input::HandleEvent(e); }
    void NextFrame() { Input::BeginFrame(); }

    // Lists the touches in index order, so a test can check their number, order and state in one
    // comparison.
    std::vector<TouchPhase> Phases() const {
        std::vector<TouchPhase> out;
        for (int i = 0; i < Input::TouchCount(); ++i) out.push_back(Input::GetTouch(i).phase);
        return out;
    }
    std::vector<int> Ids() const {
        std::vector<int> out;
        for (int i = 0; i < Input::TouchCount(); ++i) out.push_back(Input::GetTouch(i).fingerId);
        return out;
    }
};

using P = TouchPhase;

TEST_F(InputTest, FingerLifeCycleGoesThroughEveryPhaseAndConvertsToBottomLeftPixels) {
    Send(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, P::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // small ids, not SDL's
    // x is 0.25 * 1000 = 250; y is turned over: (1 - 0.25) * 2000 = 1500.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(250.0f, 1500.0f));

    NextFrame();
    EXPECT_EQ(Phases(), (std::vector{P::Stationary}));

    Send(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.75f));
    EXPECT_EQ(Phases(), (std::vector{P::Moved}));
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(500.0f, 500.0f));
    // The finger went down the window, so y falls from 1500 to 500 and the change is -1000.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(250.0f, -1000.0f));

    // With no motion in the new frame, the phase falls back and the change returns to zero.
    NextFrame();
    EXPECT_EQ(Phases(), (std::vector{P::Stationary}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0.0f));

    Send(Finger(SDL_FINGERUP, 7, 0.5f, 0.75f));
    // An ended touch stays readable for the rest of its frame; the next BeginFrame removes it.
    EXPECT_EQ(Phases(), (std::vector{P::Ended}));
    NextFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TapWithinOneFrameIsSeenAsBeganThenEnded) {
    Send(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f));
    Send(Finger(SDL_FINGERMOTION, 1, 0.2f, 0.1f));
    Send(Finger(SDL_FINGERUP, 1, 0.2f, 0.1f));
    // The release is held back for a frame. Without that, a game that looks once per frame would
    // miss Began.
    EXPECT_EQ(Phases(), (std::vector{P::Began}));
    NextFrame();
    EXPECT_EQ(Phases(), (std::vector{P::Ended}));
    // The motion is not lost: x comes from 0.2, the last position sent.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(200.0f, 1800.0f));
    NextFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, FirstFingerLiftedWhileSecondStaysLeavesSecondFirstNextFrame) {
    Send(Finger(SDL_FINGERDOWN, 100, 0.2f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 200, 0.8f, 0.5f));
    NextFrame();
    EXPECT_EQ(Ids(), (std::vector{0, 1}));

    Send(Finger(SDL_FINGERUP, 100, 0.2f, 0.5f));
    EXPECT_EQ(Phases(), (std::vector{P::Ended, P::Stationary}));
    NextFrame();
    // The second finger moves up to index 0 but keeps its id of 1, so a finger must be followed by
    // its id and not by its index.
    EXPECT_EQ(Phases(), (std::vector{P::Stationary}));
    EXPECT_EQ(Ids(), (std::vector{1}));
    EXPECT_EQ(Input::GetTouch(0).position.x, 800.0f);

    // A new finger takes the lowest free id, not a fresh one.
    Send(Finger(SDL_FINGERDOWN, 300, 0.5f, 0.5f));
    // The new touch goes to the end of the list even though its id is the lower one.
    EXPECT_EQ(Ids(), (std::vector{1, 0}));
}

TEST_F(InputTest, MultiTouchOffCountsOnlyTheFirstFingerForItsWholeLife) {
    Input::SetMultiTouchEnabled(false);
    Send(Finger(SDL_FINGERDOWN, 1, 0.2f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 2, 0.8f, 0.5f));
    EXPECT_EQ(Input::TouchCount(), 1);
    NextFrame();
    Send(Finger(SDL_FINGERUP, 1, 0.2f, 0.5f));
    NextFrame();
    // The second finger went down while the first was held: still ignored.
    Send(Finger(SDL_FINGERMOTION, 2, 0.7f, 0.5f));
    EXPECT_EQ(Input::TouchCount(), 0);
    Send(Finger(SDL_FINGERUP, 2, 0.7f, 0.5f));
    // No counted touch is held at this point, so this finger is accepted.
    Send(Finger(SDL_FINGERDOWN, 3, 0.6f, 0.5f));
    EXPECT_EQ(Input::TouchCount(), 1);

    Input::TouchDown(5, {1.0f, 1.0f});  // the script path obeys the switch too
    EXPECT_EQ(Input::TouchCount(), 1);
}

TEST_F(InputTest, MouseIsATouchAndSynthesisedEventsAreIgnored) {
    // Touches SDL makes from the mouse, and mouse events it makes from touches.
    Send(Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
    // The two synthesised events must be dropped, or one press would be counted twice: once as a
    // finger and once as the mouse.
    EXPECT_EQ(Input::TouchCount(), 0);

    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 500));
    ASSERT_EQ(Input::TouchCount(), 1);
    // Window points are turned over as well: 2000 - 500 = 1500.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100.0f, 1500.0f));
    NextFrame();
    Send(MouseMotion(300, 500));
    EXPECT_EQ(Phases(), (std::vector{P::Moved}));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(300.0f, 1500.0f));
    Send(MouseButton(SDL_MOUSEBUTTONUP, 300, 500));
    EXPECT_EQ(Phases(), (std::vector{P::Ended}));
    NextFrame();
    // Hovering without a button is no touch.
    Send(MouseMotion(400, 400));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::MousePresent());
}

TEST_F(InputTest, KeysHeldPressedAndReleasedPerFrameIgnoringRepeats) {
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    NextFrame();
    // SDL sets the repeat field on key-downs it sends for a held key; such an event must not look
    // like a new press.
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, 1));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));
    Send(Key(SDL_KEYUP, SDL_SCANCODE_LEFT));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));

    // Pressed and released within one frame still counts as pressed this frame.
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    Send(Key(SDL_KEYUP, SDL_SCANCODE_SPACE));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    NextFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
}

TEST_F(InputTest, EscapeAndAndroidBackAreTheBackKey) {
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        // A press counts until the frame ends, even after its release. Without a new frame here,
        // the second round would still see the first key.
        NextFrame();
        EXPECT_FALSE(Input::BackKeyDown());
        Send(Key(SDL_KEYDOWN, code));
        EXPECT_TRUE(Input::BackKeyDown()) << code;
        Send(Key(SDL_KEYUP, code));
    }
}

struct FocusCase {
    const char* name;
    SDL_Event event;
    // How many times each event must be raised.
    int focusLost;
    int background;
};

// Adds the parameter to InputTest, so its SetUp and helpers are available here too.
class InputFocusTest : public InputTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(InputFocusTest, FocusLossReleasesKeysCancelsTouchesAndRaisesEvents) {
    int lost = 0, background = 0;
    Input::OnFocusLost().Subscribe([&] { ++lost; });
    Input::OnEnterBackground().Subscribe([&] { ++background; });

    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
    Send(Finger(SDL_FINGERDOWN, 1, 0.2f, 0.5f));
    NextFrame();
    Send(Finger(SDL_FINGERDOWN, 2, 0.8f, 0.5f));  // began in the very frame focus goes

    Send(GetParam().event);
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
    // No key-up was sent: losing focus itself releases the key, and it is reported like any other
    // release.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::RightArrow));
    // The finger that went down this frame is cancelled at once; its Began is not shown first, as
    // it would be for a quick tap.
    EXPECT_EQ(Phases(), (std::vector{P::Canceled, P::Canceled}));
    EXPECT_FALSE(Input::HasFocus());
    EXPECT_EQ(lost, GetParam().focusLost);
    EXPECT_EQ(background, GetParam().background);

    NextFrame();
    // Cancelled touches, like ended ones, last for one frame.
    EXPECT_EQ(Input::TouchCount(), 0);
    // The old fingers' late up events find nothing to end.
    Send(Finger(SDL_FINGERUP, 1, 0.2f, 0.5f));
    EXPECT_EQ(Input::TouchCount(), 0);
}

// Going to the background also counts as losing focus, while losing window focus alone says
// nothing about the background.
INSTANTIATE_TEST_SUITE_P(Input, InputFocusTest,
                         ::testing::Values(FocusCase{"WindowFocusLost", Window(SDL_WINDOWEVENT_FOCUS_LOST), 1, 0},
                                           FocusCase{"WillEnterBackground", App(SDL_APP_WILLENTERBACKGROUND), 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, RegainingFocusRaisesEventsOnce) {
    int gained = 0, foreground = 0;
    Input::OnFocusGained().Subscribe([&] { ++gained; });
    Input::OnEnterForeground().Subscribe([&] { ++foreground; });
    Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));  // already focused: nothing to report
    EXPECT_EQ(gained, 0);
    Send(App(SDL_APP_WILLENTERBACKGROUND));
    Send(App(SDL_APP_DIDENTERFOREGROUND));
    Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    // Both the return to the foreground and the window event can bring focus back, but only one
    // change may be reported.
    EXPECT_EQ(gained, 1);
    EXPECT_EQ(foreground, 1);
    EXPECT_TRUE(Input::HasFocus());
}

TEST_F(InputTest, InjectedTouchesAndKeysFollowTheSamePhases) {
    // Takes the caller's own id and a position in screen pixels. The id is kept as given, whereas
    // SDL's finger ids are replaced by small ones.
    Input::TouchDown(3, {10.0f, 20.0f});
    NextFrame();
    Input::TouchMove(3, {15.0f, 20.0f});
    EXPECT_EQ(Phases(), (std::vector{P::Moved}));
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    Input::TouchUp(3, {15.0f, 20.0f});
    EXPECT_EQ(Phases(), (std::vector{P::Ended}));
    Input::KeyDown(KeyCode::Escape);
    EXPECT_TRUE(Input::BackKeyDown());
}

TEST_F(InputTest, OutOfRangeTouchLogsAndReturnsDefault) {
    LogCapture log;
    // No touch exists, so even index 0 is out of range. The call logs an error and still returns a
    // usable value.
    const Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Input::GetTouch: index 0 out of range (touch count 0)"));
}

TEST(KeyCodeTest, NamesRoundTripAndAliasesResolve) {
    // Runs from 1 up to Count, so a key added to the enum without a name that reads back to it
    // fails here.
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    // Names that KeyName need not return are accepted as well; an unknown name gives no value.
    EXPECT_EQ(KeyFromName("BACK"), KeyCode::Escape);
    EXPECT_EQ(KeyFromName("left"), KeyCode::LeftArrow);
    EXPECT_EQ(KeyFromName("nope"), std::nullopt);
}

// A landscape window plays a 3 : 4 area in its middle: a finger and the mouse at the
// same window point reach the game at the same screen point.
TEST_F(InputTest, TouchesAndTheMouseMapThroughTheSameLetterbox) {
    Screen::ForgetPlayAspect();
    Screen::SetPlayAspectRange(0.4f, 0.75f);
    // The window's ratio of about 1.78 is above the allowed 0.75, so the width is cut to 720 *
    // 0.75 = 540 and the rest is split evenly: (1280 - 540) / 2 = 370.
    Screen::SetOutput({1280, 720});  // play area 540 x 720 at x = 370
    ASSERT_EQ(Screen::Width(), 540);

    Send(Finger(SDL_FINGERDOWN, 3, 640.0f / 1280.0f, 180.0f / 720.0f));
    ASSERT_EQ(Input::TouchCount(), 1);
    // The margin comes off x, 640 - 370 = 270, and y is turned over, 720 - 180 = 540.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(270.0f, 540.0f));
    Send(Finger(SDL_FINGERUP, 3, 640.0f / 1280.0f, 180.0f / 720.0f));
    // Two frames are needed: the finger was lifted in the frame it went down, so it shows as Ended
    // in the first and is gone in the second.
    NextFrame();
    NextFrame();

    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 640, 180));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(270.0f, 540.0f));
    Send(MouseMotion(100, 700));  // into the left margin
    // x is 100 - 370 = -270 and y is 720 - 700 = 20.
    EXPECT_EQ(Input::MousePosition(), glm::vec2(-270.0f, 20.0f));
    EXPECT_LT(Input::GetTouch(0).position.x, 0.0f) << "a margin is outside the screen, not clamped onto it";

    // The range is static state in Screen, so it is opened wide again to keep this letterbox out
    // of later tests.
    Screen::SetPlayAspectRange(0.0f, 1.0e9f);
}

} // namespace
