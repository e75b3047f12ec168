/*
 * Gives typed access to the player's stored settings and progress. Reads through ReadInt see this
 * run's override before the stored value, and WriteInt drops that override so that a new choice
 * takes effect at once. GetIntIn adds a range check on top and falls back to the default with a
 * warning, while GetBool does without the check. Some values, such as the game speed, are read
 * straight from the store and take no override. Nothing is cached, so a getter reads afresh on
 * each call.
 */
#include "foundation/PlayerData.hpp"

#include <limits>

#include "foundation/GameSpeed.hpp"
#include "foundation/PlayerPrefsKeys.hpp"
#include "platform/core/AppContext.hpp"
#include "platform/core/Log.hpp"
#include "platform/store/Prefs.hpp"
#include "platform/services/Uuid.hpp"

// The override wins even when the store holds a value; `defaultValue` serves only when neither has
// the key.
int PlayerData::ReadInt(const char* key, int defaultValue) {
    if (const Overrides& runOverrides = RunOverrides(); !runOverrides.empty()) {
        if (const auto found = runOverrides.find(std::string_view(key)); found != runOverrides.end()) return found->second;
    }
    return Prefs::Store().GetInt(key, defaultValue);
}

// The override has to go because ReadInt prefers it: if the sound is overridden to 0 for this run
// and the player switches it on, the 1 would be stored but reads would still give 0.
void PlayerData::WriteInt(const char* key, int value) {
    if (Overrides& runOverrides = RunOverrides(); !runOverrides.empty()) {
        if (const auto found = runOverrides.find(std::string_view(key)); found != runOverrides.end()) {
            runOverrides.erase(found);
        }
    }
    Prefs::Store().SetInt(key, value);
}

// The map lives in the current AppContext, so it lasts as long as that context and is never
// written to the store. The local struct gives it a type of its own to be found by.
PlayerData::Overrides& PlayerData::RunOverrides() {
    struct RunValues {
        Overrides overrides;
    };
    return AppContext::Current().Get<RunValues>().overrides;
}

void PlayerData::OverrideForRun(const char* key, int value) { RunOverrides()[key] = value; }

// Only 1 is true: a stored 2 reads as false without a warning, even where the default is true.
// GetCheckedBool gives the default in that case.
bool PlayerData::GetBool(const char* key, bool defaultValue) { return ReadInt(key, defaultValue ? 1 : 0) == 1; }

void PlayerData::SetBool(const char* key, bool value) { WriteInt(key, value ? 1 : 0); }

// Both bounds are included, and an override is checked like a stored value. A value out of range
// is left in the store, so the warning comes again on each read until something writes the key.
// `defaultValue` should lie within the bounds itself, or a missing key would warn too; `meaning`
// and `defaultName` only word the message.
int PlayerData::GetIntIn(const char* key, int defaultValue, int min, int max, const char* meaning,
                         const char* defaultName) {
    const int stored = ReadInt(key, defaultValue);
    if (stored >= min && stored <= max) return stored;
    Log::Warning("stored key '" + std::string(key) + "' holds " + std::to_string(stored) + ", which is no " + meaning +
                 "; reading " + defaultName);
    return defaultValue;
}

int PlayerData::CurrentLevelNumber() {
    return GetIntIn(PlayerPrefsKeys::CurrentLevelNumber, 1, 1, MaxLevelNumber, "level number", "1");
}
void PlayerData::SetCurrentLevelNumber(int value) {
    // Refused rather than clamped: a wrong number would otherwise move the player to a level they
    // had not reached.
    if (value < 1 || value > MaxLevelNumber) {
        Log::Error("level number " + std::to_string(value) + " is outside 1.." + std::to_string(MaxLevelNumber) +
                   "; the stored level stays as it is");
        return;
    }
    Prefs::Store().SetInt(PlayerPrefsKeys::CurrentLevelNumber, value);
}

bool PlayerData::GetCheckedBool(const char* key, bool defaultValue) {
    return GetIntIn(key, defaultValue ? 1 : 0, 0, 1, "switch value (0 or 1)", defaultValue ? "1" : "0") == 1;
}

LevelBackType PlayerData::CurrentBackType() {
    // A number that names no theme must not become one.
    constexpr int none = static_cast<int>(LevelBackType::NoBack);
    // NoBack is the lowest value and DryHills the highest, so a theme added after DryHills needs
    // this upper bound moved, or it would read as NoBack. The theme is stored as its number, so
    // renumbering the enum changes what existing data means.
    return static_cast<LevelBackType>(GetIntIn(PlayerPrefsKeys::CurrentBackType, none, none,
                                               static_cast<int>(LevelBackType::DryHills), "backdrop theme", "NoBack"));
}
void PlayerData::SetCurrentBackType(LevelBackType value) {
    Prefs::Store().SetInt(PlayerPrefsKeys::CurrentBackType, static_cast<int>(value));
}

