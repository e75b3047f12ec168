#include "gameplay/StatisticsCounter.hpp"

#include "foundation/LevelStatistics.hpp"
#include "foundation/PlayRecords.hpp"
#include "foundation/PlayerData.hpp"
#include "gameplay/GameManager.hpp"

int StatisticsCounter::RosesSoFar() const {
    const GameManager* manager = Manager();
    if (!manager) return 0;
    int roses = 0;
    for (int type = static_cast<int>(RoseType::White); type <= static_cast<int>(RoseType::Red); ++type) {
        roses += manager->Stats().Roses(static_cast<RoseType>(type));
    }
    return roses;
}

void StatisticsCounter::OnLevelPrepared() {
    // A level that does not count (a run with statistics off, or a demo the game plays by
    // itself) is not counted at its end either.
    const GameManager* manager = Manager();
    levelOpen = PlayRecords::Counting() && !(manager && manager->Demo);
    if (!levelOpen) return;
    level = PlayerData::CurrentLevelNumber();
    rosesAtStart = RosesSoFar();
    LevelStatistics::CountPlay(level);
}

void StatisticsCounter::LevelEnded(bool won, bool playedToTheEnd) {
    const GameManager* manager = Manager();
    if (!levelOpen || !manager) return;
    levelOpen = false;
    LevelStatistics::CountEnd(level, won, playedToTheEnd, manager->Score, RosesSoFar() - rosesAtStart,
                              manager->LevelSpeedPercent());
}
