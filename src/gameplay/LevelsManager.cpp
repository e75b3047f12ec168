#include "gameplay/LevelsManager.hpp"

#include "foundation/PlayerData.hpp"
#include "platform/core/Random.hpp"

LevelParams* LevelsManager::GetLevelParams() {
    const LevelParams* source = DebugParams;
    if (!source) {
        const int level = PlayerData::CurrentLevelNumber();
        for (const LevelParams* special : SpecialLevelParams) {
            if (special && special->LevelNumber == level) {
                source = special;
                break;
            }
        }
    }
    if (!source) source = DefaultLevelParams;
    if (!source) {
        Log::Error("LevelsManager has no default level parameters: check assets/data/levels.json");
        return nullptr;
    }
    return MakeCopy(*source);
}

LevelParams* LevelsManager::MakeCopy(const LevelParams& param) {
    GameObject* copy = GetGameObject().GetScene().CreateGameObject(param.Name() + " (copy)");
    LevelParams* params = copy->AddComponent<LevelParams>();
    static_cast<LevelParamsValues&>(*params) = param;
    return params;
}

LevelBackType LevelsManager::RandomBackType() {
    return static_cast<LevelBackType>(Random::Range(EnumValue(LevelBackType::Ice), EnumValue(LevelBackType::DryHills) + 1));
}

LevelBackType LevelsManager::GetCurrentBackType() {
    // A game draws a theme at its first level whether or not one is stored, so the
    // levels are built from the same random numbers after it: a seeded game plays alike
    // on a fresh installation and on one that keeps a theme already (the second game of
    // a process or of a data folder).
    LevelBackType drawn = firstThemeDrawn ? LevelBackType::NoBack : RandomBackType();
    firstThemeDrawn = true;
    if (DebugBackType != LevelBackType::NoBack) return DebugBackType;
    const LevelBackType stored = PlayerData::CurrentBackType();
    if (stored != LevelBackType::NoBack) return stored;
    if (drawn == LevelBackType::NoBack) drawn = RandomBackType();
    PlayerData::SetCurrentBackType(drawn);
    return drawn;
}

void LevelsManager::SwitchCurrentBackType() { PlayerData::SetCurrentBackType(RandomBackType()); }
