#pragma once

#include <map>
#include <string>
#include <string_view>

#include "foundation/LevelBackType.hpp"
#include "platform/input/KeyCode.hpp"

// What the game remembers between runs, one property per value. Every read and write
// goes straight to the preferences store (Prefs::Store()); nothing is cached.
// Booleans are stored as 1 and 0 and read true only when the stored value is exactly 1.
//
// The store is outside input (another version, a hand-edited file): every number is
// range-checked on read, and a value outside its range reads as the default with a
// warning; the stored value is left as it is.
class PlayerData {
public:
    // The highest level number: far beyond any real player, and low enough that the
    // next level's number never overflows.
    static constexpr int MaxLevelNumber = 1000000000;

    // 1 when absent or outside 1..MaxLevelNumber; levels count from 1.
    static int CurrentLevelNumber();
    // A number outside 1..MaxLevelNumber is refused with an error; the store keeps the
    // one it has.
    static void SetCurrentLevelNumber(int value);
    // NoBack when absent (no theme chosen yet).
    static LevelBackType CurrentBackType();
    static void SetCurrentBackType(LevelBackType value);
    static bool TutorialShowed();
    static void SetTutorialShowed(bool value);
    static bool LevelStartRegistered();
    static void SetLevelStartRegistered(bool value);
    // 0 when absent or negative.
    static int HighScore();
    static void SetHighScore(int value);
    // The best score made at a game speed (GameSpeed::Choices): HighScore at the normal
    // speed, a key of its own at each slower one. 0 for a speed that is no choice.
    static int HighScoreAtSpeed(int percent);
    static void SetHighScoreAtSpeed(int percent, int value);
    // The stored user id, else the DeviceId; reading never stores "UserId".
    static std::string UserId();
    static void SetUserId(const std::string& value);
    // Created (a lower-case version-4 UUID) and stored on first read.
    static std::string DeviceId();
    static bool SoundEnabled();
    static void SetSoundEnabled(bool value);
    static bool MusicEnabled();
    static void SetMusicEnabled(bool value);
    static bool NotificationsEnabled();
    static void SetNotificationsEnabled(bool value);
    static bool RegisteredForNotifications();
    static void SetRegisteredForNotifications(bool value);
    // Stored under "FirstLaunch".
    static bool FirstLaunchRegistered();
    static void SetFirstLaunchRegistered(bool value);
    static bool PrivacyPolicyPopupShown();
    static void SetPrivacyPolicyPopupShown(bool value);
    // Comfort switches (ComfortSettings combines them with the run's flags). A stored
    // value other than 0 or 1 is reported once per read and reads as the default; it is
    // left in the store.
    // The screen flashes when a card costs a life; true when absent.
    static bool ScreenFlashEnabled();
    static void SetScreenFlashEnabled(bool value);
    // The camera shakes on hits; true when absent.
    static bool CameraShakeEnabled();
    static void SetCameraShakeEnabled(bool value);
    // No shake, no flash, no motion blur, gentler popups; false when absent.
    static bool ReducedMotion();
    static void SetReducedMotion(bool value);
    // The game speed in percent, one of GameSpeed::Choices; 100 when absent. Another
    // stored number is reported and reads 100; setting one is refused with an error.
    static int GameSpeedPercent();
    static void SetGameSpeedPercent(int percent);
    // The colour-blind palette: items with bolder outlines and marks; false when absent.
    static bool ColourBlindPalette();
    static void SetColourBlindPalette(bool value);

    // The settings popup's values.
    static constexpr int MaxVolume = 100;
    // Effects and music volume, 0 (silent) to MaxVolume (the mix as made); MaxVolume when
    // absent or outside that range.
    static int SoundVolume();
    static void SetSoundVolume(int value);
    static int MusicVolume();
    static void SetMusicVolume(int value);
    // The chosen language's code; empty when absent (the system's language is used).
    static std::string Language();
    static void SetLanguage(const std::string& code);
    // A tap on a half starts steering that way and the next tap changes or stops it,
    // instead of steering while a finger is held; false when absent.
    static bool TapToSteer();
    static void SetTapToSteer(bool value);
    // The key stored under a binding's key name (KeyBindings knows which are which and
    // checks conflicts); `defaultKey` when absent, or when the stored number is no key
    // the player may bind (a warning; the stored value is left as it is).
    static KeyCode BoundKey(const char* key, KeyCode defaultKey);
    static void SetBoundKey(const char* key, KeyCode value);

    // A value a command-line flag sets for this run only, without storing it: reads of the
    // key give it until the player changes that setting (which stores the new value and
    // ends the override). Integers and switches (1/0) only.
    static void OverrideForRun(const char* key, int value);
    static void ClearRunOverrides() { RunOverrides().clear(); }

private:
    static int ReadInt(const char* key, int defaultValue);
    static void WriteInt(const char* key, int value);
    static bool GetBool(const char* key, bool defaultValue);
    static int GetIntIn(const char* key, int defaultValue, int min, int max, const char* meaning,
                        const char* defaultName);
    static void SetBool(const char* key, bool value);
    static bool GetCheckedBool(const char* key, bool defaultValue);
    // The key of the best score at a game speed; nullptr for no choice.
    static const char* HighScoreKey(int percent);

    using Overrides = std::map<std::string, int, std::less<>>;
    static Overrides& RunOverrides();
};
