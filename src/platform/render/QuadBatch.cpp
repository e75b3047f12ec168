/*
 * Collects quads as shared vertices and triangle indices, then sends them off in a single call.
 * AddRect and AddLine work out corners and pass them to AddQuad, the one place that grows both
 * buffers. Draw empties the batch afterwards, ready for the next.
 */
#include "platform/render/QuadBatch.hpp"

void QuadBatch::AddQuad(const std::array<glm::vec2, 4>& corners, Color color, const std::array<glm::vec2, 4>& uvs) {
    const std::size_t v = vertices.size(), i = indices.size();
    vertices.resize(v + 4);
    indices.resize(i + 6);
    for (std::size_t k = 0; k < 4; ++k) vertices[v + k] = {corners[k], color, uvs[k]};
    // Indices count from the quad's own first vertex, so the second quad gets 4, 5, 6 and 4, 6, 7.
    const int base = static_cast<int>(v);
    constexpr int order[6] = {0, 1, 2, 0, 2, 3};
    for (std::size_t k = 0; k < 6; ++k) indices[i + k] = base + order[k];
}

void QuadBatch::AddRect(const Rect& rect, Color color) {
    AddQuad({glm::vec2(rect.XMin(), rect.YMin()), glm::vec2(rect.XMax(), rect.YMin()),
             glm::vec2(rect.XMax(), rect.YMax()), glm::vec2(rect.XMin(), rect.YMax())},
            color, {glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 1.0f), glm::vec2(1.0f, 0.0f), glm::vec2(0.0f, 0.0f)});
}

void QuadBatch::AddLine(glm::vec2 a, glm::vec2 b, float width, Color color) {
    const glm::vec2 along = b - a;
    const float length = glm::length(along);
    if (length < 0.01f) return;
    // Half the width along the line; `n` is the same length turned a quarter left. From (0, 0) to
    // (10, 0) at width 2, the corners run from (-1, -1) to (11, 1).
    const glm::vec2 d = along * (0.5f * width / length);
    const glm::vec2 n(-d.y, d.x);
    const glm::vec2 start = a - d, end = b + d;
    AddQuad({start - n, end - n, end + n, start + n}, color);
}

void QuadBatch::Draw(RenderBackend& backend, TextureId texture, BlendMode blend) {
    if (!indices.empty()) backend.DrawGeometry(texture, vertices, indices, blend);
    Clear();
}

void QuadBatch::Clear() {
    vertices.clear();
    indices.clear();
}

void QuadBatch::Reserve(int quads) {
    const auto n = static_cast<std::size_t>(quads > 0 ? quads : 0);
    vertices.reserve(4 * n);
    indices.reserve(6 * n);
}
