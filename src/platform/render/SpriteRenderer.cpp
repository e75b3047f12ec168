/*
 * Turns a sprite and its object's world matrix into a textured quad on the screen. BuildVertices
 * projects the corners, drops a quad that is off screen, asks the backend for a texture of the
 * projected size, then fills in uvs and colour. RasterPixels uses the same projection to work out
 * that size ahead of drawing. Enabling and disabling add the renderer to the scene's RenderWorld
 * and remove it, and a changed sorting value marks that world unsorted.
 */
#include "platform/render/SpriteRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/render/Sprite.hpp"

namespace {

// The pivot is a fraction of the size and lands on the origin: a 2 by 1 sprite with pivot (0.5,
// 0.5) spans (-1, -0.5) to (1, 0.5).
std::array<glm::vec2, 4> LocalCorners(const Sprite& sprite) {
    const glm::vec2 size = sprite.NativeSize();
    const glm::vec2 min = -sprite.Pivot() * size;
    const glm::vec2 max = min + size;
    return {glm::vec2(min.x, min.y), glm::vec2(max.x, min.y), glm::vec2(max.x, max.y), glm::vec2(min.x, max.y)};
}

} // namespace

void SpriteRenderer::SetSortingLayer(int value) {
    // Setting the value it already has leaves the world's sorted state alone, so callers may
    // repeat it freely.
    if (value == sortingLayer) return;
    sortingLayer = value;
    if (auto* world = GetGameObject().GetScene().FindService<RenderWorld>()) world->MarkUnsorted();
}

void SpriteRenderer::SetSortingOrder(int value) {
    if (value == sortingOrder) return;
    sortingOrder = value;
    if (auto* world = GetGameObject().GetScene().FindService<RenderWorld>()) world->MarkUnsorted();
}

void SpriteRenderer::OnEnable() { GetGameObject().GetScene().Service<RenderWorld>().Add(this); }

void SpriteRenderer::OnDisable() {
    if (auto* world = GetGameObject().GetScene().FindService<RenderWorld>()) world->Remove(this);
}

