#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/ReplayInput.hpp"
#include "platform/core/Screen.hpp"
#include "platform/input/Input.hpp"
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
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
        const auto key = static_cast<KeyCode>(k);
        if (Input::GetKey(key) || Input::GetKeyDown(key) || Input::GetKeyUp(key)) {
            out << KeyName(key) << " " << Input::GetKey(key) << Input::GetKeyDown(key) << Input::GetKeyUp(key) << "; ";
        }
    }
    out << "focus " << Input::HasFocus();
    return out.str();
}

// A recording of input frames: what was injected into each, and what Input then held.
class ReplayInputTest : public ::testing::Test {
protected:
    OwnApp app;

    void Record(const std::vector<std::function<void()>>& frames) {
        ReplayInput before;
        ReplayInput now;
        for (std::size_t f = 0; f < frames.size(); ++f) {
            Input::BeginFrame();
            frames[f]();
            now.Take();
            now.AppendChanges(before, static_cast<std::int64_t>(f + 1), events);
            std::swap(before, now);
            recorded.push_back(InputState());
        }
    }

    // Feeds the events back frame by frame into a fresh Input: each frame must read as
    // the recorded one did.
    void ExpectPlayback() {
        Input::Reset();
        std::size_t next = 0;
        for (std::size_t f = 0; f < recorded.size(); ++f) {
            Input::BeginFrame();
            for (; next < events.size() && events[next].frame == static_cast<std::int64_t>(f + 1); ++next) {
                ReplayInput::Feed(events[next], {1080, 1920});
            }
            EXPECT_EQ(InputState(), recorded[f]) << "frame " << f + 1;
        }
    }

    std::vector<Replay::Event> events;
    std::vector<std::string> recorded;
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
    ASSERT_EQ(events.size(), 5u) << "a held, unmoved finger is no change";
    EXPECT_EQ(events[0].kind, Replay::Kind::TouchDown);
    EXPECT_EQ(events[0].point, glm::vec2(270.0f, 480.0f));
    ExpectPlayback();
}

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
        EXPECT_FALSE(e.frame == 2 && e.kind != Replay::Kind::FocusLost)
            << "what the loss of focus lets go is the focus event's to play back";
    }
    ExpectPlayback();
}

} // namespace

namespace {

TEST_F(ReplayInputTest, TouchesOfAnotherPlayAreaSizeAreScaledToThisOne) {
    Replay::Event down;
    down.frame = 1;
    down.kind = Replay::Kind::TouchDown;
    down.point = {270.0f, 480.0f};
    Input::BeginFrame();
    ReplayInput::Feed(down, {540, 960});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(540.0f, 960.0f));
}

} // namespace
