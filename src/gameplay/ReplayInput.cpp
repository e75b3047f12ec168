/*
 * Copies the live state of Input and Gamepad into snapshots, writes the difference between two of
 * them as replay events, and sends such events back to the devices. AppendChanges puts focus
 * first, then touches, keys and the pad. Touches and the down and up flags tell of their frame by
 * themselves, while held keys, focus and the pad mean something only against the earlier snapshot.
 * So Take must have filled the later snapshot before it is compared, and the earlier one must be
 * kept unchanged until then.
 */
#include "gameplay/ReplayInput.hpp"

#include "platform/core/Screen.hpp"
#include "platform/input/Gamepad.hpp"
#include "platform/services/ads/AdsSdk.hpp"

namespace {

// Exactly the recorded point when the play area has the recorded size.
glm::vec2 ToScreen(glm::vec2 recorded, glm::ivec2 recordedScreen) {
    if (recordedScreen == glm::ivec2(Screen::Width(), Screen::Height())) return recorded;
    // The axes scale independently, so both recorded sizes must be non-zero. A point (100, 200)
    // from a 400x800 area lands at (200, 300) on an 800x1200 one.
    return recorded * glm::vec2(static_cast<float>(Screen::Width()) / static_cast<float>(recordedScreen.x),
                                static_cast<float>(Screen::Height()) / static_cast<float>(recordedScreen.y));
}

Replay::Event KeyEvent(std::int64_t frame, Replay::Kind kind, KeyCode key) {
    Replay::Event e;
    e.frame = frame;
    e.kind = kind;
    e.key = key;
    return e;
}

Replay::Event PadEvent(std::int64_t frame, Replay::Kind kind) {
    Replay::Event e;
    e.frame = frame;
    e.kind = kind;
    return e;
}

} // namespace

void ReplayInput::Take() {
    touches.clear();
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        touches.push_back({touch.fingerId, touch.position, touch.phase});
    }
    // Key value 0 is skipped here and in AppendKeyChanges, so its slots stay false and it yields
    // no event.
    for (std::size_t k = 1; k < KeyCount; ++k) {
        const auto key = static_cast<KeyCode>(k);
        held[k] = Input::GetKey(key);
        down[k] = Input::GetKeyDown(key);
        up[k] = Input::GetKeyUp(key);
    }
    focus = Input::HasFocus();
    pad.connections = Gamepad::Connections();
    pad.connected = Gamepad::Connected();
    // A name read back must pass the replay's own check. Assigned into the snapshot's own
    // buffer: a pad's name is longer than a string keeps without the heap.
    pad.name.assign(Gamepad::Name(), 0, Replay::MaxNameLength);
    // A PadPlug event takes its target from here, so it carries a non-empty name even when the pad
    // reports none.
    if (pad.name.empty()) pad.name.assign("gamepad");
    for (std::size_t b = 0; b < PadButtonCount; ++b) pad.held[b] = Gamepad::GetButton(static_cast<GamepadButton>(b));
    pad.stick = Gamepad::LeftStick();
}

void ReplayInput::AppendChanges(const ReplayInput& before, std::int64_t frame, std::vector<Replay::Event>& out) const {
    // Kept apart from the gain of focus because it also decides below whether keys are compared.
    const bool focusLost = before.focus && !focus;
    if (focusLost || (!before.focus && focus)) {
        Replay::Event e;
        e.frame = frame;
        e.kind = focusLost ? Replay::Kind::FocusLost : Replay::Kind::FocusGained;
        out.push_back(e);
    }
    for (const Finger& finger : touches) {
        Replay::Event e;
        e.frame = frame;
        e.finger = finger.id;
        e.point = finger.point;
        switch (finger.phase) {
        case TouchPhase::Began: e.kind = Replay::Kind::TouchDown; break;
        case TouchPhase::Moved: e.kind = Replay::Kind::TouchMove; break;
        case TouchPhase::Ended: e.kind = Replay::Kind::TouchUp; break;
        // The continue goes on to the next finger, past the push_back: a resting finger changed
        // nothing, so it needs no event.
        case TouchPhase::Stationary:
        case TouchPhase::Canceled: continue;
        }
        out.push_back(e);
    }
    if (!focusLost) AppendKeyChanges(before, frame, out);
    // Unlike the keys, the pad is compared on a frame that loses focus too.
    AppendPadChanges(before.pad, frame, out);
}

