/*
 * Shifts the item along x by a signed speed each unpaused frame; a wall contact only flips the
 * sign, and the next Update carries the item back.
 */
#include "tunnel/movers/TunnelItemHorizontalMover.hpp"

#include "platform/core/Time.hpp"

void TunnelItemHorizontalMover::Awake() { direction = RandomDirection(); }

glm::vec2 TunnelItemHorizontalMover::PredictedPosition(float seconds) const {
    return glm::vec2(GetTransform().Position()) + glm::vec2(MoveSpeed() * static_cast<float>(direction) * seconds, 0.0f);
}

void TunnelItemHorizontalMover::Update() {
    if (IsGamePaused()) return;
    Transform& t = GetTransform();
    glm::vec3 p = t.Position();
    p.x += Time::DeltaTime() * MoveSpeed() * static_cast<float>(direction);
    t.SetPosition(p);
}

void TunnelItemHorizontalMover::OnTriggerEnter2D(Collider2D& other) {
    // A wall behind the item leaves the direction alone, so a second contact on the same side
    // can't undo a turn.
    if (IsHeadingInto(other, static_cast<float>(direction))) direction = -direction;
}
