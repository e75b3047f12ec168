#pragma once

#include <glm/glm.hpp>

#include "foundation/PoolObject.hpp"

class Sprite;
class SpriteRenderer;

// One pooled backdrop picture, scaled to the tunnel's full width.
class TunnelBackPart : public PoolObject {
public:
    SpriteRenderer* Renderer = nullptr;

    glm::vec2 Size() const;
    void SetSprite(const Sprite* newSprite);
    void SetPosition(float tunnelLastY, float tunnelWidth);
};
