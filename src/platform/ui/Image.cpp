/*
 * Turns a sprite or a flat colour into one quad for the canvas. BuildQuad starts from the layout
 * rectangle, crops the texture coordinates for a covering picture, then cuts the result to the
 * fill, and asks the backend for a texture of RasterPixels size. ListRasters requests that same
 * size ahead of drawing, enlarged by the growth factor, so both must keep deriving it from
 * RasterPixels.
 */
#include "platform/ui/Image.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/ui/RectTransform.hpp"

Image::Quad Image::FilledQuad(const Quad& full, FillMethod method, FillOrigin origin, float amount) {
    const float a = std::clamp(amount, 0.0f, 1.0f);
    Quad q = full;
    // One axis of the quad: cut positions and texture coordinates together.
    const int axis = method == FillMethod::Horizontal ? 0 : 1;
    // The edge at the origin stays and the opposite one moves. A quarter of a 200 wide rectangle
    // filled from the left spans 0 to 50 with u 0 to 0.25; from the right it spans 150 to 200 with
    // u 0.75 to 1.
    if (origin == FillOrigin::LeftOrBottom) {
        q.max[axis] = glm::mix(full.min[axis], full.max[axis], a);
        q.uvMax[axis] = glm::mix(full.uvMin[axis], full.uvMax[axis], a);
    } else {
        q.min[axis] = glm::mix(full.max[axis], full.min[axis], a);
        q.uvMin[axis] = glm::mix(full.uvMax[axis], full.uvMin[axis], a);
    }
    return q;
}

Image::Quad Image::CoverQuad(const Quad& full, glm::vec2 pictureSize) {
    const glm::vec2 size = full.max - full.min;
    // An empty rectangle or picture has no aspect ratio, and the divisions below would fail, so it
    // is returned uncropped.
    if (size.x <= 0.0f || size.y <= 0.0f || pictureSize.x <= 0.0f || pictureSize.y <= 0.0f) return full;
    // The share of the picture's width and height that the rectangle shows.
    const float rectAspect = size.x / size.y;
    const float pictureAspect = pictureSize.x / pictureSize.y;
    // A square picture over a 200 by 100 rectangle shows its full width and half its height, so v
    // runs from 0.75 to 0.25 instead of 1 to 0.
    const glm::vec2 shown = rectAspect > pictureAspect ? glm::vec2(1.0f, pictureAspect / rectAspect)
                                                       : glm::vec2(rectAspect / pictureAspect, 1.0f);
    Quad q = full;
    const glm::vec2 centre = (full.uvMin + full.uvMax) * 0.5f;
    q.uvMin = centre + (full.uvMin - centre) * shown;
    q.uvMax = centre + (full.uvMax - centre) * shown;
    return q;
}

void Image::SetFillAmount(float value) { fillAmount = std::clamp(value, 0.0f, 1.0f); }

glm::ivec2 Image::ShownPixels() const {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return {0, 0};
    // Rasterised for the whole rectangle on screen, so a changing fill reuses one texture.
    const Rect r = rt->LayoutRect();
    glm::vec2 shownShare{1.0f};
    if (cover && sprite) {
        // A covering picture is rasterised whole, at the size its shown part needs.
        const Quad q = CoverQuad({{r.XMin(), r.YMin()}, {r.XMax(), r.YMax()}}, sprite->SvgSize());
        // The absolute value is needed because v runs downwards from 1 to 0.
        shownShare = glm::abs(q.uvMax - q.uvMin);
    }
    const glm::vec3 scale = GetTransform().LossyScale();
    // Dividing by the share enlarges the raster to the whole picture: showing half the height over
    // 100 pixels needs 200 rows. A mirrored element has a negative scale, hence the absolute
    // values.
    return {static_cast<int>(std::ceil(r.width * std::abs(scale.x) / shownShare.x)),
            static_cast<int>(std::ceil(r.height * std::abs(scale.y) / shownShare.y))};
}

glm::ivec2 Image::RasterPixels() const {
    const glm::ivec2 shown = ShownPixels();
    if (rasterScale == 1.0f || shown.x <= 0 || shown.y <= 0) return shown;
    // At least one texel each way, so a small scale cannot round a visible image down to nothing.
    return glm::max(glm::ivec2(glm::round(glm::vec2(shown) * rasterScale)), glm::ivec2(1));
}

void Image::ListRasters(std::vector<SpriteRasterRequest>& out) const {
    if (!sprite) return;
    const glm::ivec2 rest = RasterPixels();
    if (rest.x <= 0 || rest.y <= 0) return;
    const glm::ivec2 shown = rasterGrowth == 1.0f ? rest : glm::ivec2(glm::ceil(glm::vec2(rest) * rasterGrowth));
    // A button's other faces and a combo button's other offers take its place at its size.
    SpriteLibrary::Shared().ForEachInGroup(*sprite, [&](const Sprite& member) { out.push_back({&member, shown}); });
}

bool Image::BuildQuad(RenderBackend& backend, float canvasScale, std::array<RenderVertex, 4>& out,
                      TextureId& texture) {
    const RectTransform* rt = GetRectTransform();
    if (!rt || DrawColor().a <= 0.0f) return false;
    const Rect r = rt->LayoutRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return false;
    Quad quad{{r.XMin(), r.YMin()}, {r.XMax(), r.YMax()}};
    if (cover && sprite) quad = CoverQuad(quad, sprite->SvgSize());
    if (type == Type::Filled) {
        if (fillAmount <= 0.0f) return false;
        // Cutting after the cover crop makes the fill reveal the cropped picture rather than
        // change its proportions.
        quad = FilledQuad(quad, fillMethod, fillOrigin, fillAmount);
    }
    texture = NoTexture;
    if (sprite) {
        const glm::ivec2 raster = RasterPixels();
        if (raster.x <= 0 || raster.y <= 0) return false;
        texture = backend.SpriteTexture(*sprite, raster);
        // For a sprite, no texture means nothing to draw. Passing it on would show a flat
        // rectangle of the colour instead.
        if (texture == NoTexture) return false;
    }
    (void)canvasScale;
    TransformQuad(quad.min, quad.max, quad.uvMin, quad.uvMax, out);
    return true;
}
