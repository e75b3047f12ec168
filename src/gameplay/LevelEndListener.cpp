#include "gameplay/LevelEndListener.hpp"

#include "gameplay/GameManager.hpp"

void LevelEndListener::OnEnable() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    subscribed.Reset(manager);
    manager->OnLevelSuccessed.Subscribe(this, &LevelEndListener::Successed);
    manager->OnLevelFailed.Subscribe(this, &LevelEndListener::Failed);
}

void LevelEndListener::OnDisable() {
    if (GameManager* manager = subscribed.Get()) {
        manager->OnLevelSuccessed.Unsubscribe(this, &LevelEndListener::Successed);
        manager->OnLevelFailed.Unsubscribe(this, &LevelEndListener::Failed);
    }
    subscribed.Reset();
}
