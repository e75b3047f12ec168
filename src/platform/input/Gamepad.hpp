#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Event.hpp"
#include "platform/input/GamepadButton.hpp"

// The player's gamepad through SDL's game-controller layer, which names a pad's buttons
// and sticks by place from its built-in mapping database, the SDL_GAMECONTROLLERCONFIG
// variable and the mappings the app adds (GamepadMappings). One pad plays: the first one
// found; when it goes, the next one plugged in takes over.
//
// Frame contract: the shell calls BeginFrame() once a frame after the frame's other
// input (events, script); it reads the pad's state, notices pads plugged in or pulled
// out, and raises OnConnected / OnDisconnected there. The game frame then reads the
// state. The pad is polled, not read from events, so headless runs (which pump no
// events) see it exactly as the window does.
class Gamepad {
public:
    // Stick deflections below this share of the full travel read as zero: worn sticks
    // rest a little off centre.
    static constexpr float DeadZone = 0.25f;

    // A stick axis in -1..1 with the dead zone taken out: zero inside it, then rising
    // evenly to 1 at full travel, so a push just past the dead zone is a small one.
    static float ApplyDeadZone(float value, float deadZone = DeadZone);

    // Starts SDL's game-controller subsystem. virtualOnly: only virtual pads are opened
    // (headless runs, which must not depend on what is plugged into the machine).
    // False, with an error in the log, when SDL cannot start it.
    static bool Start(bool virtualOnly);
    static void Stop();
    static bool Started();

    static void BeginFrame();

    static bool Connected();
    // The pad's name as its mapping gives it; empty without a pad.
    static const std::string& Name();

    static bool GetButton(GamepadButton button);
    // The button went down in this frame.
    static bool GetButtonDown(GamepadButton button);
    // The left stick with the dead zone applied to each axis; x right, y up.
    static glm::vec2 LeftStick();

    // Shakes the pad's motors: strength 0..1, for seconds. Pads without motors ignore it.
    static void Rumble(float strength, float seconds);
    // Rumbles asked of the pads over the run (whether or not a pad could shake).
    static int Rumbles();

    static Event& OnConnected();
    static Event& OnDisconnected();

    // Closes the pad, unplugs the virtual one and forgets every state and subscriber;
    // the subsystem stays as it is. Used between app runs and tests.
    static void Reset();
};
