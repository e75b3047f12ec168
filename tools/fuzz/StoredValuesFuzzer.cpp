#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzFolder.hpp"
#include "foundation/KeyBindings.hpp"
#include "foundation/PlayerData.hpp"
#include "platform/services/MainThread.hpp"
#include "platform/store/Prefs.hpp"
#include "platform/store/SqlitePrefsStore.hpp"

// The input is prefs.db: the store opens it (or moves it aside), every stored value
// the game reads is read through PlayerData and the level is advanced once, as a
// completed level does.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto folder = FuzzFolder::Path() / "store";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    FuzzFolder::Write("store/prefs.db", data, size);
    Prefs::Install(std::make_unique<SqlitePrefsStore>(folder));
    PlayerData::SetCurrentLevelNumber(PlayerData::CurrentLevelNumber() + 1);
    PlayerData::CurrentBackType();
    PlayerData::HighScore();
    PlayerData::UserId();
    PlayerData::SoundEnabled();
    PlayerData::MusicEnabled();
    PlayerData::TutorialShowed();
    PlayerData::LevelStartRegistered();
    PlayerData::SoundVolume();
    PlayerData::MusicVolume();
    PlayerData::Language();
    PlayerData::TapToSteer();
    for (KeyAction action : KeyBindings::Actions) KeyBindings::Key(action);
    Prefs::Install(nullptr);
    MainThread::Clear();
    return 0;
}
