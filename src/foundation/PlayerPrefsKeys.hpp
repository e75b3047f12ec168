#pragma once

// The names of the keys the game keeps in the preferences store.
class PlayerPrefsKeys {
public:
    static constexpr const char* CurrentLevelNumber = "CurrentLevelNumber";
    static constexpr const char* CurrentBackType = "CurrentBackType";
    static constexpr const char* TutorialShowed = "TutorialShowed";
    static constexpr const char* LevelStartRegistered = "LevelStartRegistered";
    static constexpr const char* HighScore = "HighScore";
    static constexpr const char* UserIdKey = "UserId";
    static constexpr const char* DeviceIdKey = "DeviceId";
    static constexpr const char* SoundEnabled = "SoundEnabled";
    static constexpr const char* MusicEnabled = "MusicEnabled";
    static constexpr const char* NotificationsEnabled = "NotificationsEnabled";
    static constexpr const char* RegisteredForNotifications = "RegisteredForNotifications";
    // The key of PlayerData::FirstLaunchRegistered.
    static constexpr const char* FirstLaunch = "FirstLaunch";
    static constexpr const char* PrivacyPolicyPopupShown = "PrivacyPolicyPopupShown";
    // The comfort switches. Kept short: a key of up to 15 characters is looked up
    // without a heap allocation, and these are read during play.
    static constexpr const char* ScreenFlash = "ScreenFlash";
    static constexpr const char* CameraShake = "CameraShake";
    static constexpr const char* ReducedMotion = "ReducedMotion";
    // The game speed in percent (100, 85 or 70), and the best scores made below the
    // normal speed, each kept apart from HighScore.
    static constexpr const char* GameSpeed = "GameSpeed";
    static constexpr const char* HighScore85 = "HighScore85";
    static constexpr const char* HighScore70 = "HighScore70";
    // Each level's plays, wins, roses and best scores (LevelStatistics), and a stored
    // text that was no table of levels, kept aside.
    static constexpr const char* LevelStats = "LevelStats";
    static constexpr const char* LevelStatsBad = "LevelStatsBad";
    static constexpr const char* ColourBlind = "ColourBlind";
    // The settings popup's values, also short for the same reason.
    static constexpr const char* SoundVolume = "SoundVolume";
    static constexpr const char* MusicVolume = "MusicVolume";
    static constexpr const char* Language = "Language";
    static constexpr const char* TapToSteer = "TapToSteer";
    static constexpr const char* KeySteerLeft = "KeySteerLeft";
    static constexpr const char* KeySteerRight = "KeySteerRight";
    static constexpr const char* KeyCombo = "KeyCombo";
    static constexpr const char* KeyPause = "KeyPause";
    // The consent answer, read and written by the start-up scenes directly.
    static constexpr const char* result_gdpr = "result_gdpr";
    static constexpr const char* result_gdpr_sdk = "result_gdpr_sdk";
};
