#include "scenes/LevelLoopGlue.hpp"

#include "foundation/PlayerData.hpp"
#include "gameplay/GameManager.hpp"
#include "gameplay/LevelsManager.hpp"
#include "platform/tween/Tweener.hpp"

void LevelLoopGlue::Start() { StartLevel(); }

void LevelLoopGlue::OnEnable() {
    if (GameManager* manager = GameManager::Instance()) {
        subscribed.Reset(manager);
        manager->OnLevelSuccessed.Subscribe(this, &LevelLoopGlue::OnLevelSuccessed);
        manager->OnLevelFailed.Subscribe(this, &LevelLoopGlue::OnLevelFailed);
    }
}

void LevelLoopGlue::OnDisable() {
    if (GameManager* manager = subscribed.Get()) {
        manager->OnLevelSuccessed.Unsubscribe(this, &LevelLoopGlue::OnLevelSuccessed);
        manager->OnLevelFailed.Unsubscribe(this, &LevelLoopGlue::OnLevelFailed);
    }
}

void LevelLoopGlue::StartLevel() {
    GameManager* manager = GameManager::Instance();
    manager->PrepareGame([manager] { manager->StartGame(); });
}

void LevelLoopGlue::OnLevelSuccessed() { ScheduleNext(true); }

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
