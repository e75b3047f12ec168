/*
 * Cuts textured quads along a grid of alpha cells, leaving out Empty cells and drawing Opaque ones
 * without blending where the blend mode and vertex alpha allow it. For each quad in turn, Splits
 * fills the cuts s and t, FindRects turns them into rects, and AddRect emits one quad per rect; a
 * quad that cannot be cut or would gain nothing is copied whole. The output gathers in vertices,
 * indices and runs, and RunAt returns views into them that hold only until the next Split.
 */
#include "platform/render/AlphaCellSplit.hpp"

#include <algorithm>
#include <cmath>

namespace {

using Kind = AlphaCells::Kind;

constexpr std::array<int, 6> QuadIndices{0, 1, 2, 0, 2, 3};
// A vertex colour this close to opaque is drawn as 255 (SdlRenderBackend rounds).
constexpr float OpaqueAlpha = 1.0f - 0.5f / 255.0f;

bool IsQuadList(std::span<const RenderVertex> vertices, std::span<const int> indices) {
    if (vertices.empty() || vertices.size() % 4 != 0 || indices.size() != vertices.size() / 4 * 6) return false;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // Quad 1 must read 4, 5, 6, 4, 6, 7: at i = 6 the base is 6 / 6 * 4 = 4.
        if (indices[i] != static_cast<int>(i / 6 * 4) + QuadIndices[i % 6]) return false;
    }
    return true;
}

bool IsParallelogram(std::span<const RenderVertex> q) {
    // Zero when both diagonals share a midpoint. Only then do position and uv change evenly across
    // both triangles, so that the interpolated cells reproduce the picture.
    const glm::vec2 skew = q[0].position + q[2].position - q[1].position - q[3].position;
    const glm::vec2 uvSkew = q[0].uv + q[2].uv - q[1].uv - q[3].uv;
    return std::abs(skew.x) < 0.01f && std::abs(skew.y) < 0.01f && std::abs(uvSkew.x) < 1e-5f &&
           std::abs(uvSkew.y) < 1e-5f;
}

bool IsUniform(std::span<const RenderVertex> q) {
    // AddRect copies the first corner's colour to each new vertex, so a gradient would be lost.
    return q[1].color == q[0].color && q[2].color == q[0].color && q[3].color == q[0].color;
}

// Sides along the screen's axes: the cells' joins are then exactly straight.
bool IsUpright(std::span<const RenderVertex> q) {
    const glm::vec2 side = q[1].position - q[0].position;
    const glm::vec2 up = q[3].position - q[0].position;
    return (side.y == 0.0f && up.x == 0.0f) || (side.x == 0.0f && up.y == 0.0f);
}

} // namespace

void AlphaCellSplit::CutAlong(const AlphaCells& cells, int uvAxis, float from, float step, Cuts& cuts) const {
    cuts.axis = uvAxis;
    cuts.at.assign(1, 0.0f);
    const float low = std::min(from, from + step);
    const float high = std::max(from, from + step);
    for (int e = 1; e < cells.Count()[uvAxis]; ++e) {
        const float edge = cells.Edge(uvAxis, e);
        // Position of the edge along the quad's side, from 0 to 1. A mirrored side works too: from
        // 1 with step -1, an edge at 0.25 lands at 0.75.
        const float at = (edge - from) / step;
        if (edge > low && edge < high && at > 0.0f && at < 1.0f) cuts.at.push_back(at);
    }
    cuts.at.push_back(1.0f);
    // A negative step yields the cuts in descending order.
    std::sort(cuts.at.begin(), cuts.at.end());
    cuts.cell.clear();
    for (std::size_t i = 0; i + 1 < cuts.at.size(); ++i) {
        // Sampled midway between two cuts, where rounding at an edge cannot pick the neighbouring
        // cell. There is one cell fewer than there are cuts.
        cuts.cell.push_back(cells.CellAt(uvAxis, from + step * (cuts.at[i] + cuts.at[i + 1]) * 0.5f));
    }
}

