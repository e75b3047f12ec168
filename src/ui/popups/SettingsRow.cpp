/*
 * Builds settings rows out of the getters and setters passed in. Each factory fills the common
 * fields through Named, then wraps the getter in value and the setter in change, so a row reads
 * its setting afresh when shown or clicked and keeps no copy of it. A key row gets an action
 * instead of a change function, and the popup does the binding.
 */
#include "ui/popups/SettingsRow.hpp"

#include <algorithm>

#include "foundation/StringExtensions.hpp"

SettingsRow SettingsRow::Named(std::string name, std::string captionKey, Kind kind) {
    SettingsRow row;
    row.name = std::move(name);
    row.captionKey = std::move(captionKey);
    row.kind = kind;
    return row;
}

SettingsRow SettingsRow::Switch(std::string name, std::string captionKey, std::function<bool()> get,
                                std::function<void(bool)> set) {
    SettingsRow row = Named(std::move(name), std::move(captionKey), Kind::Switch);
    row.value = [get] { return StringExtensions::Localize(get() ? "settings_on" : "settings_off"); };
    // The getter is copied because value holds it as well; the setter is used only here and can be
    // moved. The step is ignored, since either direction flips the switch.
    row.change = [get, set = std::move(set)](int) { set(!get()); };
    return row;
}

SettingsRow SettingsRow::Choice(std::string name, std::string captionKey, std::function<std::string()> shown,
                                std::function<void()> next) {
    SettingsRow row = Named(std::move(name), std::move(captionKey), Kind::Choice);
    row.value = std::move(shown);
    row.change = [next = std::move(next)](int) { next(); };
    return row;
}

SettingsRow SettingsRow::Stepper(std::string name, std::string captionKey, std::function<int()> get,
                                 std::function<void(int)> set, int step, int min, int max) {
    SettingsRow row = Named(std::move(name), std::move(captionKey), Kind::Stepper);
    row.value = [get] { return std::to_string(get()); };
    // The sum is clamped, not refused: with step 10 and a range of 0 to 100, going up from 95
    // gives 105 and ends at 100. The range needs min no greater than max, as std::clamp requires.
    row.change = [get, set = std::move(set), step, min, max](int direction) {
        set(std::clamp(get() + direction * step, min, max));
    };
    return row;
}

SettingsRow SettingsRow::KeyBinding(std::string name, std::string captionKey, KeyAction action) {
    SettingsRow row = Named(std::move(name), std::move(captionKey), Kind::Key);
    row.action = action;
    row.value = [action] { return KeyLabel(KeyBindings::Key(action)); };
    return row;
}

std::string SettingsRow::KeyLabel(KeyCode key) {
    std::string name(KeyName(key));
    constexpr std::string_view Arrow = "Arrow";
    constexpr std::string_view Digit = "Alpha";
    // Turns "LeftArrow" into "Left", and the next line "Alpha1" into "1". The size tests make sure
    // that cutting never leaves an empty label.
    if (name.size() > Arrow.size() && name.ends_with(Arrow)) return name.substr(0, name.size() - Arrow.size());
    if (name.size() > Digit.size() && name.starts_with(Digit)) return name.substr(Digit.size());
    return name;
}
