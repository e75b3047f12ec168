#pragma once

#include <string>

struct AppOptions;

// The command line's settings for one run (--sound-volume, --no-music, --tap-to-steer,
// --key...): set as run overrides of the stored values (PlayerData::OverrideForRun), so
// nothing stored changes unless the player changes the setting in the game; and the
// stored language, when --lang does not choose one.
class SettingsFlags {
public:
    // False with `error` set when a --key names no action, a reserved key, or a key that
    // another action has.
    static bool Apply(const AppOptions& options, std::string& error);
};
