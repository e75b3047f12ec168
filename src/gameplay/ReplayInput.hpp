#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/Replay.hpp"
#include "platform/input/Input.hpp"

// The frame's input as a replay keeps it: the touch list, the keys (held, and gone down
// or up this frame), the focus and the gamepad as the game reads it (Gamepad: plugged
// in, its buttons held, its stick past the dead zone), taken once the frame's input is in.
// Comparing two frames' snapshots gives the replay's events of the later one, and
// feeding those events back through Input's injection functions rebuilds the same
// state, so a played-back frame reads exactly what the recorded one read.
class ReplayInput {
public:
    // Takes Input's state now; keeps its buffers from frame to frame (no allocation
    // once the touch list has been as long).
    void Take();
    // Appends the changes from `before` to this snapshot as events of `frame`. Touches
    // cancelled and keys released by a loss of focus are left to the focus event, which
    // cancels and releases them again when played back.
    void AppendChanges(const ReplayInput& before, std::int64_t frame, std::vector<Replay::Event>& out) const;

    // Feeds one event's touch, key or focus change into Input, a pad's into Gamepad and
    // a video's into the fed ad network (clicks are the caller's); touches recorded on a
    // play area of `recordedScreen` pixels are scaled to this one.
    static void Feed(const Replay::Event& event, glm::ivec2 recordedScreen);

private:
    struct Finger {
        int id = 0;
        glm::vec2 point{0.0f};
        TouchPhase phase = TouchPhase::Began;
    };
    static constexpr std::size_t KeyCount = static_cast<std::size_t>(KeyCode::Count);
    static constexpr std::size_t PadButtonCount = static_cast<std::size_t>(GamepadButton::Count);
    struct Pad {
        // Gamepad::Connections(): a pad swapped within a frame is plugged in anew.
        int connections = 0;
        bool connected = false;
        std::string name;
        std::array<bool, PadButtonCount> held{};
        glm::vec2 stick{0.0f};
    };

    void AppendKeyChanges(const ReplayInput& before, std::int64_t frame, std::vector<Replay::Event>& out) const;
    void AppendPadChanges(const Pad& before, std::int64_t frame, std::vector<Replay::Event>& out) const;

    std::vector<Finger> touches;
    std::array<bool, KeyCount> held{};
    std::array<bool, KeyCount> down{};
    std::array<bool, KeyCount> up{};
    bool focus = true;
    Pad pad;
};
