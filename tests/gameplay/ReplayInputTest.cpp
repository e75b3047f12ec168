/*
 * Checks that input recorded as changes between frames reads the same when it is fed back. Record
 * runs one injection function per frame, turns what changed since the frame before into events and
 * keeps a text snapshot of what Input and Gamepad held. ExpectPlayback resets both, feeds the
 * events back by frame number and compares the snapshots, so it has to follow Record in the same
 * test. The pad tests record from a virtual pad, while playback gets the pad from events alone.
 * Two tests go without a recording: one checks that a plugged pad is ignored, the other that touch
 * points are scaled.
 */
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/ReplayInput.hpp"
#include "platform/core/Screen.hpp"
#include "platform/input/Gamepad.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/VirtualGamepad.hpp"
#include "support/OwnApp.hpp"

namespace {

// Everything a frame's components can read from Input, as text.
std::string InputState() {
    std::ostringstream out;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        out << "touch " << t.fingerId << " " << static_cast<int>(t.phase) << " " << t.position.x << "," << t.position.y
            << " d " << t.deltaPosition.x << "," << t.deltaPosition.y << "; ";
    }
    // Starts at 1, so key code 0 is left out. A key is listed when at least one of its three flags
    // is set, so one pressed and released within a single frame still appears. The digits are
    // held, down and up: a key newly pressed and kept down reads 110.
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
        const auto key = static_cast<KeyCode>(k);
        if (Input::GetKey(key) || Input::GetKeyDown(key) || Input::GetKeyUp(key)) {
            out << KeyName(key) << " " << Input::GetKey(key) << Input::GetKeyDown(key) << Input::GetKeyUp(key) << "; ";
        }
    }
    out << "focus " << Input::HasFocus();
    if (Gamepad::Connected()) {
        out << "; pad " << Gamepad::Name() << " stick " << Gamepad::LeftStick().x << "," << Gamepad::LeftStick().y;
        for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b) {
            const auto button = static_cast<GamepadButton>(b);
            // A released button simply drops out of the text, so its release shows as a difference
            // from the frame before.
            if (Gamepad::GetButton(button)) out << " " << GamepadButtonName(button) << Gamepad::GetButtonDown(button);
        }
    }
    return out.str();
}

// A recording of input frames: what was injected into each, and what Input then held.
class ReplayInputTest : public ::testing::Test {
protected:
    void SetUp() override { CountPadNotices(); }
    void CountConnect() { ++connects; }
    void CountDisconnect() { ++disconnects; }
    // Runs in SetUp and again in ExpectPlayback after Gamepad::Reset, so that plug notices are
    // counted during the playback as well.
    void CountPadNotices() {
        Gamepad::OnConnected().Subscribe(this, &ReplayInputTest::CountConnect);
        Gamepad::OnDisconnected().Subscribe(this, &ReplayInputTest::CountDisconnect);
    }

    OwnApp app;

    void Record(const std::vector<std::function<void()>>& frames) {
        ReplayInput before;
        ReplayInput now;
        for (std::size_t f = 0; f < frames.size(); ++f) {
            Input::BeginFrame();
            frames[f]();
            // The pad's frame begins after the injection, unlike Input's, because this is where
            // the device is read: a button set on the virtual pad by this frame's function belongs
            // to this frame. In playback nothing is read from a device, so there it begins before
            // the events are fed.
            Gamepad::BeginFrame();
            now.Take();
            // Frames are numbered from 1, and the first one is compared with a newly made
            // ReplayInput, so input already present in it is recorded as a change.
            now.AppendChanges(before, static_cast<std::int64_t>(f + 1), events);
            // This frame's state becomes the one the next frame is compared with.
            std::swap(before, now);
            recorded.push_back(InputState());
        }
    }

