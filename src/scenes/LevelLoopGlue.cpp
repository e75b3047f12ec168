/*
 * Keeps levels coming one after another: every outcome schedules a delayed call that clears the
 * finished level and starts the next, whose own end schedules again.
 */
#include "scenes/LevelLoopGlue.hpp"

#include "foundation/AudioManager.hpp"
#include "foundation/PlayerData.hpp"
#include "gameplay/GameManager.hpp"
#include "gameplay/LevelsManager.hpp"
#include "platform/tween/Tweener.hpp"

void LevelLoopGlue::Start() { StartLevel(); }

void LevelLoopGlue::StartLevel() {
    GameManager* manager = GameManager::Instance();
    // Play begins from the callback, once preparation reports back, not as soon as this call
    // returns.
    manager->PrepareGame([manager] { manager->StartGame(); });
}

void LevelLoopGlue::OnLevelSuccessed() {
    // The sound is optional: without an AudioManager the level still advances.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::Win);
    ScheduleNext(true);
}

void LevelLoopGlue::OnLevelFailed() {
    GameManager::Instance()->PlayDeathAnimation(nullptr);
    ScheduleNext(false);
}

void LevelLoopGlue::ScheduleNext(bool advance) {
    GetGameObject().GetScene().Service<Tweener>().DelayedCall(this, PauseBetweenLevels, [this, advance] {
        if (advance) {
            PlayerData::SetCurrentLevelNumber(PlayerData::CurrentLevelNumber() + 1);
            LevelsManager::Instance()->SwitchCurrentBackType();
        }
        GameManager::Instance()->ClearResources();
        StartLevel();
    });
}
