#pragma once

#include "gameplay/LevelEndListener.hpp"

// Watches one level of a balance run: when it ends, records whether it was completed,
// the score and the lives left, and ends the run.
class BalanceProbe : public LevelEndListener {
public:
    struct Result {
        bool ended = false;
        bool won = false;
        int score = 0;
        int lives = 0;
    };
    // The outcome of the latest run (a run is one application, so one probe at a time).
    static Result& Last();

protected:
    void OnLevelSuccessed() override { Record(true); }
    void OnLevelFailed() override { Record(false); }

private:
    void Record(bool won);
};