bool PlayerData::TutorialShowed() { return GetBool(PlayerPrefsKeys::TutorialShowed, false); }
void PlayerData::SetTutorialShowed(bool value) { SetBool(PlayerPrefsKeys::TutorialShowed, value); }

bool PlayerData::LevelStartRegistered() { return GetBool(PlayerPrefsKeys::LevelStartRegistered, false); }
void PlayerData::SetLevelStartRegistered(bool value) { SetBool(PlayerPrefsKeys::LevelStartRegistered, value); }

int PlayerData::HighScore() {
    return GetIntIn(PlayerPrefsKeys::HighScore, 0, 0, std::numeric_limits<int>::max(), "score", "0");
}
void PlayerData::SetHighScore(int value) { Prefs::Store().SetInt(PlayerPrefsKeys::HighScore, value); }

// The normal speed uses the plain HighScore key, so HighScoreAtSpeed(100) and HighScore read the
// same value. A speed added to GameSpeed::Choices needs a case here; without one it gets nullptr
// and its scores are not stored.
const char* PlayerData::HighScoreKey(int percent) {
    switch (percent) {
    case 100: return PlayerPrefsKeys::HighScore;
    case 85: return PlayerPrefsKeys::HighScore85;
    case 70: return PlayerPrefsKeys::HighScore70;
    default: return nullptr;
    }
}

// A speed without a key reads as 0 silently; only the setter logs it.
int PlayerData::HighScoreAtSpeed(int percent) {
    const char* key = HighScoreKey(percent);
    return key ? GetIntIn(key, 0, 0, std::numeric_limits<int>::max(), "score", "0") : 0;
}

void PlayerData::SetHighScoreAtSpeed(int percent, int value) {
    const char* key = HighScoreKey(percent);
    if (!key) {
        Log::Error("game speed " + std::to_string(percent) + " % is no choice; its high score is not stored");
        return;
    }
    Prefs::Store().SetInt(key, value);
}

std::string PlayerData::UserId() {
    auto& store = Prefs::Store();
    if (store.HasKey(PlayerPrefsKeys::UserIdKey)) return store.GetString(PlayerPrefsKeys::UserIdKey);
    // The device's id stands in until a user id is set. It is not stored as the user id, so a
    // later SetUserId simply takes over.
    return DeviceId();
}
void PlayerData::SetUserId(const std::string& value) { Prefs::Store().SetString(PlayerPrefsKeys::UserIdKey, value); }

std::string PlayerData::DeviceId() {
    auto& store = Prefs::Store();
    // Made on the first request and stored before it is returned, so later calls give the same id
    // for as long as the store keeps it.
    if (!store.HasKey(PlayerPrefsKeys::DeviceIdKey)) store.SetString(PlayerPrefsKeys::DeviceIdKey, Uuid::NewV4());
    return store.GetString(PlayerPrefsKeys::DeviceIdKey);
}

bool PlayerData::SoundEnabled() { return GetBool(PlayerPrefsKeys::SoundEnabled, true); }
void PlayerData::SetSoundEnabled(bool value) { SetBool(PlayerPrefsKeys::SoundEnabled, value); }

bool PlayerData::MusicEnabled() { return GetBool(PlayerPrefsKeys::MusicEnabled, true); }
void PlayerData::SetMusicEnabled(bool value) { SetBool(PlayerPrefsKeys::MusicEnabled, value); }

bool PlayerData::NotificationsEnabled() { return GetBool(PlayerPrefsKeys::NotificationsEnabled, true); }
void PlayerData::SetNotificationsEnabled(bool value) { SetBool(PlayerPrefsKeys::NotificationsEnabled, value); }

bool PlayerData::RegisteredForNotifications() { return GetBool(PlayerPrefsKeys::RegisteredForNotifications, false); }
void PlayerData::SetRegisteredForNotifications(bool value) {
    SetBool(PlayerPrefsKeys::RegisteredForNotifications, value);
}

bool PlayerData::FirstLaunchRegistered() { return GetBool(PlayerPrefsKeys::FirstLaunch, false); }
void PlayerData::SetFirstLaunchRegistered(bool value) { SetBool(PlayerPrefsKeys::FirstLaunch, value); }

bool PlayerData::PrivacyPolicyPopupShown() { return GetBool(PlayerPrefsKeys::PrivacyPolicyPopupShown, false); }
void PlayerData::SetPrivacyPolicyPopupShown(bool value) { SetBool(PlayerPrefsKeys::PrivacyPolicyPopupShown, value); }

