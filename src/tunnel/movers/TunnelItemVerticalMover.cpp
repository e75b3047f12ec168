/*
 * Shifts the item along y by a signed speed each unpaused frame; the prediction extends the same
 * line, so Direction -1 at MoveSpeed 2 for 3 seconds gives 6 units down.
 */
#include "tunnel/movers/TunnelItemVerticalMover.hpp"

#include "platform/core/Time.hpp"

glm::vec2 TunnelItemVerticalMover::PredictedPosition(float seconds) const {
    return glm::vec2(GetTransform().Position()) + glm::vec2(0.0f, MoveSpeed() * static_cast<float>(Direction) * seconds);
}

void TunnelItemVerticalMover::Update() {
    if (IsGamePaused()) return;
    Transform& t = GetTransform();
    glm::vec3 p = t.Position();
    p.y += Time::DeltaTime() * MoveSpeed() * static_cast<float>(Direction);
    t.SetPosition(p);
}
