/*
 * Ties four of the manager's events to the private forwarders, which call the virtual hooks a
 * subclass overrides. A subclass that overrides OnEnable or OnDisable must call these versions
 * too, or its hooks lose their subscription or keep it.
 */
#include "gameplay/LevelEndListener.hpp"

#include "gameplay/GameManager.hpp"

void LevelEndListener::OnEnable() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    subscribed.Reset(manager);
    manager->OnLevelPrepared.Subscribe(this, &LevelEndListener::Prepared);
    manager->OnLevelSuccessed.Subscribe(this, &LevelEndListener::Successed);
    manager->OnLevelFailed.Subscribe(this, &LevelEndListener::Failed);
    manager->OnLevelClearing.Subscribe(this, &LevelEndListener::Clearing);
}

void LevelEndListener::OnDisable() {
    if (GameManager* manager = subscribed.Get()) {
        manager->OnLevelPrepared.Unsubscribe(this, &LevelEndListener::Prepared);
        manager->OnLevelSuccessed.Unsubscribe(this, &LevelEndListener::Successed);
        manager->OnLevelFailed.Unsubscribe(this, &LevelEndListener::Failed);
        manager->OnLevelClearing.Unsubscribe(this, &LevelEndListener::Clearing);
    }
    // Cleared after unsubscribing, so Manager() returns none while disabled.
    subscribed.Reset();
}