// Plugging a pad in or pulling it out starts it from rest (no button held, the stick
// centred), as Gamepad does, so only what differs from rest follows.
void ReplayInput::AppendPadChanges(const Pad& before, std::int64_t frame, std::vector<Replay::Event>& out) const {
    // The count catches a swap that the connected flag misses: connected in both snapshots with
    // the count going from 3 to 4 gives a PadPlug without a PadUnplug. A pad plugged in and pulled
    // out between two snapshots leaves both unconnected and gives no event.
    const bool pluggedIn = pad.connected && pad.connections != before.connections;
    if (pluggedIn) {
        Replay::Event e = PadEvent(frame, Replay::Kind::PadPlug);
        e.target = pad.name;
        out.push_back(std::move(e));
    } else if (before.connected && !pad.connected) {
        out.push_back(PadEvent(frame, Replay::Kind::PadUnplug));
    }
    // Buttons held when the pad was pulled out get no PadUp of their own; the unplug event stands
    // for their release.
    if (!pad.connected) return;
    const Pad rest;
    // After a plug, a button held in both snapshots still differs from rest, so it gets a fresh
    // PadDown. Compared with `before` it would be missed and play back as released.
    const Pad& was = pluggedIn ? rest : before;
    for (std::size_t b = 0; b < PadButtonCount; ++b) {
        if (pad.held[b] == was.held[b]) continue;
        Replay::Event e = PadEvent(frame, pad.held[b] ? Replay::Kind::PadDown : Replay::Kind::PadUp);
        e.button = static_cast<GamepadButton>(b);
        out.push_back(e);
    }
    if (pad.stick != was.stick) {
        Replay::Event e = PadEvent(frame, Replay::Kind::PadStick);
        e.point = pad.stick;
        out.push_back(e);
    }
}

// A key can go down and up (or up and down) within one frame: both changes are kept,
// in the order that leaves the key as it is now.
void ReplayInput::AppendKeyChanges(const ReplayInput& before, std::int64_t frame, std::vector<Replay::Event>& out) const {
    for (std::size_t k = 1; k < KeyCount; ++k) {
        const auto key = static_cast<KeyCode>(k);
        // A tap inside one frame leaves the key unheld in both snapshots, so only the flags show
        // it. The held comparison adds changes that came without a flag.
        const bool wentDown = down[k] || (held[k] && !before.held[k]);
        const bool wentUp = up[k] || (!held[k] && before.held[k]);
        if (before.held[k]) {
            if (wentUp) out.push_back(KeyEvent(frame, Replay::Kind::KeyUp, key));
            if (wentDown) out.push_back(KeyEvent(frame, Replay::Kind::KeyDown, key));
        } else {
            if (wentDown) out.push_back(KeyEvent(frame, Replay::Kind::KeyDown, key));
            if (wentUp) out.push_back(KeyEvent(frame, Replay::Kind::KeyUp, key));
        }
    }
}

// Events must be fed in the order they were appended: a KeyUp and KeyDown pair of one frame, fed
// the other way round, would leave the key released instead of held.
void ReplayInput::Feed(const Replay::Event& e, glm::ivec2 recordedScreen) {
    switch (e.kind) {
    case Replay::Kind::TouchDown: Input::TouchDown(e.finger, ToScreen(e.point, recordedScreen)); break;
    case Replay::Kind::TouchMove: Input::TouchMove(e.finger, ToScreen(e.point, recordedScreen)); break;
    case Replay::Kind::TouchUp: Input::TouchUp(e.finger, ToScreen(e.point, recordedScreen)); break;
    case Replay::Kind::KeyDown: Input::KeyDown(e.key); break;
    case Replay::Kind::KeyUp: Input::KeyUp(e.key); break;
    case Replay::Kind::FocusLost: Input::LoseFocus(); break;
    case Replay::Kind::FocusGained: Input::GainFocus(); break;
    case Replay::Kind::Click: break;
    case Replay::Kind::PadPlug: Gamepad::FeedConnected(e.target); break;
    case Replay::Kind::PadUnplug: Gamepad::FeedDisconnected(); break;
    case Replay::Kind::PadDown: Gamepad::FeedButton(e.button, true); break;
    case Replay::Kind::PadUp: Gamepad::FeedButton(e.button, false); break;
    // The stick shares the event's point field with touches but is no screen position, so it is
    // not scaled.
    case Replay::Kind::PadStick: Gamepad::FeedStick(e.point); break;
    case Replay::Kind::VideoReady: AdsSdk::FeedVideo(true, e.clip); break;
    case Replay::Kind::VideoGone: AdsSdk::FeedVideo(false, 0); break;
    case Replay::Kind::VideoClosed: AdsSdk::FeedClosed(e.watchedToEnd); break;
    }
}
