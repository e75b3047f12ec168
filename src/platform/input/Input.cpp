/*
 * Turns SDL events and direct calls into touch and key state that the game polls each frame.
 * HandleEvent ties each SDL finger, and the left mouse button, to a small finger id, converts its
 * point to screen space and drives Begin, Move and End, which the public touch calls share.
 * BeginFrame has to run before a frame's input: it drops finished touches, ages the others and
 * clears the key edges. Losing focus cancels whatever is held. Touches, keys and subscribers share
 * one InputState of the current AppContext.
 */
#include "platform/input/Input.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/core/AppContext.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Screen.hpp"

namespace {

constexpr std::size_t KeyCount = static_cast<std::size_t>(KeyCode::Count);
// The mouse is reported as one more touch device with a single finger.
constexpr SDL_TouchID MouseDevice = -2;

struct TrackedTouch {
    Touch touch;
    // Went up in the frame it went down: reported Ended on the next frame.
    bool endPending = false;
};

// An SDL finger (device, finger) and the touch it feeds. ignored: went down while
// multi-touch was off and another finger was held.
struct FingerLink {
    SDL_TouchID device;
    SDL_FingerID finger;
    // The id the game sees, or -1 for an ignored finger.
    int fingerId;
    bool ignored;
};

struct InputState {
    // In the order they went down. Finished touches stay until the next BeginFrame, so the game
    // sees their last phase.
    std::vector<TrackedTouch> touches;
    // One for each SDL finger that is down, ignored ones included.
    std::vector<FingerLink> links;
    std::array<bool, KeyCount> held{};
    // down and up are edges that last until the next BeginFrame; held persists.
    std::array<bool, KeyCount> down{};
    std::array<bool, KeyCount> up{};
    bool multiTouch = true;
    bool focus = true;
    bool mousePresent = false;
    glm::vec2 mouse{0.0f};
    // Grows with finger, left button and key presses from SDL and with CountPlayerAction.
    // TouchDown and KeyDown do not add to it.
    std::uint64_t playerActions = 0;
    Event focusLost, focusGained, enterBackground, enterForeground, inputFed;

