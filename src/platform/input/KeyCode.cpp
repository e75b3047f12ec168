/*
 * Maps keys to their spelled names and back by scanning two fixed tables. The names table is
 * indexed by the enum's numeric value, so one array serves both KeyName and the reverse search in
 * KeyFromName. The alias table is only an extra way in: "back" is read as Escape, but KeyName
 * writes Escape as "Escape".
 */
#include "platform/input/KeyCode.hpp"

#include <array>
#include <cctype>

namespace {

// Entry order must follow the enum exactly; a key inserted in one but not the other shifts every
// later name.
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> names{
    "None",   "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "Space",  "Return", "Escape", "Tab",
    "Backspace", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5",
    "Alpha6", "Alpha7", "Alpha8", "Alpha9", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
    "F11", "F12"};

struct Alias {
    std::string_view name;
    KeyCode key;
};
constexpr std::array<Alias, 7> aliases{{{"left", KeyCode::LeftArrow},
                                        {"right", KeyCode::RightArrow},
                                        {"up", KeyCode::UpArrow},
                                        {"down", KeyCode::DownArrow},
                                        {"space", KeyCode::Space},
                                        {"escape", KeyCode::Escape},
                                        {"back", KeyCode::Escape}}};

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: tolower is undefined for a negative char other than EOF.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<KeyCode> KeyFromName(std::string_view name) {
    for (const Alias& alias : aliases) {
        if (EqualNoCase(alias.name, name)) return alias.key;
    }
    // Starts at 1, so "None" gives nullopt, not a key.
    for (std::size_t i = 1; i < names.size(); ++i) {
        if (EqualNoCase(names[i], name)) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

std::string_view KeyName(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    return index < names.size() ? names[index] : "None";
}
