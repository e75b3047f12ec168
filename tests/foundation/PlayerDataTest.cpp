/*
 * Checks the player's saved progress and settings: the default read when nothing is stored, the
 * key and form in which a value is saved, and the treatment of values out of range. Tests write
 * through PlayerData and read the raw entry through Store(), or the other way round, so that each
 * direction is pinned by itself. The restart tests install a SQLite store on a temporary folder,
 * remove it and install a second one on the same path. Overrides for a single run sit in front of
 * the stored value without being saved.
 */
#include <climits>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/PlayerData.hpp"
#include "foundation/PlayerPrefsKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/store/MemoryPrefsStore.hpp"
#include "platform/store/Prefs.hpp"
#include "platform/store/SqlitePrefsStore.hpp"
#include "support/TempDir.hpp"
#include "support/OwnApp.hpp"

class PlayerDataTest : public ::testing::Test {
protected:
    // Members are built in this order, so log starts catching only after the app is set up, and
    // messages from that set-up do not disturb a test that counts entries.
    OwnApp app;
    PrefsStore& Store() { return Prefs::Store(); }
    LogCapture log;
};

TEST_F(PlayerDataTest, AFreshInstallationReadsTheDefaults) {
    // One table for getters of different types: each lambda turns its bool, enum or int into an
    // int. The braces in int{...} accept a bool but would reject a narrowing conversion.
    const struct {
        const char* name;
        std::function<int()> read;
        int expected;
    } defaults[] = {
        {"CurrentLevelNumber", [] { return PlayerData::CurrentLevelNumber(); }, 1},
        {"CurrentBackType", [] { return static_cast<int>(PlayerData::CurrentBackType()); }, -1},
        {"HighScore", [] { return PlayerData::HighScore(); }, 0},
        {"TutorialShowed", [] { return int{PlayerData::TutorialShowed()}; }, 0},
        {"LevelStartRegistered", [] { return int{PlayerData::LevelStartRegistered()}; }, 0},
        {"SoundEnabled", [] { return int{PlayerData::SoundEnabled()}; }, 1},
        {"MusicEnabled", [] { return int{PlayerData::MusicEnabled()}; }, 1},
        {"NotificationsEnabled", [] { return int{PlayerData::NotificationsEnabled()}; }, 1},
        {"RegisteredForNotifications", [] { return int{PlayerData::RegisteredForNotifications()}; }, 0},
        {"FirstLaunchRegistered", [] { return int{PlayerData::FirstLaunchRegistered()}; }, 0},
        {"PrivacyPolicyPopupShown", [] { return int{PlayerData::PrivacyPolicyPopupShown()}; }, 0},
        {"result_gdpr", [] { return Prefs::Store().GetInt(PlayerPrefsKeys::result_gdpr); }, 0},
    };
    for (const auto& d : defaults) EXPECT_EQ(d.read(), d.expected) << d.name;
    // Reading defaults stores nothing.
    EXPECT_EQ(static_cast<MemoryPrefsStore&>(Store()).Size(), 0u);
}

// The key is listed apart from the accessors because the two names can differ:
// FirstLaunchRegistered is stored under "FirstLaunch".
struct BooleanProperty {
    const char* key;
    std::function<bool()> get;
    std::function<void(bool)> set;
};

// The table is built on the first call and then shared, so it does not depend on the order in
// which globals are initialised.
const std::vector<BooleanProperty>& Booleans() {
    static const std::vector<BooleanProperty> all = {
        {"TutorialShowed", PlayerData::TutorialShowed, PlayerData::SetTutorialShowed},
        {"LevelStartRegistered", PlayerData::LevelStartRegistered, PlayerData::SetLevelStartRegistered},
        {"SoundEnabled", PlayerData::SoundEnabled, PlayerData::SetSoundEnabled},
        {"MusicEnabled", PlayerData::MusicEnabled, PlayerData::SetMusicEnabled},
        {"NotificationsEnabled", PlayerData::NotificationsEnabled, PlayerData::SetNotificationsEnabled},
        {"RegisteredForNotifications", PlayerData::RegisteredForNotifications,
         PlayerData::SetRegisteredForNotifications},
        {"FirstLaunch", PlayerData::FirstLaunchRegistered, PlayerData::SetFirstLaunchRegistered},
        {"PrivacyPolicyPopupShown", PlayerData::PrivacyPolicyPopupShown, PlayerData::SetPrivacyPolicyPopupShown},
    };
    return all;
}

