/*
 * Builds the level sets by layering: the default set is read first, and each special or debug set
 * starts as a copy of it before its own entry is read over that.
 */
#include "gameplay/LevelsConfig.hpp"

#include "foundation/PlayerData.hpp"
#include "platform/core/DataObject.hpp"

LevelsConfig LevelsConfig::Load(const std::string& path) {
    const nlohmann::json json = DataObject::LoadFile(path);
    DataObject root(json, path, "levels file");
    LevelsConfig config;

    DataObject defaults = root.Object("default");
    defaults.SetEntry("default set");
    config.defaultSet.Read(defaults);

    for (DataObject& entry : root.ObjectList("special")) {
        LevelParamsValues set = config.defaultSet;
        // Clears the number copied from the default set, so an entry that names none keeps 0 and
        // fails the check below.
        set.LevelNumber = 0;
        // Extends the label before Read, so that its errors name the level too.
        entry.SetEntry(entry.Entry() + " (level " +
                       std::to_string(entry.Int("LevelNumber", 0, {0, PlayerData::MaxLevelNumber})) + ")");
        set.Read(entry);
        if (set.LevelNumber < 1) entry.Fail("LevelNumber", "must be a level number from 1 up");
        config.specialSets.push_back(set);
    }

    // An explicit null counts as absent and leaves debugParams empty.
    if (root.Has("debugParams") && !root.Raw("debugParams").is_null()) {
        DataObject debug = root.Object("debugParams");
        LevelParamsValues set = config.defaultSet;
        set.Read(debug);
        config.debugParams = set;
    }

    const std::string back = root.String("debugBackType", "NoBack");
    const auto parsed = ParseEnum<LevelBackType>(back);
    if (!parsed) root.Fail("debugBackType", "must be one of NoBack, Ice, Grass, Rocks, Dungeon, DryHills; got '" + back + "'");
    config.debugBackType = *parsed;
    root.Finish();
    return config;
}
