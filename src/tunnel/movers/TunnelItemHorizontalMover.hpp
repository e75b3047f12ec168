#pragma once

#include "tunnel/movers/TunnelItemMover.hpp"

// Carries its item sideways and bounces it off the walls.
class TunnelItemHorizontalMover : public TunnelItemMover {
public:
    int Direction() const { return direction; }

    // The side is drawn once in the component's life, when the item is first active, so
    // it is known before the item's first wall contact; a reused item keeps it.
    void Awake() override;
    glm::vec2 PredictedPosition(float seconds) const override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    int direction = 1;
};
