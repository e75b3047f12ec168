#pragma once

#include <glm/glm.hpp>

#include "foundation/PoolObject.hpp"

class Sprite;
class SpriteRenderer;

// One pooled piece of a tunnel wall: a picture with a collision outline tagged
// "TunnelWall". Drawn for the left wall; right-side pieces are mirrored.
class TunnelWallPart : public PoolObject {
public:
    SpriteRenderer* Renderer = nullptr;

    // The sprite's local size times |x scale| (pieces are scaled uniformly).
    glm::vec2 Size() const;
    void SetSprite(const Sprite* newSprite);
    // Hangs the piece from the build cursor downward with its outer edge on the anchor
    // line; mirrors right-side pieces and flips any piece upside down half the time.
    void SetPosition(float tunnelPosX, int sideSign, float tunnelLastY);
};
