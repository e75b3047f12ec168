#pragma once

#include <glm/glm.hpp>

#include "platform/input/GamepadButton.hpp"

// A pad made in software through SDL's virtual joysticks: SDL sees it as a real game
// controller, so it reaches the game through Gamepad exactly as a plugged-in pad does.
// The headless script plugs, unplugs and presses it; tests drive it the same way. One
// at a time. Needs Gamepad::Start.
class VirtualGamepad {
public:
    static constexpr const char* Name = "Rosefall virtual gamepad";

    // Attaches the pad; Gamepad finds it on its next BeginFrame. False, with an error in
    // the log, when SDL refuses (the subsystem not started). Plugging it twice is one plug.
    static bool Plug();
    // Pulls the pad out; Gamepad notices on its next BeginFrame.
    static void Unplug();
    static bool Plugged();

    // Takes effect on Gamepad's next BeginFrame.
    static void SetButton(GamepadButton button, bool pressed);
    // The left stick, x right and y up, each -1..1 (clamped).
    static void SetStick(glm::vec2 position);

    // Rumble requests the pad has received since it was plugged in, and the last strength
    // asked for (0..1).
    static int Rumbles();
    static float LastRumbleStrength();
};
