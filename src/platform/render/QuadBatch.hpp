#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Rect.hpp"
#include "platform/render/RenderBackend.hpp"

// Quads gathered for one DrawGeometry call, in target pixels (bottom-left origin, y
// up). The buffers keep their capacity, so a steady batch allocates nothing.
class QuadBatch {
public:
    // Corners counter-clockwise from the bottom-left; uvs in the same order.
    void AddQuad(const std::array<glm::vec2, 4>& corners, Color color,
                 const std::array<glm::vec2, 4>& uvs = {});
    // A rectangle; uvs span the whole texture (image rows top to bottom).
    void AddRect(const Rect& rect, Color color);
    // A straight line `width` pixels thick from a to b. Both ends reach half the width
    // past their points, so the segments of an outline close their corners. Nothing
    // for a segment shorter than a hundredth of a pixel (no direction to thicken).
    void AddLine(glm::vec2 a, glm::vec2 b, float width, Color color);

    int QuadCount() const { return static_cast<int>(indices.size() / 6); }
    bool Empty() const { return indices.empty(); }
    const std::vector<RenderVertex>& Vertices() const { return vertices; }
    // Draws the quads in one call (none when empty) and empties the batch.
    void Draw(RenderBackend& backend, TextureId texture = NoTexture, BlendMode blend = BlendMode::Alpha);
    void Clear();
    // Room for `quads` quads, so batches up to that size never allocate.
    void Reserve(int quads);

private:
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
};