bool AlphaCellSplit::Splits(std::span<const RenderVertex> q, const AlphaCells& cells) {
    if (!IsParallelogram(q) || !IsUniform(q)) return false;
    const glm::vec2 side = q[1].position - q[0].position;
    const glm::vec2 up = q[3].position - q[0].position;
    // The cross product is the quad's area: sides of 8 and 4 at a right angle give 32.
    if (std::abs(side.x * up.y - side.y * up.x) < MinPixels) return false;
    const glm::vec2 uvSide = q[1].uv - q[0].uv;
    const glm::vec2 uvUp = q[3].uv - q[0].uv;
    // One side of the quad runs along the texture's u, the other along its v.
    const bool sAlongU = uvSide.y == 0.0f && uvUp.x == 0.0f;
    const bool sAlongV = uvSide.x == 0.0f && uvUp.y == 0.0f;
    // Both are false when the texture lies at a slant, and both true when all the uvs coincide;
    // neither can be cut along the grid.
    if (sAlongU == sAlongV) return false;
    const int sAxis = sAlongU ? 0 : 1;
    const int tAxis = 1 - sAxis;
    // CutAlong divides by these spans.
    if (uvSide[sAxis] == 0.0f || uvUp[tAxis] == 0.0f) return false;
    CutAlong(cells, sAxis, q[0].uv[sAxis], uvSide[sAxis], s);
    CutAlong(cells, tAxis, q[0].uv[tAxis], uvUp[tAxis], t);
    return true;
}

Kind AlphaCellSplit::KindAt(const AlphaCells& cells, int i, int j, bool opaqueShows) const {
    const int si = s.cell[static_cast<std::size_t>(i)];
    const int tj = t.cell[static_cast<std::size_t>(j)];
    // AlphaCells takes the u index first, so the two are swapped when s runs along v.
    const Kind kind = s.axis == 0 ? cells.At(si, tj) : cells.At(tj, si);
    return kind == Kind::Opaque && !opaqueShows ? Kind::Mixed : kind;
}

void AlphaCellSplit::JoinRow(int j, std::span<const Rect> row) {
    for (const Rect& cell : row) {
        // Grows a rect ending at this row only if columns and kind match, so the union stays a
        // rectangle: columns 1 to 3 in rows 0 and 1 become one rect with j1 = 2.
        const auto above = std::ranges::find_if(rects, [&](const Rect& r) {
            return r.j1 == j && r.i0 == cell.i0 && r.i1 == cell.i1 && r.kind == cell.kind;
        });
        if (above != rects.end()) {
            above->j1 = j + 1;
        } else {
            rects.push_back(cell);
        }
    }
}

bool AlphaCellSplit::FindRects(const AlphaCells& cells, bool upright, bool opaqueShows) {
    rects.clear();
    const int across = static_cast<int>(s.cell.size());
    const int down = static_cast<int>(t.cell.size());
    bool gains = false;
    for (int j = 0; j < down; ++j) {
        rowScratch.clear();
        for (int i = 0; i < across; ++i) {
            const Kind kind = KindAt(cells, i, j, opaqueShows);
            // If all cells are Mixed, cutting would only add vertices.
            gains |= kind != Kind::Mixed;
            // The i1 check stops a join across a gap: Opaque, Empty, Opaque gives two rects, as
            // Empty cells are never stored.
            if (upright && !rowScratch.empty() && rowScratch.back().kind == kind && rowScratch.back().i1 == i) {
                rowScratch.back().i1 = i + 1;
            } else if (kind != Kind::Empty) {
                rowScratch.push_back({i, i + 1, j, j + 1, kind});
            }
        }
        // Other quads keep one rect per cell, so neighbours share whole edges; a joined rect could
        // put a corner partway along a slanted edge, where rounding may open a seam.
        if (upright) {
            JoinRow(j, rowScratch);
        } else {
            rects.insert(rects.end(), rowScratch.begin(), rowScratch.end());
        }
    }
    return gains;
}

