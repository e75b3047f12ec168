#pragma once

#include "platform/ui/Graphic.hpp"

class Sprite;

// A sprite stretched over its rectangle, tinted by the colour; without a sprite a flat
// rectangle of the colour (backdrops, dimmers, blockers). With Cover on, the sprite keeps
// its proportions and covers the rectangle, its middle shown and what falls outside cut
// off: a full-screen picture on a screen of another shape is cropped, never squeezed.
//
// Filled mode shows only part of the rectangle: FillAmount (0..1) of it along the fill
// method's axis, starting at the fill origin; the quad and its texture coordinates are
// cut together, so the art is revealed, not squeezed. Raycasts use the whole rectangle.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };
    // Horizontal fills from Left or Right, vertical from Bottom or Top (0 and 1 as usual).
    enum class FillOrigin { LeftOrBottom = 0, RightOrTop = 1 };

    // A quad in local units with its texture coordinates at the min and max corners.
    struct Quad {
        glm::vec2 min{0.0f}, max{0.0f};
        glm::vec2 uvMin{0.0f, 1.0f}, uvMax{1.0f, 0.0f};
        bool operator==(const Quad&) const = default;
    };
    // The part of `full` that a fill shows (pure maths). uv follows the image's rows, so
    // the bottom edge samples v = 1. An amount outside 0..1 is clamped.
    static Quad FilledQuad(const Quad& full, FillMethod method, FillOrigin origin, float amount);
    // The texture coordinates that show a picture of `pictureSize` over `full` with its
    // proportions kept, centred, cut on the axis that is too long (pure maths).
    static Quad CoverQuad(const Quad& full, glm::vec2 pictureSize);

    const Sprite* GetSprite() const { return sprite; }
    void SetSprite(const Sprite* value) { sprite = value; }

    Type GetType() const { return type; }
    void SetType(Type value) { type = value; }
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value) { fillMethod = value; }
    FillOrigin GetFillOrigin() const { return fillOrigin; }
    void SetFillOrigin(FillOrigin value) { fillOrigin = value; }
    float FillAmount() const { return fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float value);
    bool Cover() const { return cover; }
    void SetCover(bool value) { cover = value; }
    // Texels per shown pixel (1 by default): a soft full-screen picture (a backdrop of
    // gradients) looks the same from a smaller texture drawn scaled up.
    void SetRasterScale(float value) { rasterScale = value; }
    // How many times its size an animation scales it to (a life that arrives large and
    // shrinks into place): a warm-up rasterises it that large, and that texture stands
    // in for it on the way down.
    void SetRasterGrowth(float value) { rasterGrowth = value; }

    bool BuildQuad(RenderBackend& backend, float canvasScale, std::array<RenderVertex, 4>& out,
                   TextureId& texture) override;
    void ListRasters(std::vector<SpriteRasterRequest>& out) const override;

private:
    glm::ivec2 ShownPixels() const;
    // The size to rasterise at: the shown size at the raster scale.
    glm::ivec2 RasterPixels() const;
    const Sprite* sprite = nullptr;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Vertical;
    FillOrigin fillOrigin = FillOrigin::LeftOrBottom;
    float fillAmount = 1.0f;
    bool cover = false;
    float rasterScale = 1.0f;
    float rasterGrowth = 1.0f;
};
