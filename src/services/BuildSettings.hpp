#pragma once

#include "foundation/Singleton.hpp"

// Developer switches of the build, set by the scene; all off by default.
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
};