    InputState() {
        // Room for the usual number of fingers without reallocating; it is no limit.
        touches.reserve(16);
        links.reserve(16);
    }
};

InputState& State() {
    return AppContext::Current().Get<InputState>();
}

// A touch waiting to end already counts as up, so its id can be given out again while it is still
// listed.
bool IsLive(const TrackedTouch& t) {
    return t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled && !t.endPending;
}

// The list can hold a finished touch and a live one with the same id; only the live one is found.
// The pointer is good until the list next changes.
TrackedTouch* FindLive(int fingerId) {
    for (auto& t : State().touches) {
        if (t.touch.fingerId == fingerId && IsLive(t)) return &t;
    }
    return nullptr;
}

bool AnyLive() {
    const auto& touches = State().touches;
    return std::any_of(touches.begin(), touches.end(), IsLive);
}

// Ids are reused from the bottom: with 0 and 2 live, the next finger gets 1. The loop ends because
// the list is finite.
int LowestFreeFingerId() {
    for (int id = 0;; ++id) {
        if (!FindLive(id)) return id;
    }
}

void Begin(int fingerId, glm::vec2 point) {
    if (TrackedTouch* live = FindLive(fingerId)) {
        // A second down for a held finger means a lost up: treat it as a move.
        live->touch.deltaPosition += point - live->touch.position;
        live->touch.position = point;
        return;
    }
    State().touches.push_back({Touch{fingerId, point, glm::vec2(0.0f), TouchPhase::Began}, false});
}

void Move(int fingerId, glm::vec2 point) {
    TrackedTouch* live = FindLive(fingerId);
    if (!live) return;
    // Added up, since several moves can arrive in one frame: from 10 to 14 and then to 15 gives a
    // delta of 5.
    live->touch.deltaPosition += point - live->touch.position;
    live->touch.position = point;
    // A touch that moves in its first frame stays Began, or the game would miss its start.
    if (live->touch.phase != TouchPhase::Began) live->touch.phase = TouchPhase::Moved;
}

void End(int fingerId, glm::vec2 point) {
    TrackedTouch* live = FindLive(fingerId);
    if (!live) return;
    live->touch.deltaPosition += point - live->touch.position;
    live->touch.position = point;
    // Ending it now would overwrite Began before the game saw it, so a quick tap is spread over
    // two frames.
    if (live->touch.phase == TouchPhase::Began) {
        live->endPending = true;
    } else {
        live->touch.phase = TouchPhase::Ended;
    }
}

void SetKey(KeyCode key, bool pressed) {
    // These two values stand for no key, and Count would index past the arrays.
    if (key == KeyCode::None || key == KeyCode::Count) return;
    auto& s = State();
    const auto i = static_cast<std::size_t>(key);
    // Edges come from changes only, so a second down for a held key adds none. A tap within one
    // frame leaves down and up both set and held clear.
    if (pressed && !s.held[i]) s.down[i] = true;
    if (!pressed && s.held[i]) s.up[i] = true;
    s.held[i] = pressed;
}

void ReleaseEverything() {
    auto& s = State();
    for (std::size_t i = 0; i < KeyCount; ++i) {
        if (s.held[i]) s.up[i] = true;
        s.held[i] = false;
    }
    for (auto& t : s.touches) {
        // A touch that has already ended keeps its result. The rest are canceled, including a tap
        // whose end was still pending.
        if (t.touch.phase != TouchPhase::Ended) {
            t.touch.phase = TouchPhase::Canceled;
            t.endPending = false;
        }
    }
    // Fingers still on the glass lose their link, so their later moves and ups do nothing until
    // they go down again.
    s.links.clear();
}

// --- SDL finger bookkeeping --------------------------------------------------------

FingerLink* FindLink(SDL_TouchID device, SDL_FingerID finger) {
    for (auto& link : State().links) {
        if (link.device == device && link.finger == finger) return &link;
    }
    return nullptr;
}

// Links the finger to an id before Begin runs. A finger that is already linked keeps its id, and
// Begin takes the repeated down as a move.
void SdlDown(SDL_TouchID device, SDL_FingerID finger, glm::vec2 point) {
    auto& s = State();
    if (FingerLink* link = FindLink(device, finger)) {
        if (!link->ignored) Begin(link->fingerId, point);
        return;
    }
    // Decided once, when the finger goes down: it stays ignored until it is lifted, even if the
    // first finger leaves earlier.
    const bool ignored = !s.multiTouch && AnyLive();
    const int id = ignored ? -1 : LowestFreeFingerId();
    s.links.push_back({device, finger, id, ignored});
    if (!ignored) Begin(id, point);
}

void SdlMove(SDL_TouchID device, SDL_FingerID finger, glm::vec2 point) {
    FingerLink* link = FindLink(device, finger);
    if (link && !link->ignored) Move(link->fingerId, point);
}

void SdlUp(SDL_TouchID device, SDL_FingerID finger, glm::vec2 point) {
    auto& links = State().links;
    for (auto it = links.begin(); it != links.end(); ++it) {
        if (it->device == device && it->finger == finger) {
            if (!it->ignored) End(it->fingerId, point);
            // Erasing makes the iterator invalid, so the loop must end here.
            links.erase(it);
            return;
        }
    }
}

// Finger coordinates are fractions of the window, origin top-left; both fingers and the
// mouse reach the game through the same letterbox as the picture.
glm::vec2 FingerToScreen(float x, float y) {
    const Letterbox& box = Screen::GetLetterbox();
    // The fraction becomes an output pixel first: (0.5, 0.5) of an 800x600 output is (400, 300),
    // which the letterbox then maps to the screen.
    return box.ToScreen(glm::vec2(x, y) * glm::vec2(box.Output()));
}

// Mouse coordinates are window points, which differ from drawable pixels on high-DPI
// displays; the window's own size gives the ratio.
glm::vec2 MouseToScreen(Uint32 windowId, int x, int y) {
    const Letterbox& box = Screen::GetLetterbox();
    // Stays 1:1 when the window is unknown or has no size, which also avoids a division by zero.
    glm::vec2 pixelsPerPoint{1.0f};
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        // A window 400 points wide with an 800 pixel output gives 2, so x = 100 becomes pixel 200.
        if (w > 0 && h > 0) pixelsPerPoint = glm::vec2(box.Output()) / glm::vec2(static_cast<float>(w), static_cast<float>(h));
    }
    return box.ToScreen(glm::vec2(static_cast<float>(x), static_cast<float>(y)) * pixelsPerPoint);
}

