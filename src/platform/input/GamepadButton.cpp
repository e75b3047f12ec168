/*
 * Converts between buttons and their script names through one table indexed by the enum's value,
 * so a change to either order must be made in both.
 */
#include "platform/input/GamepadButton.hpp"

#include <array>
#include <cctype>

namespace {

constexpr std::array<std::string_view, static_cast<std::size_t>(GamepadButton::Count)> Names = {
    "south", "east", "west", "north", "back", "start", "up", "down", "left", "right"};

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only a is lowered, so b must be lower case already. The unsigned cast keeps tolower
        // defined for negative chars.
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    }
    return true;
}

} // namespace

std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (SameLetters(name, Names[i])) return static_cast<GamepadButton>(i);
    }
    return std::nullopt;
}

std::string_view GamepadButtonName(GamepadButton button) {
    const auto i = static_cast<std::size_t>(button);
    return i < Names.size() ? Names[i] : std::string_view("none");
}
