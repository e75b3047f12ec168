#include "scenes/LevelOutcomeRecorder.hpp"

#include "foundation/PlayerData.hpp"
#include "gameplay/GameManager.hpp"
#include "platform/core/Time.hpp"

void LevelOutcomeRecorder::Record(const char* outcome) {
    // A demo level is no level of the run.
    if (GameManager::Instance()->Demo) return;
    // The stored level is still the one played: it advances only after the outcome.
    outcomes.push_back({PlayerData::CurrentLevelNumber(), outcome, Time::FrameCount(), GameManager::Instance()->Score});
}
