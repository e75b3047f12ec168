#include "platform/render/OpaqueCoreSplit.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::array<int, 6> QuadIndices{0, 1, 2, 0, 2, 3};
// A vertex colour this close to opaque is drawn as 255 (SdlRenderBackend rounds).
constexpr float OpaqueAlpha = 1.0f - 0.5f / 255.0f;

bool IsQuadList(std::span<const RenderVertex> vertices, std::span<const int> indices) {
    if (vertices.empty() || vertices.size() % 4 != 0 || indices.size() != vertices.size() / 4 * 6) return false;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] != static_cast<int>(i / 6 * 4) + QuadIndices[i % 6]) return false;
    }
    return true;
}

bool IsParallelogram(std::span<const RenderVertex> q) {
    const glm::vec2 skew = q[0].position + q[2].position - q[1].position - q[3].position;
    const glm::vec2 uvSkew = q[0].uv + q[2].uv - q[1].uv - q[3].uv;
    return std::abs(skew.x) < 0.01f && std::abs(skew.y) < 0.01f && std::abs(uvSkew.x) < 1e-5f &&
           std::abs(uvSkew.y) < 1e-5f;
}

bool IsUniformOpaque(std::span<const RenderVertex> q) {
    return q[0].color.a >= OpaqueAlpha && q[1].color == q[0].color && q[2].color == q[0].color &&
           q[3].color == q[0].color;
}

// The share of a side of the quad, from its first corner, at which the texture
// coordinate `along` it reaches the core's two bounds; false when the core misses it.
bool CutsAlong(float from, float step, float coreLow, float coreHigh, float& low, float& high) {
    if (step == 0.0f) return false;
    low = std::clamp((coreLow - from) / step, 0.0f, 1.0f);
    high = std::clamp((coreHigh - from) / step, 0.0f, 1.0f);
    if (low > high) std::swap(low, high);
    return low < high;
}

} // namespace

bool OpaqueCoreSplit::Splits(std::span<const RenderVertex> q, glm::vec2 coreMin, glm::vec2 coreMax, Cuts& s,
                             Cuts& t) const {
    if (!IsParallelogram(q) || !IsUniformOpaque(q)) return false;
    const glm::vec2 side = q[1].position - q[0].position;
    const glm::vec2 up = q[3].position - q[0].position;
    if (std::abs(side.x * up.y - side.y * up.x) < MinPixels) return false;
    const glm::vec2 uvSide = q[1].uv - q[0].uv;
    const glm::vec2 uvUp = q[3].uv - q[0].uv;
    // One side of the quad runs along the texture's u, the other along its v.
    const bool sAlongU = uvSide.y == 0.0f && uvUp.x == 0.0f;
    const bool sAlongV = uvSide.x == 0.0f && uvUp.y == 0.0f;
    if (sAlongU == sAlongV) return false;
    const int sAxis = sAlongU ? 0 : 1;
    const int tAxis = 1 - sAxis;
    s = {0.0f, 0.0f, 0.0f, 1.0f};
    t = {0.0f, 0.0f, 0.0f, 1.0f};
    return CutsAlong(q[0].uv[sAxis], uvSide[sAxis], coreMin[sAxis], coreMax[sAxis], s[1], s[2]) &&
           CutsAlong(q[0].uv[tAxis], uvUp[tAxis], coreMin[tAxis], coreMax[tAxis], t[1], t[2]);
}

void OpaqueCoreSplit::Begin(BlendMode blend) {
    if (!runs.empty() && runs.back().blend == blend && blend == BlendMode::Alpha) return;
    runs.push_back({vertices.size(), indices.size(), 0, blend});
}

void OpaqueCoreSplit::AddQuad(const std::array<RenderVertex, 4>& quad) {
    RunRange& run = runs.back();
    const int base = static_cast<int>(vertices.size() - run.firstVertex);
    vertices.insert(vertices.end(), quad.begin(), quad.end());
    for (const int k : QuadIndices) indices.push_back(base + k);
    run.indexCount += QuadIndices.size();
}

void OpaqueCoreSplit::AddCell(std::span<const RenderVertex> q, const Cuts& s, const Cuts& t, int i, int j) {
    const auto at = [&](int si, int tj) {
        // glm::mix gives the corners back exactly at 0 and 1, so the quad's outline and
        // the cells' shared edges are the same numbers wherever they meet.
        const float a = s[static_cast<std::size_t>(si)];
        const float b = t[static_cast<std::size_t>(tj)];
        RenderVertex v = q[0];
        v.position = glm::mix(glm::mix(q[0].position, q[1].position, a), glm::mix(q[3].position, q[2].position, a), b);
        v.uv = glm::mix(glm::mix(q[0].uv, q[1].uv, a), glm::mix(q[3].uv, q[2].uv, a), b);
        return v;
    };
    AddQuad({at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
}

OpaqueCoreSplit::Run OpaqueCoreSplit::RunAt(std::size_t index) const {
    const RunRange& run = runs[index];
    const std::size_t end = index + 1 < runs.size() ? runs[index + 1].firstVertex : vertices.size();
    return {std::span<const RenderVertex>(vertices).subspan(run.firstVertex, end - run.firstVertex),
            std::span<const int>(indices).subspan(run.firstIndex, run.indexCount), run.blend};
}

bool OpaqueCoreSplit::Split(std::span<const RenderVertex> quads, std::span<const int> quadIndices, glm::vec2 coreMin,
                            glm::vec2 coreMax) {
    runs.clear();
    vertices.clear();
    indices.clear();
    if (!IsQuadList(quads, quadIndices)) return false;
    Cuts s{};
    Cuts t{};
    const std::size_t count = quads.size() / 4;
    bool any = false;
    for (std::size_t k = 0; k < count && !any; ++k) any = Splits(quads.subspan(k * 4, 4), coreMin, coreMax, s, t);
    if (!any) return false;
    for (std::size_t k = 0; k < count; ++k) {
        const std::span<const RenderVertex> q = quads.subspan(k * 4, 4);
        if (!Splits(q, coreMin, coreMax, s, t)) {
            Begin(BlendMode::Alpha);
            AddQuad({q[0], q[1], q[2], q[3]});
            continue;
        }
        // The core goes between what came before the quad and the quad's own ring, so
        // whatever overlaps keeps its order.
        runs.push_back({vertices.size(), indices.size(), 0, BlendMode::Opaque});
        AddCell(q, s, t, 1, 1);
        runs.push_back({vertices.size(), indices.size(), 0, BlendMode::Alpha});
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                const auto si = static_cast<std::size_t>(i);
                const auto tj = static_cast<std::size_t>(j);
                const bool empty = s[si] == s[si + 1] || t[tj] == t[tj + 1];
                if ((i != 1 || j != 1) && !empty) AddCell(q, s, t, i, j);
            }
        }
    }
    // A quad whose ring is empty leaves a run with nothing in it.
    std::erase_if(runs, [](const RunRange& run) { return run.indexCount == 0; });
    return true;
}
