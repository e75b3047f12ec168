/*
 * Lays the parsed command-line options over the player's stored values as run overrides. Overrides
 * of an earlier call are cleared first, then volumes, switches and keys are set, and the stored
 * language is loaded last. A bad key ends the work with a message in error, so the language step
 * is reached only when all keys are accepted.
 */
#include "services/SettingsFlags.hpp"

#include "foundation/KeyBindings.hpp"
#include "foundation/PlayerData.hpp"
#include "foundation/PlayerPrefsKeys.hpp"
#include "platform/app/AppOptions.hpp"
#include "platform/core/Assets.hpp"
#include "platform/services/Localization.hpp"

namespace {

std::string ActionList() {
    std::string list;
    for (KeyAction action : KeyBindings::Actions) list += (list.empty() ? "" : ", ") + std::string(KeyBindings::Name(action));
    return list;
}

// Sets all the keys first and looks for clashes afterwards, so that two actions can swap keys.
// With A on X and B on Y, asking for A=Y and B=X passes, while a check after the first pair would
// find both on Y.
bool ApplyKeys(const AppOptions& options, std::string& error) {
    for (const auto& [name, key] : options.keys) {
        const std::optional<KeyAction> action = KeyBindings::FromName(name);
        const std::string flag = "rosefall: --key " + name + "=" + std::string(KeyName(key)) + ": ";
        if (!action) {
            error = flag + "'" + name + "' is no action; actions: " + ActionList();
            return false;
        }
        if (KeyBindings::IsReserved(key)) {
            error = flag + "the game keeps " + std::string(KeyName(key)) + " for itself";
            return false;
        }
        PlayerData::OverrideForRun(KeyBindings::StoreKey(*action), static_cast<int>(key));
    }
    for (KeyAction a : KeyBindings::Actions) {
        for (KeyAction b : KeyBindings::Actions) {
            // a < b visits each pair once and keeps an action from clashing with itself.
            if (a < b && KeyBindings::Key(a) == KeyBindings::Key(b)) {
                error = "rosefall: --key: " + std::string(KeyName(KeyBindings::Key(a))) + " would be both " +
                        std::string(KeyBindings::Name(a)) + " and " + std::string(KeyBindings::Name(b));
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool SettingsFlags::Apply(const AppOptions& options, std::string& error) {
    PlayerData::ClearRunOverrides();
    // A volume of 0 is a real choice and overrides; a negative one leaves the stored volume in
    // force.
    if (options.soundVolume >= 0) PlayerData::OverrideForRun(PlayerPrefsKeys::SoundVolume, options.soundVolume);
    if (options.musicVolume >= 0) PlayerData::OverrideForRun(PlayerPrefsKeys::MusicVolume, options.musicVolume);
    if (options.noSound) PlayerData::OverrideForRun(PlayerPrefsKeys::SoundEnabled, 0);
    if (options.noMusic) PlayerData::OverrideForRun(PlayerPrefsKeys::MusicEnabled, 0);
    if (options.tapToSteer) PlayerData::OverrideForRun(PlayerPrefsKeys::TapToSteer, 1);
    if (!ApplyKeys(options, error)) return false;
    const std::string stored = PlayerData::Language();
    if (options.lang.empty() && !stored.empty()) Localization::Load(Assets::Path("locale"), stored);
    return true;
}
