/*
 * Measures a wall piece and hangs it on the tunnel's edge. The sprite must be set before
 * SetPosition, which derives the offsets from its size.
 */
#include "tunnel/TunnelWallPart.hpp"

#include <cmath>

#include "platform/core/Random.hpp"
#include "platform/render/SpriteRenderer.hpp"

glm::vec2 TunnelWallPart::Size() const {
    if (!Renderer) return glm::vec2(0.0f);
    return Renderer->LocalBounds().Size() * std::abs(GetTransform().LocalScale().x);
}

void TunnelWallPart::SetSprite(const Sprite* newSprite) {
    if (Renderer) Renderer->SetSprite(newSprite);
}

// Expects sideSign 1 or -1. A 2 by 4 piece with anchor x -5, sign 1 and last y 0 is centred at
// (-4, -2).
void TunnelWallPart::SetPosition(float tunnelPosX, int sideSign, float tunnelLastY) {
    // The flip is drawn before anything else so a seed replays the same wall.
    const float flipDraw = Random::Value();
    const glm::vec2 size = Size();
    const float side = static_cast<float>(sideSign);
    Transform& transform = GetTransform();
    transform.SetLocalPosition({tunnelPosX + size.x * 0.5f * side, tunnelLastY - size.y * 0.5f, 0.0f});
    const glm::vec3 scale = transform.LocalScale();
    const float flip = flipDraw > 0.5f ? -1.0f : 1.0f;
    // Absolute values discard the mirroring left from an earlier use.
    transform.SetLocalScale({std::abs(scale.x) * side, flip * std::abs(scale.y), 1.0f});
}
