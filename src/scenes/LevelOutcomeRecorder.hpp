#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"

class GameManager;

// Remembers how each level of the run ended and on which frame, for the headless
// report's "levels" section (bots and end-to-end tests read it).
class LevelOutcomeRecorder : public Component {
public:
    struct Outcome {
        int level;
        std::string outcome; // "completed" or "failed"
        std::int64_t frame;
        int score;
    };

    void OnEnable() override;
    void OnDisable() override;
    const std::vector<Outcome>& Outcomes() const { return outcomes; }

private:
    // The manager subscribed to, so unsubscribing at teardown needs no lookup.
    Ref<GameManager> subscribed;
    void OnLevelSuccessed() { Record("completed"); }
    void OnLevelFailed() { Record("failed"); }
    void Record(const char* outcome);

    std::vector<Outcome> outcomes;
};
