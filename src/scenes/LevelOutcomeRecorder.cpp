#include "scenes/LevelOutcomeRecorder.hpp"

#include "foundation/PlayerData.hpp"
#include "gameplay/GameManager.hpp"
#include "platform/core/Time.hpp"

void LevelOutcomeRecorder::OnEnable() {
    if (GameManager* manager = GameManager::Instance()) {
        subscribed.Reset(manager);
        manager->OnLevelSuccessed.Subscribe(this, &LevelOutcomeRecorder::OnLevelSuccessed);
        manager->OnLevelFailed.Subscribe(this, &LevelOutcomeRecorder::OnLevelFailed);
    }
}

void LevelOutcomeRecorder::OnDisable() {
    if (GameManager* manager = subscribed.Get()) {
        manager->OnLevelSuccessed.Unsubscribe(this, &LevelOutcomeRecorder::OnLevelSuccessed);
        manager->OnLevelFailed.Unsubscribe(this, &LevelOutcomeRecorder::OnLevelFailed);
    }
}

void LevelOutcomeRecorder::Record(const char* outcome) {
    // The stored level is still the one played: it advances only after the outcome.
    outcomes.push_back({PlayerData::CurrentLevelNumber(), outcome, Time::FrameCount(), GameManager::Instance()->Score});
}
