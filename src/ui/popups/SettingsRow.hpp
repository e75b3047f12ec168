#pragma once

#include <functional>
#include <string>

#include "foundation/KeyBindings.hpp"

// One row of the settings popup: a caption and a value that the row's buttons change.
// A setting is added as one declaration in SettingsRows; the scene lays every row out
// alike by its kind, and the buttons are ordinary buttons (clicks, taps, a focus ring).
struct SettingsRow {
    enum class Kind {
        // One button showing on or off; a click flips it.
        Switch,
        // One button showing the value; a click moves to the next one (wrapping round).
        Choice,
        // The value between a "-" and a "+" button.
        Stepper,
        // One button showing the bound key; a click listens for the next key press.
        Key,
    };

    // Names the row's objects: Settings<name> (the value button, or the value label of a
    // stepper), Settings<name>Down and Settings<name>Up (a stepper's buttons).
    std::string name;
    std::string captionKey;
    Kind kind = Kind::Switch;
    // The value as the row shows it, in the language of the moment.
    std::function<std::string()> value;
    // A click: +1 for the one button of a switch or a choice, -1 or +1 for a stepper's.
    std::function<void(int step)> change;
    // What a Key row binds.
    KeyAction action = KeyAction::SteerLeft;

    static SettingsRow Switch(std::string name, std::string captionKey, std::function<bool()> get,
                              std::function<void(bool)> set);
    // A list shown by `shown` whose click runs `next`.
    static SettingsRow Choice(std::string name, std::string captionKey, std::function<std::string()> shown,
                              std::function<void()> next);
    // Whole numbers from `min` to `max` in steps of `step`, clamped at both ends.
    static SettingsRow Stepper(std::string name, std::string captionKey, std::function<int()> get,
                               std::function<void(int)> set, int step, int min, int max);
    static SettingsRow KeyBinding(std::string name, std::string captionKey, KeyAction action);

    // A key as a row and a message show it: "Left", "Space", "P", "1", "F5".
    static std::string KeyLabel(KeyCode key);

private:
    static SettingsRow Named(std::string name, std::string captionKey, Kind kind);
};