Rect SpriteRenderer::LocalBounds() const {
    if (!sprite) return {};
    const auto c = LocalCorners(*sprite);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

Rect SpriteRenderer::Bounds() const {
    const glm::vec3 origin = GetTransform().Position();
    if (!sprite) return {origin.x, origin.y, 0, 0};
    const glm::mat4& m = GetTransform().LocalToWorld();
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    // Rotation or mirroring can make any corner the outermost one, so all four are transformed
    // before taking the extremes.
    for (const glm::vec2& c : LocalCorners(*sprite)) {
        const glm::vec2 w(m * glm::vec4(c, 0.0f, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

SpriteQuad SpriteRenderer::ProjectQuad(const Sprite& sprite, const glm::mat4& localToWorld, glm::vec2 viewCentre,
                                       glm::vec2 viewSize, glm::ivec2 screenPixels) {
    SpriteQuad quad;
    const glm::vec2 screen(screenPixels);
    // On a 1920 by 1080 screen with a 16 by 9 view, one unit is 120 pixels, and a point at the
    // view centre lands on (960, 540).
    const glm::vec2 pixelsPerUnit = screen / viewSize;
    const auto local = LocalCorners(sprite);
    for (std::size_t i = 0; i < 4; ++i) {
        // Orthographic projection: the 3D-rotated corner is dropped onto the x-y plane.
        const glm::vec2 world(localToWorld * glm::vec4(local[i], 0.0f, 1.0f));
        quad.corners[i] = (world - viewCentre) * pixelsPerUnit + screen * 0.5f;
    }
    // The quad's edges before projection: their full 3D length, so turning the card
    // about x or y does not shrink (and re-rasterise) its texture.
    const glm::vec2 size = sprite.NativeSize();
    // With w at 0 the translation drops out, leaving only rotation and scale to affect the length.
    const float across = glm::length(glm::vec3(localToWorld * glm::vec4(size.x, 0.0f, 0.0f, 0.0f)));
    const float up = glm::length(glm::vec3(localToWorld * glm::vec4(0.0f, size.y, 0.0f, 0.0f)));
    quad.rasterPixels = {static_cast<int>(std::ceil(across * pixelsPerUnit.x)),
                         static_cast<int>(std::ceil(up * pixelsPerUnit.y))};
    return quad;
}

// Moves each corner one pixel outward along the quad's own edges (corners in the order
// bottom-left, bottom-right, top-right, top-left), whatever its rotation or mirroring.
void SpriteRenderer::GrowByAPixel(std::array<glm::vec2, 4>& corners) {
    const glm::vec2 across = corners[1] - corners[0];
    const glm::vec2 up = corners[3] - corners[0];
    // A quad turned edge-on or scaled to nothing has an edge without length, which normalize would
    // turn into NaN corners.
    if (glm::length(across) <= 0.0f || glm::length(up) <= 0.0f) return;
    const glm::vec2 x = glm::normalize(across), y = glm::normalize(up);
    corners[0] += -x - y;
    corners[1] += x - y;
    corners[2] += x + y;
    corners[3] += -x + y;
}

// At scale 0.25 a 3 by 1 quad rounds to 1 by 0 and is lifted to 1 by 1. A side that was 0 stays 0,
// so BuildVertices still rejects it.
glm::ivec2 SpriteRenderer::ScaledRaster(glm::ivec2 shown) const {
    if (rasterScale == 1.0f) return shown;
    // A shown picture keeps at least a texel a side, however small the scale.
    return glm::max(glm::ivec2(glm::round(glm::vec2(shown) * rasterScale)), glm::min(shown, glm::ivec2(1)));
}

glm::ivec2 SpriteRenderer::RasterPixels(const Sprite& shown, const Camera& camera, glm::ivec2 screenPixels) const {
    // The view centre shifts the corners but not the raster size, so the camera's position serves
    // here although BuildVertices uses DrawnCentre.
    const glm::vec3 centre = camera.GetTransform().Position();
    const glm::ivec2 pixels =
        ProjectQuad(shown, GetTransform().LocalToWorld(), glm::vec2(centre), camera.ViewSize(), screenPixels).rasterPixels;
    return ScaledRaster(glm::ivec2(glm::round(glm::vec2(pixels) * rasterGrowth)));
}

TextureId SpriteRenderer::BuildVertices(RenderBackend& backend, const Camera& camera, glm::ivec2 screenPixels,
                                        std::array<RenderVertex, 4>& out) const {
    if (!sprite || color.a <= 0.0f) return NoTexture;
    const SpriteQuad quad = ProjectQuad(*sprite, GetTransform().LocalToWorld(), camera.DrawnCentre(), camera.ViewSize(),
                                        screenPixels);
    glm::vec2 lo = quad.corners[0], hi = quad.corners[0];
    for (const glm::vec2& c : quad.corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    // Tested before the backend is asked for a texture, so a sprite out of view requests none.
    if (hi.x < 0.0f || hi.y < 0.0f || lo.x > static_cast<float>(screenPixels.x) ||
        lo.y > static_cast<float>(screenPixels.y)) {
        return NoTexture;
    }
    const glm::ivec2 raster = ScaledRaster(quad.rasterPixels);
    if (raster.x <= 0 || raster.y <= 0) return NoTexture;
    const TextureId texture = backend.SpriteTexture(*sprite, raster);
    if (texture == NoTexture) return NoTexture;
    // Image rows run top to bottom: the quad's bottom edge samples v = 1.
    const glm::vec2 inset = seamless ? 1.0f / glm::vec2(raster) : glm::vec2(0.0f);
    // A seamless raster 100 texels wide samples u from 0.01 to 0.99; flipX swaps the two ends,
    // giving 0.99 to 0.01.
    const float u0 = flipX ? 1.0f - inset.x : inset.x, u1 = 1.0f - u0;
    const float vBottom = flipY ? inset.y : 1.0f - inset.y, vTop = 1.0f - vBottom;
    const glm::vec2 uvs[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    std::array<glm::vec2, 4> corners = quad.corners;
    if (seamless) GrowByAPixel(corners);
    for (std::size_t i = 0; i < 4; ++i) out[i] = {corners[i], color, uvs[i]};
    return texture;
}
