#include "tunnel/TunnelBackPart.hpp"

#include <cmath>

#include "platform/render/SpriteRenderer.hpp"

glm::vec2 TunnelBackPart::Size() const {
    if (!Renderer) return glm::vec2(0.0f);
    return Renderer->LocalBounds().Size() * std::abs(GetTransform().LocalScale().x);
}

void TunnelBackPart::SetSprite(const Sprite* newSprite) {
    if (Renderer) Renderer->SetSprite(newSprite);
}

void TunnelBackPart::SetPosition(float tunnelLastY, float tunnelWidth) {
    const float boundsWidth = Renderer ? Renderer->LocalBounds().width : 0.0f;
    // A piece without a picture keeps its scale; its zero height is caught by the builder.
    if (boundsWidth > 0.0f) {
        const float k = tunnelWidth / boundsWidth;
        GetTransform().SetLocalScale({k, k, 1.0f});
    }
    const float h = Size().y;
    GetTransform().SetLocalPosition({0.0f, tunnelLastY - h * 0.5f, 0.0f});
}
