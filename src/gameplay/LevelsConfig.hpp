#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/GameEnums.hpp"
#include "gameplay/LevelParams.hpp"

// The contents of assets/data/levels.json: the default set, the special sets (each
// starting from the default set's values, so an entry only names what differs) and
// the two development overrides.
struct LevelsConfig {
    LevelParamsValues defaultSet;
    std::vector<LevelParamsValues> specialSets;
    std::optional<LevelParamsValues> debugParams;
    LevelBackType debugBackType = LevelBackType::NoBack;

    // Throws DataError naming the file, the entry, the field and the problem.
    static LevelsConfig Load(const std::string& path);
};
