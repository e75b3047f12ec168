#pragma once

#include <glm/glm.hpp>

#include "tunnel/movers/TunnelItemMover.hpp"

// Carries its item round a circle (Speed in radians per second) and reverses when it
// touches a wall. Re-initialised at every placement of its item.
class TunnelItemRoundMover : public TunnelItemMover {
public:
    // Centre and radius of the circle; the angle restarts at 0 and the sense is drawn.
    void Init(const glm::vec3& cntr, float rds);

    int Direction() const { return direction; }
    float CurrentAngle() const { return currentAngle; }
    glm::vec3 Center() const { return center; }
    float Radius() const { return radius; }

    glm::vec2 PredictedPosition(float seconds) const override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    float currentAngle = 0.0f;
    glm::vec3 center{0.0f};
    int direction = 1;
    float radius = 0.0f;
};
