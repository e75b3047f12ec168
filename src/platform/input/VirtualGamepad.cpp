/*
 * Drives a software game controller through SDL's virtual joystick API. Plug attaches the device
 * and keeps an open handle, the setters write raw button and axis values through that handle, and
 * SDL reports rumble by calling back into the same state. That state belongs to the current
 * AppContext, so each context has its own pad and counters. Setters do nothing while no pad is
 * plugged in.
 */
#include "platform/input/VirtualGamepad.hpp"

#include <algorithm>
#include <string>

#include <SDL.h>

#include "platform/core/AppContext.hpp"
#include "platform/core/Log.hpp"

namespace {

constexpr SDL_GameControllerButton SdlButton(GamepadButton button) {
    switch (button) {
    case GamepadButton::South: return SDL_CONTROLLER_BUTTON_A;
    case GamepadButton::East: return SDL_CONTROLLER_BUTTON_B;
    case GamepadButton::West: return SDL_CONTROLLER_BUTTON_X;
    case GamepadButton::North: return SDL_CONTROLLER_BUTTON_Y;
    case GamepadButton::Back: return SDL_CONTROLLER_BUTTON_BACK;
    case GamepadButton::Start: return SDL_CONTROLLER_BUTTON_START;
    case GamepadButton::DpadUp: return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case GamepadButton::DpadDown: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case GamepadButton::DpadLeft: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case GamepadButton::DpadRight: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    case GamepadButton::Count: break;
    }
    return SDL_CONTROLLER_BUTTON_INVALID;
}

struct VirtualState;
void UnplugPad(VirtualState& s);

// Owns an open joystick handle, so it cannot be copied: a second owner would close the same handle
// again.
struct VirtualState {
    VirtualState() = default;
    VirtualState(const VirtualState&) = delete;
    VirtualState& operator=(const VirtualState&) = delete;
    // An app that ends with its pad plugged in takes it out of SDL's list, unless the
    // joystick subsystem is gone already (and every pad with it).
    ~VirtualState() {
        if (SDL_WasInit(SDL_INIT_JOYSTICK) != 0) UnplugPad(*this);
    }

    // SDL's index of the attached pad, -1 when unplugged.
    int index = -1;
    // Non-null exactly while index is 0 or more, once Plug or UnplugPad has returned.
    SDL_Joystick* joystick = nullptr;
    int rumbles = 0;
    float lastStrength = 0.0f;
};

// Also run from the destructor, so it works on the state it is given and does not look it up
// through State().
void UnplugPad(VirtualState& s) {
    if (s.index < 0) return;
    // Its place in SDL's list moves as other pads come and go: look it up by instance.
    const SDL_JoystickID id = SDL_JoystickInstanceID(s.joystick);
    // The instance id had to be read before this close, since the handle is unusable afterwards.
    SDL_JoystickClose(s.joystick);
    s.joystick = nullptr;
    s.index = -1;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            return;
        }
    }
}

VirtualState& State() {
    return AppContext::Current().Get<VirtualState>();
}

// SDL passes the two motor strengths separately; the stronger one is kept. For example, low 0 and
// high 65535 give 1.0. Returning 0 tells SDL the rumble succeeded.
int CountRumble(void* /*userdata*/, Uint16 low, Uint16 high) {
    auto& s = State();
    ++s.rumbles;
    s.lastStrength = static_cast<float>(std::max(low, high)) / 65535.0f;
    return 0;
}

// Clamps before the cast, because converting a float outside the Sint16 range is undefined. An
// input of 2.0 gives 32767, -1.0 gives -32767 and 0.5 gives 16383.
Sint16 AxisValue(float value) { return static_cast<Sint16>(std::clamp(value, -1.0f, 1.0f) * 32767.0f); }

} // namespace

bool VirtualGamepad::Plug() {
    auto& s = State();
    if (s.index >= 0) return true;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // Declares the full controller set of axes and buttons, because SetButton and SetStick use
    // SDL's controller enum values directly as joystick indices.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = Name;
    desc.Rumble = &CountRumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        Log::Error(std::string("the virtual gamepad cannot be plugged in: ") + SDL_GetError());
        return false;
    }
    // Opened here too, so its state can be set before the game opens it.
    s.joystick = SDL_JoystickOpen(index);
    if (!s.joystick) {
        Log::Error(std::string("the virtual gamepad cannot be opened: ") + SDL_GetError());
        // Without this detach the pad would stay in SDL's list while index is still -1, and Unplug
        // would then skip it.
        SDL_JoystickDetachVirtual(index);
        return false;
    }
    // Set only after both attach and open have succeeded, since this value is what marks the pad
    // as plugged.
    s.index = index;
    s.rumbles = 0;
    s.lastStrength = 0.0f;
    return true;
}

void VirtualGamepad::Unplug() { UnplugPad(State()); }

bool VirtualGamepad::Plugged() { return State().index >= 0; }

void VirtualGamepad::SetButton(GamepadButton button, bool pressed) {
    auto& s = State();
    const SDL_GameControllerButton sdl = SdlButton(button);
    // GamepadButton::Count and unknown values map to the invalid button and are ignored here.
    if (!s.joystick || sdl == SDL_CONTROLLER_BUTTON_INVALID) return;
    SDL_JoystickSetVirtualButton(s.joystick, sdl, pressed ? 1 : 0);
}

void VirtualGamepad::SetStick(glm::vec2 position) {
    auto& s = State();
    if (!s.joystick) return;
    SDL_JoystickSetVirtualAxis(s.joystick, SDL_CONTROLLER_AXIS_LEFTX, AxisValue(position.x));
    // SDL's y axis points down.
    SDL_JoystickSetVirtualAxis(s.joystick, SDL_CONTROLLER_AXIS_LEFTY, AxisValue(-position.y));
}

// Both readings survive Unplug and are cleared by the next successful Plug.
int VirtualGamepad::Rumbles() { return State().rumbles; }
float VirtualGamepad::LastRumbleStrength() { return State().lastStrength; }
