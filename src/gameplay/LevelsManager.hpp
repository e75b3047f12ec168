#pragma once

#include <vector>

#include "foundation/Singleton.hpp"
#include "foundation/GameEnums.hpp"
#include "gameplay/LevelParams.hpp"

// Chooses the parameter set and the backdrop theme of each level. The sets are scene
// objects built from assets/data/levels.json; the theme lives in the player's stored
// data and changes at random after every completed level.
class LevelsManager : public Singleton<LevelsManager> {
public:
    // Development overrides: every level with these parameters / this theme.
    LevelParams* DebugParams = nullptr;
    LevelBackType DebugBackType = LevelBackType::NoBack;
    LevelParams* DefaultLevelParams = nullptr;
    std::vector<LevelParams*> SpecialLevelParams;

    // A fresh copy of the set for the stored current level: the debug set if given, else
    // the first special set for that level number, else the default set.
    LevelParams* GetLevelParams();
    LevelBackType GetCurrentBackType();
    void SwitchCurrentBackType();
    LevelParams* MakeCopy(const LevelParams& param);

private:
    static LevelBackType RandomBackType();

    bool firstThemeDrawn = false;
};
