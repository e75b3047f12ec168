#pragma once

#include "foundation/Singleton.hpp"

class Text;

// Blocks every touch on the interface while a popup animates in or out: the blocker is
// a full-screen raycast target above all other interface elements. A plain on/off
// state, not a counter: of overlapping transitions, the first to end switches it off.
// In developer builds it shows as a faint red layer saying "LOCKED"; otherwise it is
// invisible.
class ScreenLock : public Singleton<ScreenLock> {
public:
    GameObject* blockerImage = nullptr;
    Text* lockStatusText = nullptr;

    void Activate();
    void Deactivate();
    bool IsLocked() const;

    // Chooses the look from BuildSettings.DeveloperBuild.
    void Awake() override;
};
