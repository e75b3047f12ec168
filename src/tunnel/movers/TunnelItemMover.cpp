#include "tunnel/movers/TunnelItemMover.hpp"

#include "foundation/GameData.hpp"
#include "gameplay/GameManager.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics/Collider2D.hpp"

bool TunnelItemMover::IsGamePaused() {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->IsGamePaused();
}

bool TunnelItemMover::IsWall(const Collider2D& other) { return other.GetGameObject().CompareTag(GameData::TunnelWallTag); }

bool TunnelItemMover::IsHeadingInto(const Collider2D& other, float velocityX) const {
    if (!IsWall(other)) return false;
    const float towardsWall = other.GetTransform().Position().x - GetTransform().Position().x;
    return towardsWall * velocityX > 0.0f;
}

glm::vec2 TunnelItemMover::PredictedPosition(float /*seconds*/) const { return GetTransform().Position(); }

int TunnelItemMover::RandomDirection() { return Random::Value() >= 0.5f ? 1 : -1; }