// Scancodes name a key's place, not its label. The range sums need KeyCode to keep its letters,
// the digits 1 to 9 and the F keys in unbroken runs in SDL's order.
KeyCode FromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - SDL_SCANCODE_A));
    }
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
    }
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (code - SDL_SCANCODE_F1));
    }
    switch (code) {
    // SDL puts 0 after 9, so it is handled outside the digit range.
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
    // The back button of Android arrives as this code and acts as Escape.
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    default: return KeyCode::None;
    }
}

void HandleWindowEvent(const SDL_WindowEvent& window) {
    if (window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::LoseFocus();
    if (window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Input::GainFocus();
    // Only the hover state ends; a touch begun with the button held goes on.
    if (window.event == SDL_WINDOWEVENT_LEAVE) State().mousePresent = false;
}

} // namespace

void Input::ApplySdlHints() {
    // With the trap on, Android's back button arrives as a key event instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Stops SDL from making touches out of the mouse, which is tracked here as a finger of its
    // own.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void Input::BeginFrame() {
    auto& s = State();
    auto& touches = s.touches;
    // Must come before the loop below: a touch turned to Ended there has to stay listed for this
    // frame.
    touches.erase(std::remove_if(touches.begin(), touches.end(),
                                 [](const TrackedTouch& t) {
                                     return t.touch.phase == TouchPhase::Ended ||
                                            t.touch.phase == TouchPhase::Canceled;
                                 }),
                  touches.end());
    for (auto& t : touches) {
        t.touch.deltaPosition = glm::vec2(0.0f);
        if (t.endPending) {
            // The second half of a tap that began and ended within the last frame. Its delta is
            // zero by now.
            t.touch.phase = TouchPhase::Ended;
            t.endPending = false;
        } else {
            t.touch.phase = TouchPhase::Stationary;
        }
    }
    s.down.fill(false);
    s.up.fill(false);
}

void Input::HandleEvent(const SDL_Event& event) {
    auto& s = State();
    switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& f = event.tfinger;
        // Touches SDL makes out of the mouse would double the mouse's own touch.
        if (f.touchId == SDL_MOUSE_TOUCHID) return;
        const glm::vec2 point = FingerToScreen(f.x, f.y);
        if (event.type == SDL_FINGERDOWN) {
            // Counted even if the finger is then ignored because multi-touch is off.
            ++s.playerActions;
            SdlDown(f.touchId, f.fingerId, point);
        }
        if (event.type == SDL_FINGERMOTION) SdlMove(f.touchId, f.fingerId, point);
        if (event.type == SDL_FINGERUP) SdlUp(f.touchId, f.fingerId, point);
        return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& b = event.button;
        // Mouse events SDL makes out of touches: the fingers are already counted.
        if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
        const glm::vec2 point = MouseToScreen(b.windowID, b.x, b.y);
        s.mousePresent = true;
        s.mouse = point;
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            ++s.playerActions;
            SdlDown(MouseDevice, 0, point);
        } else {
            SdlUp(MouseDevice, 0, point);
        }
        return;
    }
    case SDL_MOUSEMOTION: {
        const SDL_MouseMotionEvent& m = event.motion;
        if (m.which == SDL_TOUCH_MOUSEID) return;
        const glm::vec2 point = MouseToScreen(m.windowID, m.x, m.y);
        s.mousePresent = true;
        s.mouse = point;
        // Without the button down there is no link, so this does nothing and only the stored
        // position changes.
        SdlMove(MouseDevice, 0, point);
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Automatic repeats of a held key are neither new presses nor player actions.
        if (event.key.repeat) return;
        if (event.type == SDL_KEYDOWN) ++s.playerActions;
        // A key without a KeyCode maps to None and is dropped by SetKey, though its press was
        // counted above.
        SetKey(FromScancode(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
        return;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); return;
    case SDL_APP_WILLENTERBACKGROUND:
        // Focus goes first, so background subscribers find input already released. Coming back
        // runs the other way round: foreground, then focus.
        LoseFocus();
        s.enterBackground.Invoke();
        return;
    case SDL_APP_DIDENTERFOREGROUND:
        s.enterForeground.Invoke();
        GainFocus();
        return;
    default: return;
    }
}