void AlphaCellSplit::Begin(BlendMode blend) {
    if (!runs.empty() && runs.back().blend == blend) return;
    runs.push_back({vertices.size(), indices.size(), 0, blend});
}

void AlphaCellSplit::AddQuad(const std::array<RenderVertex, 4>& quad) {
    RunRange& run = runs.back();
    // Indices count from the run's first vertex, because RunAt hands out the vertices from there:
    // with 12 vertices and a run starting at 8, the base is 4.
    const int base = static_cast<int>(vertices.size() - run.firstVertex);
    vertices.insert(vertices.end(), quad.begin(), quad.end());
    for (const int k : QuadIndices) indices.push_back(base + k);
    run.indexCount += QuadIndices.size();
}

void AlphaCellSplit::AddRect(std::span<const RenderVertex> q, const Rect& rect) {
    const auto at = [&](int si, int tj) {
        // glm::mix gives the corners back exactly at 0 and 1, so the quad's outline and
        // the cells' shared edges are the same numbers wherever they meet.
        const float a = s.at[static_cast<std::size_t>(si)];
        const float b = t.at[static_cast<std::size_t>(tj)];
        RenderVertex v = q[0];
        v.position = glm::mix(glm::mix(q[0].position, q[1].position, a), glm::mix(q[3].position, q[2].position, a), b);
        v.uv = glm::mix(glm::mix(q[0].uv, q[1].uv, a), glm::mix(q[3].uv, q[2].uv, a), b);
        return v;
    };
    // Keeps the corner order of the source quad, which QuadIndices relies on.
    AddQuad({at(rect.i0, rect.j0), at(rect.i1, rect.j0), at(rect.i1, rect.j1), at(rect.i0, rect.j1)});
}

AlphaCellSplit::Run AlphaCellSplit::RunAt(std::size_t index) const {
    const RunRange& run = runs[index];
    const std::size_t end = index + 1 < runs.size() ? runs[index + 1].firstVertex : vertices.size();
    return {std::span<const RenderVertex>(vertices).subspan(run.firstVertex, end - run.firstVertex),
            std::span<const int>(indices).subspan(run.firstIndex, run.indexCount), run.blend};
}

bool AlphaCellSplit::Split(std::span<const RenderVertex> quads, std::span<const int> quadIndices, BlendMode blend,
                           const AlphaCells& cells) {
    runs.clear();
    vertices.clear();
    indices.clear();
    if ((blend != BlendMode::Alpha && blend != BlendMode::Additive) || !IsQuadList(quads, quadIndices)) return false;
    bool gains = false;
    const std::size_t count = quads.size() / 4;
    for (std::size_t k = 0; k < count; ++k) {
        const std::span<const RenderVertex> q = quads.subspan(k * 4, 4);
        // Additive blending adds to what lies behind even at full alpha, so its Opaque cells still
        // need blending. Reading one corner is enough, since Splits refuses quads of mixed colour.
        const bool opaqueShows = blend == BlendMode::Alpha && q[0].color.a >= OpaqueAlpha;
        // The order matters: FindRects reads the cuts that Splits fills only when it succeeds.
        if (!Splits(q, cells) || !FindRects(cells, IsUpright(q), opaqueShows)) {
            Begin(blend);
            AddQuad({q[0], q[1], q[2], q[3]});
            continue;
        }
        // Also set when all cells are Empty; then rects is empty and the quad leaves no output.
        gains = true;
        // The quad's cells do not overlap, so its opaque ones may go first; all of them
        // come after what came before the quad and before what follows it.
        for (const Kind kind : {Kind::Opaque, Kind::Mixed}) {
            for (const Rect& rect : rects) {
                if (rect.kind != kind) continue;
                Begin(kind == Kind::Opaque ? BlendMode::Opaque : blend);
                AddRect(q, rect);
            }
        }
    }
    return gains;
}