TEST_F(PlayerDataTest, BooleansAreOneAndZeroUnderTheirKeysAndOnlyOneReadsTrue) {
    for (const auto& b : Booleans()) {
        SCOPED_TRACE(b.key);
        b.set(true);
        // The fallback -7 is a value no boolean setter writes, so a missing key shows up as -7 and
        // cannot pass for a stored 0 or 1.
        EXPECT_EQ(Store().GetInt(b.key, -7), 1);
        EXPECT_TRUE(b.get());
        b.set(false);
        EXPECT_EQ(Store().GetInt(b.key, -7), 0);
        EXPECT_FALSE(b.get());
        // Only exactly 1 reads as true. A getter that tested for non-zero would return true for
        // both of these.
        for (int other : {2, -1}) {
            Store().SetInt(b.key, other);
            EXPECT_FALSE(b.get()) << other;
        }
        // Setting the value again after a stray number must replace it with a clean 1.
        b.set(true);
        EXPECT_EQ(Store().GetInt(b.key), 1);
    }
}

TEST_F(PlayerDataTest, NumbersAndTheThemeAreStoredUnderTheirKeys) {
    PlayerData::SetCurrentLevelNumber(12);
    PlayerData::SetHighScore(3400);
    PlayerData::SetCurrentBackType(LevelBackType::Dungeon);
    EXPECT_EQ(Store().GetInt("CurrentLevelNumber"), 12);
    EXPECT_EQ(Store().GetInt("HighScore"), 3400);
    // The literal 3 pins the number behind Dungeon: saved games hold the number, so renumbering
    // the enum would change the theme they mean.
    EXPECT_EQ(Store().GetInt("CurrentBackType"), 3);
    EXPECT_EQ(PlayerData::CurrentLevelNumber(), 12);
    EXPECT_EQ(PlayerData::HighScore(), 3400);
    EXPECT_EQ(PlayerData::CurrentBackType(), LevelBackType::Dungeon);
}

// Stored numbers are outside input: each of these reads as the default with one
// warning, and the stored value is left for the player to recover.
struct StoredValue {
    const char* name;
    const char* key;
    int stored;
    std::function<int()> read;
    int expected;
    const char* warning;
};

// One test body serves all rows; the fixture supplies the store and the log, and the interface
// supplies the row.
class OutOfRangeStoredValue : public PlayerDataTest, public ::testing::WithParamInterface<StoredValue> {};

TEST_P(OutOfRangeStoredValue, ReadsTheDefaultWithAWarning) {
    const StoredValue& c = GetParam();
    // Writes the raw entry, because the setters have checks of their own and could keep such a
    // value from ever being stored.
    Store().SetInt(c.key, c.stored);
    EXPECT_EQ(c.read(), c.expected);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << (log.Entries().empty() ? "" : log.Entries()[0].text);
    EXPECT_EQ(Store().GetInt(c.key), c.stored) << "the stored value is kept";
}

// These wrappers give every getter the same int() shape for the table, turning enums into numbers
// and filling in the arguments of those that need some.
int Level() { return PlayerData::CurrentLevelNumber(); }
int Theme() { return static_cast<int>(PlayerData::CurrentBackType()); }
int Best() { return PlayerData::HighScore(); }
int Speed() { return PlayerData::GameSpeedPercent(); }
int BestAt70() { return PlayerData::HighScoreAtSpeed(70); }
int EffectsVolume() { return PlayerData::SoundVolume(); }
int MusicLoudness() { return PlayerData::MusicVolume(); }
// BoundKey has no default of its own: the caller passes the one to fall back on, here Space, and
// the warning names it.
int ComboKey() { return static_cast<int>(PlayerData::BoundKey("KeyCombo", KeyCode::Space)); }

