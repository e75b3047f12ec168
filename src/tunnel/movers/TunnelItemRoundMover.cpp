/*
 * Works the position out from centre, radius and a running angle, so the item's own x and y are
 * overwritten rather than added to. Init sets the circle without moving the item; the next
 * unpaused Update does. A wall contact flips the sense and keeps the angle, so the item retraces
 * its arc.
 */
#include "tunnel/movers/TunnelItemRoundMover.hpp"

#include <cmath>

#include "platform/core/DeterministicMath.hpp"
#include "platform/core/Time.hpp"

void TunnelItemRoundMover::Init(const glm::vec3& cntr, float rds) {
    // Drawn first, so a seed replays the same sense whatever the caller passes.
    const int sense = RandomDirection();
    radius = rds;
    currentAngle = 0.0f;
    center = cntr;
    direction = sense;
}

glm::vec2 TunnelItemRoundMover::PredictedPosition(float seconds) const {
    const float angle = currentAngle + seconds * MoveSpeed() * static_cast<float>(direction);
    return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}

void TunnelItemRoundMover::Update() {
    if (IsGamePaused()) return;
    currentAngle += Time::DeltaTime() * MoveSpeed() * static_cast<float>(direction);
    Transform& t = GetTransform();
    const float z = t.Position().z;
    t.SetPosition({center.x + radius * DeterministicMath::Cos(currentAngle), center.y + radius * DeterministicMath::Sin(currentAngle), z});
}

void TunnelItemRoundMover::OnTriggerEnter2D(Collider2D& other) {
    // The sideways part of the motion along the circle.
    const float velocityX = -DeterministicMath::Sin(currentAngle) * static_cast<float>(direction);
    if (IsHeadingInto(other, velocityX)) direction = -direction;
}
