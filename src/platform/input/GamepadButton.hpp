#pragma once

#include <optional>
#include <string_view>

// The buttons of a gamepad by where they sit, not by what they are labelled: the face
// buttons' letters differ between makers, their places do not.
enum class GamepadButton {
    South,
    East,
    West,
    North,
    Back,
    Start,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

// "south", "east", "west", "north", "back", "start", and the d-pad's "up", "down",
// "left", "right", as the headless script spells them. Case-insensitive; nullopt for an
// unknown name.
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);
std::string_view GamepadButtonName(GamepadButton button);