// Reading replaces a bad value with the default and does not move it to the nearest good one: a
// MusicVolume of -1 reads 100 and not 0, and a GameSpeed of 90 reads 100 although 85 is closer.
// INT_MAX is refused as a level because the range ends below it, which leaves room to add 1
// without overflow.
INSTANTIATE_TEST_SUITE_P(
    Store, OutOfRangeStoredValue,
    ::testing::Values(
        StoredValue{"ThemeBeyondTheLast", "CurrentBackType", 17, Theme, -1,
                    "stored key 'CurrentBackType' holds 17, which is no backdrop theme; reading NoBack"},
        StoredValue{"ThemeBelowNone", "CurrentBackType", -2, Theme, -1,
                    "stored key 'CurrentBackType' holds -2, which is no backdrop theme; reading NoBack"},
        StoredValue{"LevelAtTheTopOfTheRange", "CurrentLevelNumber", INT_MAX, Level, 1,
                    "stored key 'CurrentLevelNumber' holds 2147483647, which is no level number; reading 1"},
        StoredValue{"LevelZero", "CurrentLevelNumber", 0, Level, 1,
                    "stored key 'CurrentLevelNumber' holds 0, which is no level number; reading 1"},
        StoredValue{"LevelNegative", "CurrentLevelNumber", -5, Level, 1,
                    "stored key 'CurrentLevelNumber' holds -5, which is no level number; reading 1"},
        StoredValue{"NegativeHighScore", "HighScore", -40, Best, 0,
                    "stored key 'HighScore' holds -40, which is no score; reading 0"},
        StoredValue{"NegativeSlowHighScore", "HighScore70", -1, BestAt70, 0,
                    "stored key 'HighScore70' holds -1, which is no score; reading 0"},
        StoredValue{"SpeedBetweenTheChoices", "GameSpeed", 90, Speed, 100,
                    "stored key 'GameSpeed' holds 90, which is no game speed (100, 85 or 70); reading 100"},
        StoredValue{"SpeedZero", "GameSpeed", 0, Speed, 100,
                    "stored key 'GameSpeed' holds 0, which is no game speed (100, 85 or 70); reading 100"},
        StoredValue{"EffectsVolumeAboveFull", "SoundVolume", 101, EffectsVolume, 100,
                    "stored key 'SoundVolume' holds 101, which is no volume (0 to 100); reading 100"},
        StoredValue{"MusicVolumeNegative", "MusicVolume", -1, MusicLoudness, 100,
                    "stored key 'MusicVolume' holds -1, which is no volume (0 to 100); reading 100"},
        StoredValue{"KeyBeyondTheLast", "KeyCombo", 9999, ComboKey, static_cast<int>(KeyCode::Space),
                    "stored key 'KeyCombo' holds 9999, which is no key; reading Space"},
        StoredValue{"KeyNone", "KeyCombo", 0, ComboKey, static_cast<int>(KeyCode::Space),
                    "stored key 'KeyCombo' holds 0, which is no key; reading Space"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerDataTest, TheLevelNumberStaysInItsRangeWhenAdvanced) {
    PlayerData::SetCurrentLevelNumber(PlayerData::MaxLevelNumber);
    EXPECT_EQ(PlayerData::CurrentLevelNumber(), PlayerData::MaxLevelNumber);
    // The step a game makes after the last level: one past the maximum is not stored, a single
    // error is logged and the number stays where it was.
    PlayerData::SetCurrentLevelNumber(PlayerData::CurrentLevelNumber() + 1);
    EXPECT_EQ(PlayerData::CurrentLevelNumber(), PlayerData::MaxLevelNumber) << "the last level is replayed";
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    // Zero is refused as well. Clamping it to the lowest level would have stored 1, but the old
    // number must survive.
    PlayerData::SetCurrentLevelNumber(0);
    EXPECT_EQ(Store().GetInt("CurrentLevelNumber"), PlayerData::MaxLevelNumber);
}

TEST_F(PlayerDataTest, DeviceIdIsAStoredLowerCaseVersion4Uuid) {
    EXPECT_FALSE(Store().HasKey("DeviceId"));
    const std::string id = PlayerData::DeviceId();
    // The fixed 4 opening the third group is the UUID version, and 8, 9, a or b opening the fourth
    // is the variant. With 8 + 4 + 4 + 4 + 12 digits and 4 hyphens the text is 36 characters long.
    static const std::regex V4("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    EXPECT_EQ(id.size(), 36u);
    EXPECT_TRUE(std::regex_match(id, V4)) << id;
    EXPECT_EQ(Store().GetString("DeviceId"), id);
    // The first call created the id and stored it, so this one must find it and not draw another.
    EXPECT_EQ(PlayerData::DeviceId(), id);

    // Another installation gets another id.
    Prefs::Install(std::make_unique<MemoryPrefsStore>());
    // Fails if the id were also remembered outside the store, since the new, empty store would
    // then be handed the old one.
    EXPECT_NE(PlayerData::DeviceId(), id);
}

TEST_F(PlayerDataTest, DeviceIdSurvivesARestart) {
    TempDir dir;
    Prefs::Install(std::make_unique<SqlitePrefsStore>(dir.Path()));
    const std::string id = PlayerData::DeviceId();
    Prefs::Install(nullptr);  // the first run ends before the second starts
    // A new store object on the same folder has nothing in memory from the first, so the id can
    // only come from disk.
    Prefs::Install(std::make_unique<SqlitePrefsStore>(dir.Path()));
    EXPECT_EQ(PlayerData::DeviceId(), id);
    EXPECT_EQ(PlayerData::UserId(), id);
}

TEST_F(PlayerDataTest, UserIdFallsBackToTheDeviceIdWithoutStoringIt) {
    const std::string user = PlayerData::UserId();
    EXPECT_EQ(user, PlayerData::DeviceId());
    // Only a user id that was really set is stored, so the key's absence still tells that none has
    // been.
    EXPECT_FALSE(Store().HasKey("UserId"));
    PlayerData::SetUserId("player-7");
    EXPECT_EQ(Store().GetString("UserId"), "player-7");
    EXPECT_EQ(PlayerData::UserId(), "player-7");
    // Setting a user id must leave the device id alone, although the two were equal until now.
    EXPECT_EQ(PlayerData::DeviceId(), user);
}

// whenAbsent is the answer both for a missing key and for a number that is neither 0 nor 1.
struct ComfortKeyCase {
    const char* key;
    bool (*get)();
    void (*set)(bool);
    bool whenAbsent;
};

class ComfortKeyTest : public PlayerDataTest, public ::testing::WithParamInterface<ComfortKeyCase> {};

// Unlike the booleans above, which read every number but 1 as false, these switches fall back to
// their own default. ScreenFlash, for example, is on by default: switching it off stores 0, while
// a stored 7 reads as on, with a warning that ends in "reading 1".
TEST_P(ComfortKeyTest, StoredAsOneOrZeroAndAnythingElseReadsTheDefaultWithAWarning) {
    const ComfortKeyCase c = GetParam();
    EXPECT_EQ(c.get(), c.whenAbsent);
    // Sets the opposite of the default, so that a setter which did nothing could not pass the next
    // two checks.
    c.set(!c.whenAbsent);
    EXPECT_EQ(Store().GetInt(c.key, -5), c.whenAbsent ? 0 : 1);
    EXPECT_EQ(c.get(), !c.whenAbsent);
    Store().SetInt(c.key, 7);
    EXPECT_EQ(c.get(), c.whenAbsent);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("stored key '") + c.key + "' holds 7, which is no switch value (0 or 1); reading " +
                                                         (c.whenAbsent ? "1" : "0")));
    EXPECT_EQ(Store().GetInt(c.key, 0), 7) << "the stored value is left as it is";
}

// The key doubles as the test's name, and GoogleTest wants such names unique within the suite and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, ComfortKeyTest,
    ::testing::Values(ComfortKeyCase{"ScreenFlash", PlayerData::ScreenFlashEnabled, PlayerData::SetScreenFlashEnabled, true},
                      ComfortKeyCase{"CameraShake", PlayerData::CameraShakeEnabled, PlayerData::SetCameraShakeEnabled, true},
                      ComfortKeyCase{"ReducedMotion", PlayerData::ReducedMotion, PlayerData::SetReducedMotion, false},
                      ComfortKeyCase{"ColourBlind", PlayerData::ColourBlindPalette, PlayerData::SetColourBlindPalette,
                                     false},
                      ComfortKeyCase{"TapToSteer", PlayerData::TapToSteer, PlayerData::SetTapToSteer, false}),
    [](const auto& info) { return std::string(info.param.key); });