int Input::TouchCount() { return static_cast<int>(State().touches.size()); }

// Valid from 0 to TouchCount() - 1. Other indexes log an error and give a default Touch.
Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input::GetTouch: index " + std::to_string(index) + " out of range (touch count " +
                   std::to_string(touches.size()) + ")");
        return {};
    }
    return touches[static_cast<std::size_t>(index)].touch;
}

bool Input::MultiTouchEnabled() { return State().multiTouch; }
// Touches already held go on when this is turned off; just later downs are held back.
void Input::SetMultiTouchEnabled(bool enabled) { State().multiTouch = enabled; }

bool Input::GetKey(KeyCode key) { return key < KeyCode::Count && State().held[static_cast<std::size_t>(key)]; }
bool Input::GetKeyDown(KeyCode key) { return key < KeyCode::Count && State().down[static_cast<std::size_t>(key)]; }
bool Input::GetKeyUp(KeyCode key) { return key < KeyCode::Count && State().up[static_cast<std::size_t>(key)]; }

std::uint64_t Input::PlayerActions() { return State().playerActions; }
void Input::CountPlayerAction() { ++State().playerActions; }

bool Input::MousePresent() { return State().mousePresent; }
glm::vec2 Input::MousePosition() { return State().mouse; }

bool Input::HasFocus() { return State().focus; }
Event& Input::OnFocusLost() { return State().focusLost; }
Event& Input::OnFrameInputFed() { return State().inputFed; }
// Raises the event and changes no input itself; for the feeder to call once the frame's input is
// in.
void Input::EndFeeding() { State().inputFed.Invoke(); }
Event& Input::OnFocusGained() { return State().focusGained; }
Event& Input::OnEnterBackground() { return State().enterBackground; }
Event& Input::OnEnterForeground() { return State().enterForeground; }

void Input::TouchDown(int finger, glm::vec2 screenPoint) {
    // A finger that is already live passes, so that Begin can treat its second down as a move.
    if (!State().multiTouch && AnyLive() && !FindLive(finger)) return;
    Begin(finger, screenPoint);
}
void Input::TouchMove(int finger, glm::vec2 screenPoint) { Move(finger, screenPoint); }
void Input::TouchUp(int finger, glm::vec2 screenPoint) { End(finger, screenPoint); }
void Input::KeyDown(KeyCode key) { SetKey(key, true); }
void Input::KeyUp(KeyCode key) { SetKey(key, false); }

void Input::LoseFocus() {
    auto& s = State();
    // Done even when focus is already lost, since input fed in the meantime may be held. The event
    // below is raised only on the change.
    ReleaseEverything();
    if (!s.focus) return;
    // Set before the event, so that subscribers asking HasFocus() get the new answer.
    s.focus = false;
    s.focusLost.Invoke();
}

void Input::GainFocus() {
    auto& s = State();
    if (s.focus) return;
    s.focus = true;
    s.focusGained.Invoke();
}

// Kept in a struct of its own in the AppContext. The reference lets callers both read and replace
// the holder; null means there is none.
const void*& Input::BackKeyHolder() {
    struct Holder {
        const void* holder = nullptr;
    };
    return AppContext::Current().Get<Holder>().holder;
}

// Touches and keys vanish without a Canceled phase or an up edge, and subscribers are dropped
// without a call.
void Input::Reset() {
    BackKeyHolder() = nullptr;
    auto& s = State();
    s.touches.clear();
    s.links.clear();
    s.held.fill(false);
    s.down.fill(false);
    s.up.fill(false);
    s.multiTouch = true;
    s.focus = true;
    s.mousePresent = false;
    s.mouse = glm::vec2(0.0f);
    s.playerActions = 0;
    s.focusLost.Clear();
    s.focusGained.Clear();
    s.enterBackground.Clear();
    s.enterForeground.Clear();
    s.inputFed.Clear();
}
