/*
 * Declares the rows of the settings popup and the setters behind them. A click runs the row's
 * change function, which calls a setter from here or a PlayerData function directly. The setters
 * here exist where storing a value is not enough: sound and music go through the audio manager
 * when there is one, and language and game speed step through a list and also change what the
 * running game uses.
 */
#include "ui/popups/SettingsRows.hpp"

#include <algorithm>

#include "foundation/AudioManager.hpp"
#include "foundation/GameSpeed.hpp"
#include "foundation/PlayerData.hpp"
#include "platform/services/Localization.hpp"

namespace {

constexpr int VolumeStep = 10;

void SetSound(bool on) {
    // Without an audio manager the choice is still stored, straight through PlayerData.
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->OnOffSound(on);
    } else {
        PlayerData::SetSoundEnabled(on);
    }
}

// Through the audio manager, whose event starts or fades out the music at once.
void SetMusic(bool on) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->OnOffMusic(on);
    } else {
        PlayerData::SetMusicEnabled(on);
    }
}

void ApplyVolumes() {
    if (AudioManager* audio = AudioManager::Instance()) audio->ApplyVolumes();
}

void SetSoundVolume(int value) {
    // ApplyVolumes is given no value, so the new one has to be stored before it runs.
    PlayerData::SetSoundVolume(value);
    ApplyVolumes();
}

void SetMusicVolume(int value) {
    PlayerData::SetMusicVolume(value);
    ApplyVolumes();
}

// The next of the game speeds, round again after the slowest. Choosing one in the game
// ends a --game-speed of the run, as the other settings' flags end.
void NextGameSpeed() {
    const auto& choices = GameSpeed::Choices;
    // The present speed need not be one of the choices; find then returns end and the first choice
    // is taken. If the choices were 100, 80 and 60, then 80 would lead to 60, while both 60 and an
    // unlisted 75 would lead to 100.
    const auto at = std::find(choices.begin(), choices.end(), GameSpeed::Percent());
    // The test for end comes first, because at + 1 may not be formed from end. The list must hold
    // at least one speed, as front is read without a check.
    const int next = at == choices.end() || at + 1 == choices.end() ? choices.front() : *(at + 1);
    PlayerData::SetGameSpeedPercent(next);
    GameSpeed::SetRunPercent(std::nullopt);
}

} // namespace

void SettingsRows::NextLanguage() {
    // Kept in a local list for the whole call, because next below refers to an element of it while
    // the language changes.
    const std::vector<std::string> languages = Localization::Languages();
    if (languages.empty()) return;
    const auto at = std::find(languages.begin(), languages.end(), Localization::Language());
    const std::string& next = at == languages.end() || at + 1 == languages.end() ? languages.front() : *(at + 1);
    // Stores what Change returns, not the name that was asked for.
    PlayerData::SetLanguage(Localization::Change(next));
}

// The order matters beyond looks: the popup pairs rows with value labels by index, so a row moved
// or added here needs its label at the same place. The getters and setters are handed over
// uncalled, so building the list reads and changes no setting.
std::vector<SettingsRow> SettingsRows::All() {
    return {
        SettingsRow::Switch("Sound", "settings_sound", PlayerData::SoundEnabled, SetSound),
        SettingsRow::Stepper("SoundVolume", "settings_soundVolume", PlayerData::SoundVolume, SetSoundVolume,
                             VolumeStep, 0, PlayerData::MaxVolume),
        SettingsRow::Switch("Music", "settings_music", PlayerData::MusicEnabled, SetMusic),
        SettingsRow::Stepper("MusicVolume", "settings_musicVolume", PlayerData::MusicVolume, SetMusicVolume,
                             VolumeStep, 0, PlayerData::MaxVolume),
        SettingsRow::Choice(
            "Language", "settings_language", [] { return Localization::OwnName(Localization::Language()); },
            NextLanguage),
        SettingsRow::Switch("Flash", "settings_flash", PlayerData::ScreenFlashEnabled, PlayerData::SetScreenFlashEnabled),
        SettingsRow::Switch("Shake", "settings_shake", PlayerData::CameraShakeEnabled, PlayerData::SetCameraShakeEnabled),
        SettingsRow::Switch("ReducedMotion", "settings_reducedMotion", PlayerData::ReducedMotion,
                            PlayerData::SetReducedMotion),
        SettingsRow::Switch("ColourBlind", "settings_colourBlind", PlayerData::ColourBlindPalette,
                            PlayerData::SetColourBlindPalette),
        SettingsRow::Switch("TapToSteer", "settings_tapToSteer", PlayerData::TapToSteer, PlayerData::SetTapToSteer),
        SettingsRow::Choice(
            "GameSpeed", "settings_gameSpeed", [] { return std::to_string(GameSpeed::Percent()) + " %"; },
            NextGameSpeed),
        SettingsRow::KeyBinding("KeySteerLeft", "settings_keySteerLeft", KeyAction::SteerLeft),
        SettingsRow::KeyBinding("KeySteerRight", "settings_keySteerRight", KeyAction::SteerRight),
        SettingsRow::KeyBinding("KeyCombo", "settings_keyCombo", KeyAction::Combo),
        SettingsRow::KeyBinding("KeyPause", "settings_keyPause", KeyAction::Pause),
    };
}
