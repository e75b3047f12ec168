#pragma once

#include <array>

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/Rect.hpp"
#include "platform/render/Color.hpp"
#include "platform/render/RenderBackend.hpp"
#include "platform/tween/IFadeable.hpp"

class Camera;
class Sprite;

// The corners of a sprite's quad in screen pixels (bottom-left origin), in the order
// bottom-left, bottom-right, top-right, top-left of the sprite's own image, together
// with the pixel size to rasterise the sprite at (the quad's size before any turn away
// from the screen, so a card turning edge-on keeps its texture sharp).
struct SpriteQuad {
    std::array<glm::vec2, 4> corners{};
    glm::ivec2 rasterPixels{0};
};

// Draws a sprite as a quad transformed by the object's full 3D world matrix and
// projected flat (orthographic), so z rotation, mirroring by negative scale and turns
// about x and y all show. The colour multiplies the art; its alpha is the opacity
// (which Tweener::Fade changes through IFadeable).
class SpriteRenderer : public Component, public IFadeable {
public:
    const Sprite* GetSprite() const { return sprite; }
    // The raster size BuildVertices would ask for if this renderer showed `shown` now,
    // times its raster growth.
    glm::ivec2 RasterPixels(const Sprite& shown, const Camera& camera, glm::ivec2 screenPixels) const;
    // How many times its size between shows an animation grows it to (a burst that
    // starts small; below 1 for one that grows from nothing to less than its size when
    // hidden): a warm-up rasterises it that large and at the sizes on the way, whose
    // textures stand in for the smaller ones. 1 for a picture shown at its size.
    void SetRasterGrowth(float factor) { rasterGrowth = factor; }
    float RasterGrowth() const { return rasterGrowth; }
    // Texels per shown pixel (1 by default). A picture without fine detail (a soft
    // glow, a gradient ring, a backdrop seen behind the play) looks the same from a
    // smaller texture drawn scaled up, at a fraction of the memory; a picture resized
    // for a while can keep the texture of its usual size by the inverse of the resize.
    void SetRasterScale(float factor) { rasterScale = factor; }
    float RasterScale() const { return rasterScale; }
    void SetSprite(const Sprite* value) { sprite = value; }

    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    // The colour's alpha, for fades.
    float Opacity() const override { return color.a; }
    void SetOpacity(float value) override { color.a = value; }

    bool FlipX() const { return flipX; }
    void SetFlipX(bool value) { flipX = value; }
    bool FlipY() const { return flipY; }
    void SetFlipY(bool value) { flipY = value; }
    // For pictures laid edge to edge (wall pieces, backdrop tiles): the quad grows by a
    // pixel and the texture is sampled a texel inside its border, so neither rounding of
    // the edges nor the soft first and last rows of the rasterised picture show a seam.
    bool Seamless() const { return seamless; }
    void SetSeamless(bool value) { seamless = value; }
    // For pictures with no transparent pixel (a backdrop): drawn replacing what lies
    // beneath instead of blending with it, which spares the fill a read per pixel.
    bool Opaque() const { return opaque; }
    void SetOpaque(bool value) { opaque = value; }

    // Drawn by layer (lower first), then order within the layer, then creation.
    int SortingLayer() const { return sortingLayer; }
    void SetSortingLayer(int value);
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value);

    // The sprite's rectangle in its own space at scale 1 (pivot at the origin); empty
    // without a sprite.
    Rect LocalBounds() const;
    // Axis-aligned box around the transformed quad, in world units (x-y plane).
    Rect Bounds() const;

    // The quad for a world matrix, seen through an orthographic view of `viewSize` world
    // units centred at `viewCentre`, on a screen of `screenPixels`. Pure maths, tested.
    static SpriteQuad ProjectQuad(const Sprite& sprite, const glm::mat4& localToWorld, glm::vec2 viewCentre,
                                  glm::vec2 viewSize, glm::ivec2 screenPixels);

    // This renderer's quad for drawing through `camera` (corners in SpriteQuad order, uvs
    // flipped as asked, colour applied); returns the texture to draw it with, or NoTexture
    // when there is nothing to show (no sprite, fully transparent, off screen).
    TextureId BuildVertices(RenderBackend& backend, const Camera& camera, glm::ivec2 screenPixels,
                            std::array<RenderVertex, 4>& out) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    static void GrowByAPixel(std::array<glm::vec2, 4>& corners);
    // The texture size for a quad of `shown` pixels, at this renderer's raster scale.
    glm::ivec2 ScaledRaster(glm::ivec2 shown) const;

    const Sprite* sprite = nullptr;
    float rasterGrowth = 1.0f;
    float rasterScale = 1.0f;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    bool seamless = false;
    bool opaque = false;
    int sortingLayer = 0;
    int sortingOrder = 0;
};
