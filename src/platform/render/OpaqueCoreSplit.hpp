#pragma once

#include <array>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/RenderBackend.hpp"

// Splits the quads of an alpha-blended draw of a picture with an opaque core
// (OpaqueCore) into that core, drawn without blending, and the ring around it, blended,
// keeping the quads' order. A quad is split when it is a parallelogram (a sprite moved,
// scaled, rotated or mirrored, not a projected turn) showing an axis-aligned part of the
// texture in one uniform, fully opaque colour and covers at least MinPixels; any other
// quad is drawn as it came. Core and ring share their edges' vertices exactly, so the
// rasteriser fills every pixel of the quad once.
class OpaqueCoreSplit {
public:
    static constexpr float MinPixels = 64.0f * 64.0f;

    // One draw call of the split: its vertices and its indices into them.
    struct Run {
        std::span<const RenderVertex> vertices;
        std::span<const int> indices;
        BlendMode blend = BlendMode::Alpha;
    };

    // `vertices`: four a quad, counter-clockwise from the bottom-left as QuadBatch and the
    // sprite renderers make them, indexed 0 1 2, 0 2 3 each. `coreMin`/`coreMax`: the
    // core in texture coordinates. False when the draw is not made of such quads or none
    // of them is split: draw it as it came. Otherwise the runs to draw, in order, are
    // RunAt(0) to RunAt(RunCount() - 1), valid until the next Split.
    bool Split(std::span<const RenderVertex> vertices, std::span<const int> indices, glm::vec2 coreMin,
               glm::vec2 coreMax);
    std::size_t RunCount() const { return runs.size(); }
    Run RunAt(std::size_t index) const;

private:
    // The four cuts across one side of a quad, in its own 0..1 parameter.
    using Cuts = std::array<float, 4>;
    struct RunRange {
        std::size_t firstVertex = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
        BlendMode blend = BlendMode::Alpha;
    };
    bool Splits(std::span<const RenderVertex> quad, glm::vec2 coreMin, glm::vec2 coreMax, Cuts& s, Cuts& t) const;
    // Starts a run unless the last one has this blend and is still open to more quads.
    void Begin(BlendMode blend);
    void AddQuad(const std::array<RenderVertex, 4>& quad);
    void AddCell(std::span<const RenderVertex> quad, const Cuts& s, const Cuts& t, int i, int j);

    // Kept between draws, so steady splitting allocates nothing.
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    std::vector<RunRange> runs;
};