bool PlayerData::ScreenFlashEnabled() { return GetCheckedBool(PlayerPrefsKeys::ScreenFlash, true); }
void PlayerData::SetScreenFlashEnabled(bool value) { SetBool(PlayerPrefsKeys::ScreenFlash, value); }

bool PlayerData::CameraShakeEnabled() { return GetCheckedBool(PlayerPrefsKeys::CameraShake, true); }
void PlayerData::SetCameraShakeEnabled(bool value) { SetBool(PlayerPrefsKeys::CameraShake, value); }

bool PlayerData::ReducedMotion() { return GetCheckedBool(PlayerPrefsKeys::ReducedMotion, false); }
void PlayerData::SetReducedMotion(bool value) { SetBool(PlayerPrefsKeys::ReducedMotion, value); }

// Checked against the list of choices and not with GetIntIn, because the choices are no range: 90
// lies between 70 and 100 but reads as 100. The run's own speed is not seen here;
// GameSpeed::Percent puts it in front.
int PlayerData::GameSpeedPercent() {
    const int stored = Prefs::Store().GetInt(PlayerPrefsKeys::GameSpeed, GameSpeed::Normal);
    if (GameSpeed::IsChoice(stored)) return stored;
    Log::Warning("stored key '" + std::string(PlayerPrefsKeys::GameSpeed) + "' holds " + std::to_string(stored) +
                 ", which is no game speed (100, 85 or 70); reading 100");
    return GameSpeed::Normal;
}

void PlayerData::SetGameSpeedPercent(int percent) {
    if (!GameSpeed::IsChoice(percent)) {
        Log::Error("game speed " + std::to_string(percent) + " % is no choice (100, 85 or 70); the stored speed stays");
        return;
    }
    Prefs::Store().SetInt(PlayerPrefsKeys::GameSpeed, percent);
}
bool PlayerData::ColourBlindPalette() { return GetCheckedBool(PlayerPrefsKeys::ColourBlind, false); }
void PlayerData::SetColourBlindPalette(bool value) { SetBool(PlayerPrefsKeys::ColourBlind, value); }

int PlayerData::SoundVolume() {
    // The texts spell out the 100, so they must follow MaxVolume if it changes.
    return GetIntIn(PlayerPrefsKeys::SoundVolume, MaxVolume, 0, MaxVolume, "volume (0 to 100)", "100");
}
int PlayerData::MusicVolume() {
    return GetIntIn(PlayerPrefsKeys::MusicVolume, MaxVolume, 0, MaxVolume, "volume (0 to 100)", "100");
}

namespace {

// A volume outside 0..MaxVolume is a caller's slip: it is clamped rather than stored.
int ClampedVolume(int value) { return value < 0 ? 0 : (value > PlayerData::MaxVolume ? PlayerData::MaxVolume : value); }

} // namespace

// A call with -5 stores 0, and one above the maximum stores MaxVolume, so the getter's range check
// accepts what is written here.
void PlayerData::SetSoundVolume(int value) { WriteInt(PlayerPrefsKeys::SoundVolume, ClampedVolume(value)); }
void PlayerData::SetMusicVolume(int value) { WriteInt(PlayerPrefsKeys::MusicVolume, ClampedVolume(value)); }

std::string PlayerData::Language() { return Prefs::Store().GetString(PlayerPrefsKeys::Language); }
void PlayerData::SetLanguage(const std::string& code) { Prefs::Store().SetString(PlayerPrefsKeys::Language, code); }

bool PlayerData::TapToSteer() { return GetCheckedBool(PlayerPrefsKeys::TapToSteer, false); }
void PlayerData::SetTapToSteer(bool value) { SetBool(PlayerPrefsKeys::TapToSteer, value); }

// The range leaves out None and Count, which are no keys to bind. Reserved keys such as Escape
// still pass; KeyBindings::Key replaces those with the action's default.
KeyCode PlayerData::BoundKey(const char* key, KeyCode defaultKey) {
    constexpr int first = static_cast<int>(KeyCode::None) + 1;
    constexpr int last = static_cast<int>(KeyCode::Count) - 1;
    // Key names are literals, so the view's data ends in a terminator.
    return static_cast<KeyCode>(
        GetIntIn(key, static_cast<int>(defaultKey), first, last, "key", KeyName(defaultKey).data()));
}
// Stores the key unchecked: KeyBindings::Bind tests for reserved and taken keys before it calls
// this. The enum's number is what is stored, so reordering KeyCode would change existing bindings.
void PlayerData::SetBoundKey(const char* key, KeyCode value) { WriteInt(key, static_cast<int>(value)); }
