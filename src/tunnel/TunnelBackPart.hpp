#pragma once

#include <glm/glm.hpp>

#include "foundation/PoolObject.hpp"

class Sprite;
class SpriteRenderer;

// One pooled backdrop picture, scaled to the tunnel's full width.
class TunnelBackPart : public PoolObject {
public:
    SpriteRenderer* Renderer = nullptr;

    // The sprite's local size times |x scale|.
    glm::vec2 Size() const;
    void SetSprite(const Sprite* newSprite);
    // Scales the picture uniformly to tunnelWidth and hangs it from the cursor downward,
    // centred on the tunnel's axis.
    void SetPosition(float tunnelLastY, float tunnelWidth);
};
