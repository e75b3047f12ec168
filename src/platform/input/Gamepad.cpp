/*
 * Polls one SDL controller, or takes fed values in its place, and keeps the held, down and stick
 * readings for the game frame. BeginFrame drops a pad that has gone, opens the first usable one
 * and reads it, in that order, so a swap can finish within one call. Real and fed pads share
 * Connect and Disconnect, so log lines, the connection count and events follow one path. The
 * readings, the mode flags and the subscribers live in one state object of the current AppContext.
 */
#include "platform/input/Gamepad.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <SDL.h>

#include "platform/core/AppContext.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/VirtualGamepad.hpp"

namespace {

constexpr std::size_t ButtonCount = static_cast<std::size_t>(GamepadButton::Count);

// Indexed by GamepadButton, so the order must match the enum. An entry left out would be zero,
// which is SDL's A button.
constexpr std::array<SDL_GameControllerButton, ButtonCount> SdlButtons = {
    SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,         SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,         SDL_CONTROLLER_BUTTON_BACK,      SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_DPAD_UP,   SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT};

struct GamepadState {
    GamepadState() = default;
    // A copy would close the same controller and quit the subsystem a second time.
    GamepadState(const GamepadState&) = delete;
    GamepadState& operator=(const GamepadState&) = delete;
    // An app that ends without Stop (a test) closes its pad and gives back its share of
    // the controller subsystem.
    ~GamepadState() {
        if (!started) return;
        if (controller) SDL_GameControllerClose(controller);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // True while this object holds its share of SDL's reference-counted controller subsystem.
    bool started = false;
    bool virtualOnly = false;
    bool fedOnly = false;
    SDL_GameController* controller = nullptr;
    // A fed pad is connected (it has no controller).
    bool fedConnected = false;
    int connections = 0;
    std::string name;
    // Carried over from frame to frame; a press is found by comparing the new reading with it.
    std::array<bool, ButtonCount> held{};
    std::array<bool, ButtonCount> down{};
    glm::vec2 stick{0.0f};
    int rumbles = 0;
    Event connected, disconnected;
};

GamepadState& State() {
    return AppContext::Current().Get<GamepadState>();
}

// Forgetting held too means that a button already pressed when the next pad opens counts as a new
// press.
void ClearReadings() {
    auto& s = State();
    s.held.fill(false);
    s.down.fill(false);
    s.stick = glm::vec2(0.0f);
}

// Raises no event and does nothing harmful without a pad, so Stop and Reset can call it at any
// time.
void Close() {
    auto& s = State();
    if (s.controller) SDL_GameControllerClose(s.controller);
    s.controller = nullptr;
    s.fedConnected = false;
    s.name.clear();
    ClearReadings();
}

// The caller sets controller or fedConnected first, so that subscribers already find Connected()
// true.
void Connect(std::string name) {
    auto& s = State();
    s.name = std::move(name);
    ++s.connections;
    Log::Info("gamepad connected: " + s.name);
    s.connected.Invoke();
}

void Disconnect() {
    auto& s = State();
    // Logged before Close clears the name; the event comes last, so its subscribers see no pad and
    // empty readings.
    Log::Info("gamepad disconnected: " + s.name);
    Close();
    s.disconnected.Invoke();
}

bool Usable(int index) {
    return SDL_IsGameController(index) && (!State().virtualOnly || SDL_JoystickIsVirtual(index));
}

void OpenFirst() {
    auto& s = State();
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (!Usable(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (!controller) {
            Log::Warning(std::string("gamepad ") + std::to_string(i) + " cannot be opened: " + SDL_GetError());
            // The next pad is tried. With none open, BeginFrame comes back here on the next frame.
            continue;
        }
        s.controller = controller;
        const char* name = SDL_GameControllerName(controller);
        Connect(name ? name : "gamepad");
        return;
    }
}

float Axis(SDL_GameControllerAxis axis) {
    // SDL's axes run from -32768 to 32767, so the negative end lands just below -1 and is clamped.
    const float raw = static_cast<float>(SDL_GameControllerGetAxis(State().controller, axis)) / 32767.0f;
    return Gamepad::ApplyDeadZone(std::clamp(raw, -1.0f, 1.0f));
}

void Read() {
    auto& s = State();
    for (std::size_t i = 0; i < ButtonCount; ++i) {
        const bool now = SDL_GameControllerGetButton(s.controller, SdlButtons[i]) != 0;
        // Must come before held is overwritten, or no press would ever show.
        s.down[i] = now && !s.held[i];
        s.held[i] = now;
    }
    // SDL's y axis points down, as the stick is pushed away from the player. Subtracted
    // from +0 rather than negated, so a centred stick reads +0, as a replay feeds it.
    s.stick = {Axis(SDL_CONTROLLER_AXIS_LEFTX), 0.0f - Axis(SDL_CONTROLLER_AXIS_LEFTY)};
}

} // namespace

float Gamepad::ApplyDeadZone(float value, float deadZone) {
    if (!std::isfinite(value)) return 0.0f;
    const float size = std::abs(value);
    // A dead zone of 1 or more leaves no travel and would make the divisor below zero or negative.
    if (size <= deadZone || deadZone >= 1.0f) return 0.0f;
    // With a dead zone of 0.25, a value of -0.625 gives (0.625 - 0.25) / 0.75 = 0.5, and the sign
    // makes it -0.5.
    const float scaled = std::min(1.0f, (size - deadZone) / (1.0f - deadZone));
    return std::copysign(scaled, value);
}

bool Gamepad::Start(bool headless) {
    auto& s = State();
    // Set before the early return, so a second Start can still change the mode.
    s.virtualOnly = headless;
    // In a window SDL drops a pad's presses while another window has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, headless ? "1" : "0");
    if (s.started) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(std::string("gamepads cannot be used: ") + SDL_GetError());
        return false;
    }
    // Polled each frame instead: no controller events pile up in runs that pump none.
    SDL_GameControllerEventState(SDL_IGNORE);
    SDL_JoystickEventState(SDL_IGNORE);
    s.started = true;
    return true;
}

void Gamepad::Stop() {
    auto& s = State();
    if (!s.started) return;
    // The controller is closed while its device and the subsystem still exist. No disconnect event
    // is raised, and counts and subscribers stay.
    Close();
    VirtualGamepad::Unplug();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    s.started = false;
}

bool Gamepad::Started() { return State().started; }

void Gamepad::BeginFrame() {
    auto& s = State();
    // Done in fed mode too: the Feed calls of a frame add their presses after this.
    s.down.fill(false);
    if (!s.started || s.fedOnly) return;
    // Also looks for pads plugged in or pulled out since the last frame.
    SDL_GameControllerUpdate();
    if (s.controller && !SDL_GameControllerGetAttached(s.controller)) Disconnect();
    if (!s.controller) OpenFirst();
    if (s.controller) Read();
}

bool Gamepad::Connected() { return State().controller != nullptr || State().fedConnected; }
const std::string& Gamepad::Name() { return State().name; }

bool Gamepad::GetButton(GamepadButton button) {
    return button < GamepadButton::Count && State().held[static_cast<std::size_t>(button)];
}

bool Gamepad::GetButtonDown(GamepadButton button) {
    return button < GamepadButton::Count && State().down[static_cast<std::size_t>(button)];
}

glm::vec2 Gamepad::LeftStick() { return State().stick; }

bool Gamepad::Active() {
    const auto& s = State();
    return s.stick != glm::vec2(0.0f) || std::any_of(s.down.begin(), s.down.end(), [](bool down) { return down; });
}

void Gamepad::Rumble(float strength, float seconds) {
    auto& s = State();
    if (!Connected() || !std::isfinite(strength) || !std::isfinite(seconds) || seconds <= 0.0f) return;
    // Counted before the check for a real controller, so a fed pad gives the same count as a read
    // one.
    ++s.rumbles;
    if (!s.controller) return;
    const auto motor = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    // Capped at 10 s, or 10000 ms, before the conversion, so a huge value cannot overflow the
    // integer.
    const auto ms = static_cast<Uint32>(std::min(seconds, 10.0f) * 1000.0f);
    // A pad without motors says so by failing; that is no fault of the game.
    SDL_GameControllerRumble(s.controller, motor, motor, ms);
}

int Gamepad::Rumbles() { return State().rumbles; }

Event& Gamepad::OnConnected() { return State().connected; }
Event& Gamepad::OnDisconnected() { return State().disconnected; }
int Gamepad::Connections() { return State().connections; }

void Gamepad::ReadFedOnly() {
    Close();
    State().fedOnly = true;
}

bool Gamepad::FedOnly() { return State().fedOnly; }

void Gamepad::FeedConnected(const std::string& name) {
    auto& s = State();
    if (!s.fedOnly) return;
    // A pad fed over a connected one ends the old one first, which keeps the events in pairs.
    if (Connected()) Disconnect();
    // Set after Disconnect, whose Close clears it.
    s.fedConnected = true;
    Connect(name);
}

void Gamepad::FeedDisconnected() {
    if (State().fedOnly && Connected()) Disconnect();
}

void Gamepad::FeedButton(GamepadButton button, bool held) {
    auto& s = State();
    if (!s.fedOnly || !s.fedConnected || button >= GamepadButton::Count) return;
    const auto i = static_cast<std::size_t>(button);
    // A press survives a release fed in the same frame: true then false leaves down set and held
    // clear.
    s.down[i] = s.down[i] || (held && !s.held[i]);
    s.held[i] = held;
}

void Gamepad::FeedStick(glm::vec2 stick) {
    auto& s = State();
    if (s.fedOnly && s.fedConnected) s.stick = glm::clamp(stick, glm::vec2(-1.0f), glm::vec2(1.0f));
}

// Close is used instead of Disconnect, so subscribers are dropped without being told. The started
// and virtualOnly flags are kept.
void Gamepad::Reset() {
    auto& s = State();
    Close();
    VirtualGamepad::Unplug();
    s.fedOnly = false;
    s.connections = 0;
    s.rumbles = 0;
    s.connected.Clear();
    s.disconnected.Clear();
}
