#pragma once

#include "platform/core/Component.hpp"

// The level's win, played each time its object is shown (the game manager shows it,
// at the middle of the view, when she crosses the finish): the finish chime, confetti
// over the whole view at once, then fireworks bursting one after another across it for a few seconds.
// Runs on the frame's time, which the game's pause does not stop.
class FinishCelebration : public Component {
public:
    // The view's size in world units, over which the bursts are spread.
    float ViewWidth = 10.0f;
    float ViewHeight = 17.0f;

    void OnEnable() override;
    void Update() override;

private:
    int fired = 0;
    float elapsed = 0.0f;
};