    // Feeds the events back frame by frame into a fresh Input: each frame must read as
    // the recorded one did.
    // The pad is fed, as a playback has it: no device is read. Its plug notices come
    // again too (the game pauses on a pad pulled out).
    void ExpectPlayback() {
        Input::Reset();
        Gamepad::Reset();
        Gamepad::ReadFedOnly();
        // The recorded counts are put aside and the counters set to zero, so that the playback's
        // notices are counted on their own and can be compared at the end.
        const int recordedConnects = std::exchange(connects, 0);
        const int recordedDisconnects = std::exchange(disconnects, 0);
        CountPadNotices();
        std::size_t next = 0;
        for (std::size_t f = 0; f < recorded.size(); ++f) {
            Input::BeginFrame();
            Gamepad::BeginFrame();
            // Walks the events once, so they must be in frame order: an event numbered below the
            // current frame would stop the walk for good. Frames without events feed nothing and
            // are still compared.
            for (; next < events.size() && events[next].frame == static_cast<std::int64_t>(f + 1); ++next) {
                // The size is that of the play area the points were recorded in. Given as 1080 by
                // 1920 it leaves them unscaled, which the exact comparison of positions needs.
                ReplayInput::Feed(events[next], {1080, 1920});
            }
            EXPECT_EQ(InputState(), recorded[f]) << "frame " << f + 1;
        }
        EXPECT_EQ(connects, recordedConnects);
        EXPECT_EQ(disconnects, recordedDisconnects);
    }

    std::vector<Replay::Event> events;
    std::vector<std::string> recorded;
    int connects = 0;
    int disconnects = 0;
};

TEST_F(ReplayInputTest, TouchesPlayBackWithTheirPhasesAndMovesOnlyAsChanges) {
    Record({[] { Input::TouchDown(0, {270.0f, 480.0f}); },
            [] {},
            [] { Input::TouchMove(0, {300.0f, 500.0f}); },
            [] { Input::TouchDown(3, {900.0f, 100.0f}); },
            [] {},
            [] { Input::TouchUp(0, {300.0f, 500.0f}); },
            [] {},
            [] { Input::TouchUp(3, {900.0f, 100.0f}); },
            [] {}});
    // The five are finger 0 down in frame 1, its move in 3, finger 3 down in 4, finger 0 up in 6
    // and finger 3 up in 8. The other four frames add nothing.
    ASSERT_EQ(events.size(), 5u) << "a held, unmoved finger is no change";
    EXPECT_EQ(events[0].kind, Replay::Kind::TouchDown);
    EXPECT_EQ(events[0].point, glm::vec2(270.0f, 480.0f));
    ExpectPlayback();
}

// Down and up fall between two frame starts, so comparing only which fingers are down at the end
// of each frame would miss the tap. The two empty frames check that nothing of it lingers.
TEST_F(ReplayInputTest, ATapWithinOneFramePlaysBackAsOne) {
    Record({[] {
                Input::TouchDown(0, {100.0f, 100.0f});
                Input::TouchUp(0, {100.0f, 100.0f});
            },
            [] {}, [] {}});
    ExpectPlayback();
}

TEST_F(ReplayInputTest, KeysHeldPressedAndReleasedWithinAFramePlayBack) {
    Record({[] { Input::KeyDown(KeyCode::LeftArrow); },
            [] {},
            [] {
                Input::KeyUp(KeyCode::LeftArrow);
                Input::KeyDown(KeyCode::RightArrow);
            },
            [] {
                Input::KeyDown(KeyCode::Space);
                Input::KeyUp(KeyCode::Space);
            },
            [] {
                // The key is held both before and after this frame, so only its down and up flags
                // tell that it was let go and pressed again. Space in the frame before is the
                // opposite case, up at both ends.
                Input::KeyUp(KeyCode::RightArrow);
                Input::KeyDown(KeyCode::RightArrow);
            },
            [] {}});
    ExpectPlayback();
}

TEST_F(ReplayInputTest, ALossOfFocusPlaysBackWithWhatItCancels) {
    Record({[] {
                Input::KeyDown(KeyCode::LeftArrow);
                Input::TouchDown(0, {540.0f, 960.0f});
            },
            [] { Input::LoseFocus(); },
            [] {},
            [] { Input::GainFocus(); },
            [] { Input::KeyDown(KeyCode::RightArrow); }});
    for (const Replay::Event& e : events) {
        // Frame 2 may hold nothing but the focus event. The key and the finger held since frame 1
        // end with it, and no releases of their own are recorded for them.
        EXPECT_FALSE(e.frame == 2 && e.kind != Replay::Kind::FocusLost)
            << "what the loss of focus lets go is the focus event's to play back";
    }
    ExpectPlayback();
}

