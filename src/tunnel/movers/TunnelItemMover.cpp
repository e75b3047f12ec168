/*
 * Answers what movers share: whether play is paused, how fast the level runs and whether a touched
 * collider is a wall ahead. The level is looked up through the item's own scene at every call;
 * with none found, play counts as unpaused at speed 1.
 */
#include "tunnel/movers/TunnelItemMover.hpp"

#include "foundation/GameData.hpp"
#include "foundation/LevelPlay.hpp"
#include "foundation/SceneLink.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics/Collider2D.hpp"

bool TunnelItemMover::IsGamePaused() const {
    const LevelPlay* level = SceneLink<LevelPlay>::Of(GetGameObject().GetScene());
    return level && level->IsGamePaused();
}

float TunnelItemMover::LevelSpeed() const {
    const LevelPlay* level = SceneLink<LevelPlay>::Of(GetGameObject().GetScene());
    return level ? level->LevelSpeed() : 1.0f;
}

bool TunnelItemMover::IsWall(const Collider2D& other) { return other.GetGameObject().CompareTag(GameData::TunnelWallTag); }

bool TunnelItemMover::IsHeadingInto(const Collider2D& other, float velocityX) const {
    if (!IsWall(other)) return false;
    const float towardsWall = other.GetTransform().Position().x - GetTransform().Position().x;
    // Equal signs mean approach: item at 2, wall at 5, velocity 1 gives 3, but velocity -1 gives
    // -3.
    return towardsWall * velocityX > 0.0f;
}

glm::vec2 TunnelItemMover::PredictedPosition(float /*seconds*/) const { return GetTransform().Position(); }

int TunnelItemMover::RandomDirection() { return Random::Value() >= 0.5f ? 1 : -1; }
