/*
 * Converts names and key presses into bits of one small set, with the Bindings table supplying the
 * names and keys. Parse cuts a list at its commas and looks up each trimmed piece through
 * FromName, giving up at the first bad one. ToggleFromKeys changes the set in place from the
 * frame's key presses.
 */
#include "platform/app/DebugSwitches.hpp"

#include <algorithm>

#include "platform/input/Input.hpp"

namespace {

// Folds ASCII letters only, so the result does not depend on the locale. Different lengths compare
// unequal.
bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

std::string_view DebugSwitches::Name(DebugSwitch debugSwitch) {
    for (const Binding& b : Bindings) {
        if (b.debugSwitch == debugSwitch) return b.name;
    }
    return {};
}

std::optional<DebugSwitch> DebugSwitches::FromName(std::string_view name) {
    for (const Binding& b : Bindings) {
        if (SameLetters(b.name, name)) return b.debugSwitch;
    }
    return std::nullopt;
}

std::string DebugSwitches::NameList() {
    std::string list;
    for (const Binding& b : Bindings) {
        if (!list.empty()) list += ", ";
        list += b.name;
    }
    return list;
}

std::optional<DebugSwitches> DebugSwitches::Parse(std::string_view list, std::string& error) {
    DebugSwitches switches;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        // For "pools, timings" the comma at 5 yields "pools", then start 6 yields " timings",
        // trimmed. A trailing comma leaves start at the list's end, which gives an empty name and
        // so an error, as does an empty list.
        const std::string_view name = Trimmed(list.substr(start, comma == std::string_view::npos ? comma : comma - start));
        const std::optional<DebugSwitch> found = FromName(name);
        if (!found) {
            error = (name.empty() ? "'" + std::string(list) + "' has an empty switch name"
                                  : "'" + std::string(name) + "' is not a debug switch") +
                    " (switches: " + NameList() + ")";
            return std::nullopt;
        }
        switches.Set(*found, true);
        if (comma == std::string_view::npos) return switches;
        start = comma + 1;
    }
}

void DebugSwitches::Set(DebugSwitch debugSwitch, bool on) {
    if (on) {
        bits |= Bit(debugSwitch);
    } else {
        bits &= static_cast<std::uint8_t>(~Bit(debugSwitch));
    }
}

DebugSwitches DebugSwitches::ToggleFromKeys() {
    DebugSwitches turnedOn;
    for (const Binding& b : Bindings) {
        if (!Input::GetKeyDown(b.key)) continue;
        Toggle(b.debugSwitch);
        // Switches that a key just turned off are left out of the result.
        if (IsOn(b.debugSwitch)) turnedOn.Set(b.debugSwitch, true);
    }
    return turnedOn;
}