// The virtual pad through SDL while recording; fed, without SDL, when played back.
class ReplayPadTest : public ReplayInputTest {
protected:
    // The counters subscribe before the pad starts, so no notice can come too early to be counted.
    // A failed start ends the test before its body runs.
    void SetUp() override {
        ReplayInputTest::SetUp();
        ASSERT_TRUE(Gamepad::Start(true));
    }
};

TEST_F(ReplayPadTest, ButtonsAndTheStickPlayBackAsTheGameReadThem) {
    Record({[] { VirtualGamepad::Plug(); },
            [] { VirtualGamepad::SetButton(GamepadButton::South, true); },
            [] {},
            [] {
                VirtualGamepad::SetButton(GamepadButton::South, false);
                VirtualGamepad::SetButton(GamepadButton::DpadLeft, true);
            },
            [] { VirtualGamepad::SetStick({-0.9f, 0.4f}); },
            [] { VirtualGamepad::SetStick({0.1f, -0.2f}); },
            [] { VirtualGamepad::SetButton(GamepadButton::DpadLeft, false); },
            [] {}});
    std::vector<glm::vec2> sticks;
    for (const Replay::Event& e : events) {
        if (e.kind == Replay::Kind::PadStick) sticks.push_back(e.point);
    }
    // One event for each of the two stick positions, in frames 5 and 6. The stick then rests for
    // two frames and adds no more.
    ASSERT_EQ(sticks.size(), 2u);
    EXPECT_NEAR(sticks[0].x, Gamepad::ApplyDeadZone(-0.9f), 1e-3f) << "kept with the dead zone taken out";
    EXPECT_EQ(sticks[1], glm::vec2(0.0f)) << "back inside the dead zone, which reads as centred";
    ExpectPlayback();
}

TEST_F(ReplayPadTest, APadPulledOutAndPluggedInAgainPlaysBackWithItsNotices) {
    Record({[] { VirtualGamepad::Plug(); },
            [] {
                VirtualGamepad::SetButton(GamepadButton::Start, true);
                VirtualGamepad::SetStick({1.0f, 0.0f});
            },
            [] { VirtualGamepad::Unplug(); },
            [] {},
            [] {
                VirtualGamepad::Plug();
                VirtualGamepad::SetButton(GamepadButton::Start, true);
            },
            [] {}});
    // Checked on the recording first, because ExpectPlayback only compares the two runs and would
    // also pass if neither had sent a notice. The pad is pulled out with Start and the stick still
    // held, and no release is injected for them.
    ASSERT_EQ(connects, 2);
    ASSERT_EQ(disconnects, 1);
    ExpectPlayback();
}

TEST_F(ReplayPadTest, APlaybackReadsNoPadPluggedIntoTheMachine) {
    ASSERT_TRUE(VirtualGamepad::Plug());
    VirtualGamepad::SetButton(GamepadButton::South, true);
    Gamepad::ReadFedOnly();
    // Two frames are begun, so a pad that was only picked up one frame late would be noticed too.
    Gamepad::BeginFrame();
    Gamepad::BeginFrame();
    EXPECT_FALSE(Gamepad::Connected());
    EXPECT_FALSE(Gamepad::GetButton(GamepadButton::South));
}

} // namespace

namespace {

TEST_F(ReplayInputTest, TouchesOfAnotherPlayAreaSizeAreScaledToThisOne) {
    Replay::Event down;
    down.frame = 1;
    down.kind = Replay::Kind::TouchDown;
    down.point = {270.0f, 480.0f};
    Input::BeginFrame();
    // The event comes from an area half as wide and half as high as this one, so both coordinates
    // double: 270 becomes 540 and 480 becomes 960.
    ReplayInput::Feed(down, {540, 960});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(540.0f, 960.0f));
}

} // namespace
