#pragma once

#include <string>
#include <vector>

#include "foundation/Singleton.hpp"

// The developer switches, all off unless the scene (or --build-setting NAME=1) turns
// them on.
class BuildSettings : public Singleton<BuildSettings> {
public:
    // The screen lock shows its status text and a faint red tint while it blocks input.
    bool DeveloperBuild = false;
    // The frame-rate overlay counts and shows frames per second.
    bool ShowFPS = false;
    // Every start of a level draws a new backdrop theme, not only a completed level.
    bool ForceSwitchBackType = false;
    // Read by nothing.
    bool StatisticsCollection = false;

    static const std::vector<std::string>& Names();
    // Sets the switch of that name; false when no switch has the name.
    bool Set(const std::string& name, bool value);

private:
    bool* Find(const std::string& name);
};