TEST_F(PlayerDataTest, TheGameSpeedIsOneOfTheChoicesAndAnotherIsRefused) {
    EXPECT_EQ(PlayerData::GameSpeedPercent(), 100);
    PlayerData::SetGameSpeedPercent(70);
    EXPECT_EQ(Store().GetInt("GameSpeed"), 70);
    // A speed that is no choice is turned away whole: the stored 70 stays, and 50 is not moved to
    // the nearest choice.
    PlayerData::SetGameSpeedPercent(50);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "game speed 50 % is no choice (100, 85 or 70); the stored speed stays"));
    EXPECT_EQ(PlayerData::GameSpeedPercent(), 70);
}

TEST_F(PlayerDataTest, EachGameSpeedKeepsItsOwnHighScore) {
    // The normal speed has no suffix: 100 is stored under "HighScore", while 85 and 70 go to
    // "HighScore85" and "HighScore70". That is why HighScore() returns the 900 set here.
    PlayerData::SetHighScoreAtSpeed(100, 900);
    PlayerData::SetHighScoreAtSpeed(85, 500);
    PlayerData::SetHighScoreAtSpeed(70, 300);
    EXPECT_EQ(PlayerData::HighScore(), 900) << "the normal speed's is the high score of old";
    EXPECT_EQ(Store().GetInt("HighScore85"), 500);
    EXPECT_EQ(Store().GetInt("HighScore70"), 300);
    EXPECT_EQ(PlayerData::HighScoreAtSpeed(85), 500);
    EXPECT_EQ(PlayerData::HighScoreAtSpeed(70), 300);
    PlayerData::SetHighScoreAtSpeed(60, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "game speed 60 % is no choice; its high score is not stored"));
    // An unknown speed has no key of its own and reads 0, as if nothing had been scored at it.
    EXPECT_EQ(PlayerData::HighScoreAtSpeed(60), 0);
}

