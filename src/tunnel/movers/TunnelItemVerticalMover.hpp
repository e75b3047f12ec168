#pragma once

#include "tunnel/movers/TunnelItemMover.hpp"

// Carries its item straight up (+1) or down (-1); walls do not stop it.
class TunnelItemVerticalMover : public TunnelItemMover {
public:
    // Template data.
    int Direction = 1;

    glm::vec2 PredictedPosition(float seconds) const override;
    void Update() override;
};
