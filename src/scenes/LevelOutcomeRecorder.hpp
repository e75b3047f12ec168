#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/LevelEndListener.hpp"

// Remembers how each level of the run ended and on which frame, for the headless
// report's "levels" section (bots and end-to-end tests read it).
class LevelOutcomeRecorder : public LevelEndListener {
public:
    struct Outcome {
        int level;
        std::string outcome; // "completed" or "failed"
        std::int64_t frame;
        int score;
    };

    const std::vector<Outcome>& Outcomes() const { return outcomes; }

protected:
    void OnLevelSuccessed() override { Record("completed"); }
    void OnLevelFailed() override { Record("failed"); }

private:
    void Record(const char* outcome);

    std::vector<Outcome> outcomes;
};
