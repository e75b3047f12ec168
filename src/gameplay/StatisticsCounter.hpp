#pragma once

#include "gameplay/LevelEndListener.hpp"

// Counts every level played into LevelStatistics while PlayRecords counts: a play when
// it is prepared; a win, its score towards the best and its roses when it is completed
// or failed; its roses when it is left for the menu or played again from the pause.
class StatisticsCounter : public LevelEndListener {
protected:
    void OnLevelPrepared() override;
    void OnLevelSuccessed() override { LevelEnded(true, true); }
    void OnLevelFailed() override { LevelEnded(false, true); }
    void OnLevelClearing() override { LevelEnded(false, false); }

private:
    void LevelEnded(bool won, bool playedToTheEnd);
    int RosesSoFar() const;

    bool levelOpen = false;
    int level = 0;
    int rosesAtStart = 0;
};
