#pragma once

#include <cstdint>

#include <SDL.h>
#include <glm/glm.hpp>

#include "platform/core/Event.hpp"
#include "platform/input/KeyCode.hpp"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger (or the mouse's left button on desktop) in screen pixels, origin at the
// bottom-left, y up. fingerId is small and stable for the life of the touch: the lowest
// id free when the finger went down.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    // Movement since the previous frame.
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// The frame's input, fed by SDL events in the window and by the headless script
// through the injection functions; both paths end in the same touch list and keys.
//
// Frame contract: the shell calls BeginFrame() once before pumping the frame's events
// (it advances phases: Began -> Stationary, Moved -> Stationary, Ended and Canceled
// touches are dropped), then HandleEvent() for every event (or the injection calls),
// then runs the game frame, which reads the state.
//
// A touch that goes down and up within one frame is reported as Began in that frame
// and Ended in the next, so every tap is seen by the game at least once.
class Input {
public:
    // Sets the SDL hints input relies on; call before SDL_Init: the Android back key
    // arrives as a key instead of quitting, and SDL makes no touches out of the mouse.
    static void ApplySdlHints();

    static void BeginFrame();
    static void HandleEvent(const SDL_Event& event);

    // The touches of this frame in the order the fingers went down.
    static int TouchCount();
    // The i-th touch; a default Touch (and an error in the log) when i is out of range.
    static Touch GetTouch(int index);

    // When off, only the first finger counts: fingers that go down while another is
    // held are ignored for their whole life. On by default.
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Escape or the phone's back key went down in this frame, unless a full-screen layer
    // holds the back key.
    static bool BackKeyDown() { return !BackKeyHolder() && GetKeyDown(KeyCode::Escape); }
    // A layer over everything (a video playing) takes the back key for itself while it
    // is shown: BackKeyDown then reads false for everyone else and HeldBackKeyDown tells
    // the holder. Release with the same holder; a release by another is ignored.
    static void HoldBackKey(const void* holder) { BackKeyHolder() = holder; }
    static void ReleaseBackKey(const void* holder) {
        if (BackKeyHolder() == holder) BackKeyHolder() = nullptr;
    }
    static bool BackKeyHeld() { return BackKeyHolder() != nullptr; }
    static bool HeldBackKeyDown(const void* holder) {
        return holder && BackKeyHolder() == holder && GetKeyDown(KeyCode::Escape);
    }

    // Presses that came from the player since start-up: fingers, mouse buttons and keys
    // going down from the device, and each action of the headless script. What code
    // feeds through the injection functions (the autoplay bot's keys) is not counted,
    // so a bot playing does not look like a player.
    static std::uint64_t PlayerActions();
    static void CountPlayerAction();

    // The last mouse position in screen pixels, for hover highlights on desktop.
    static bool MousePresent();
    static glm::vec2 MousePosition();

    static bool HasFocus();
    // Raised from HandleEvent. Focus loss (window focus lost or going to background)
    // first releases every held key and cancels every touch, so nothing stays stuck.
    static Event& OnFocusLost();
    static Event& OnFocusGained();
    static Event& OnEnterBackground();
    static Event& OnEnterForeground();
    // Raised by the shell once a frame, after the frame's events (or script actions)
    // have been fed and before the game frame: the one point at which a recorder sees
    // the whole frame's input and a player of recorded input feeds its own.
    static Event& OnFrameInputFed();
    static void EndFeeding();

    // Injection for the headless script and tests, in screen pixels (origin bottom-left).
    static void TouchDown(int finger, glm::vec2 screenPoint);
    static void TouchMove(int finger, glm::vec2 screenPoint);
    static void TouchUp(int finger, glm::vec2 screenPoint);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void LoseFocus();
    static void GainFocus();

    // Back to the start-up state (no touches, no keys, multi-touch on, focus held);
    // event subscribers are removed too. Used between app runs and tests.
    static void Reset();

private:
    static const void*& BackKeyHolder();
};
