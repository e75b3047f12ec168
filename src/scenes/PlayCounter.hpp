#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"

class GameManager;

// Counts what a run went through for the headless report's "play" section (the soak
// and the bots read it): lives lost and continues taken. It watches the lives shown and
// the game manager's continue once a frame instead of hooking into the rules, so no
// way of losing a life escapes it.
class PlayCounter : public Component {
public:
    void Start() override;
    void Update() override;

    int LivesLost() const { return livesLost; }
    int Continues() const { return continues; }

private:
    Ref<GameManager> manager;
    int lastLives = -1;
    bool lastContinued = false;
    int livesLost = 0;
    int continues = 0;
};
