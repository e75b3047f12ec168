#pragma once

#include <array>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/AlphaCells.hpp"
#include "platform/render/RenderBackend.hpp"

// Splits the quads of a blended draw of a picture along its cells (AlphaCells): the empty
// cells are left out, the opaque ones of an alpha-blended quad in a fully opaque colour
// are drawn without blending, and the rest as the draw came, keeping the quads' order. A
// quad is split when it is a parallelogram (a sprite moved, scaled, rotated or mirrored,
// not a projected turn) showing an axis-aligned part of the texture in one uniform colour
// and covers at least MinPixels; any other quad is drawn as it came. Neighbouring cells
// share their edges' vertices exactly, so the rasteriser fills every pixel of the quad
// that is drawn once. Cells of a kind are joined into rectangles only on an upright
// quad, where the joins' edges are exactly straight; a turned quad keeps its whole grid,
// which leaves no vertex in the middle of a neighbour's edge.
class AlphaCellSplit {
public:
    static constexpr float MinPixels = 64.0f * 64.0f;

    // One draw call of the split: its vertices and its indices into them.
    struct Run {
        std::span<const RenderVertex> vertices;
        std::span<const int> indices;
        BlendMode blend = BlendMode::Alpha;
    };

    // `vertices`: four a quad, counter-clockwise from the bottom-left as QuadBatch and the
    // sprite renderers make them, indexed 0 1 2, 0 2 3 each. `blend`: the draw's, Alpha
    // or Additive (which leaves only the empty cells out). False when the draw is not
    // made of such quads or none of them gains: draw it as it came. Otherwise the runs to
    // draw, in order, are RunAt(0) to RunAt(RunCount() - 1), valid until the next Split.
    bool Split(std::span<const RenderVertex> vertices, std::span<const int> indices, BlendMode blend,
               const AlphaCells& cells);
    std::size_t RunCount() const { return runs.size(); }
    Run RunAt(std::size_t index) const;

private:
    // The cuts across one side of a quad in its own 0..1 parameter, ascending, and the
    // cell along the texture's matching axis between each two.
    struct Cuts {
        int axis = 0;
        std::vector<float> at;
        std::vector<int> cell;
    };
    // Cells [i0, i1) along the quad's side by [j0, j1) up it, all of one kind.
    struct Rect {
        int i0 = 0, i1 = 0, j0 = 0, j1 = 0;
        AlphaCells::Kind kind = AlphaCells::Kind::Mixed;
    };
    struct RunRange {
        std::size_t firstVertex = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
        BlendMode blend = BlendMode::Alpha;
    };
    bool Splits(std::span<const RenderVertex> quad, const AlphaCells& cells);
    void CutAlong(const AlphaCells& cells, int uvAxis, float from, float step, Cuts& cuts) const;
    AlphaCells::Kind KindAt(const AlphaCells& cells, int i, int j, bool opaqueShows) const;
    // The quad's cells as rectangles of one kind each, the empty ones left out; false
    // when every cell is mixed, so the quad is best drawn whole.
    bool FindRects(const AlphaCells& cells, bool upright, bool opaqueShows);
    void JoinRow(int j, std::span<const Rect> row);
    // Starts a run unless the last one has this blend.
    void Begin(BlendMode blend);
    void AddQuad(const std::array<RenderVertex, 4>& quad);
    void AddRect(std::span<const RenderVertex> quad, const Rect& rect);

    Cuts s;
    Cuts t;
    // Kept between draws, so steady splitting allocates nothing.
    std::vector<Rect> rowScratch;
    std::vector<Rect> rects;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    std::vector<RunRange> runs;
};