TEST_F(PlayerDataTest, VolumesAreStoredInTheirRangeAndSurviveARestart) {
    TempDir dir;
    Prefs::Install(std::make_unique<SqlitePrefsStore>(dir.Path()));
    EXPECT_EQ(PlayerData::SoundVolume(), PlayerData::MaxVolume);
    PlayerData::SetSoundVolume(30);
    // Volume setters clamp where the speed setter refuses: 250 becomes 100 and the -3 below
    // becomes 0, which is the value expected after the restart.
    PlayerData::SetMusicVolume(250);
    EXPECT_EQ(Store().GetInt("MusicVolume"), PlayerData::MaxVolume) << "a volume past full is clamped, not stored";
    PlayerData::SetMusicVolume(-3);
    PlayerData::SetLanguage("de");
    PlayerData::SetBoundKey("KeySteerLeft", KeyCode::A);
    // The first store is taken away before the second opens the same folder, so the two never work
    // on it at the same time.
    Prefs::Install(nullptr);
    Prefs::Install(std::make_unique<SqlitePrefsStore>(dir.Path()));
    EXPECT_EQ(PlayerData::SoundVolume(), 30);
    EXPECT_EQ(PlayerData::MusicVolume(), 0);
    EXPECT_EQ(PlayerData::Language(), "de");
    // The fallback passed here differs from the stored key, so getting A proves that the binding
    // was read back.
    EXPECT_EQ(PlayerData::BoundKey("KeySteerLeft", KeyCode::LeftArrow), KeyCode::A);
}

TEST_F(PlayerDataTest, ARunOverrideReadsUntilThePlayerChangesTheSettingAndStoresNothing) {
    PlayerData::SetSoundVolume(70);
    PlayerData::OverrideForRun("SoundVolume", 20);
    // TapToSteer has nothing stored, unlike SoundVolume, so the two overrides cover both cases:
    // hiding a stored value and standing in for a missing one.
    PlayerData::OverrideForRun("TapToSteer", 1);
    EXPECT_EQ(PlayerData::SoundVolume(), 20);
    EXPECT_TRUE(PlayerData::TapToSteer());
    EXPECT_EQ(Store().GetInt("SoundVolume"), 70) << "the override is not stored";
    EXPECT_FALSE(Store().HasKey("TapToSteer"));

    // Setting a value drops the override for that key alone; if it stayed, the player's 40 would
    // be stored but 20 would go on being read.
    PlayerData::SetSoundVolume(40);
    EXPECT_EQ(PlayerData::SoundVolume(), 40) << "the player's change ends the override";
    EXPECT_EQ(Store().GetInt("SoundVolume"), 40);
    EXPECT_TRUE(PlayerData::TapToSteer()) << "other overrides stay";

    PlayerData::ClearRunOverrides();
    // With the override gone and nothing stored, the switch is back at its default, off.
    EXPECT_FALSE(PlayerData::TapToSteer());
}
