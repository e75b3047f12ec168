#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

// A picture cut into a coarse grid of cells, each known to be empty (every texel that
// filtering inside it can read is fully transparent), opaque (every such texel fully
// opaque) or mixed. "Can read" takes in a texel all round the cell, as linear filtering
// reads the neighbours of the texels a point falls between. An alpha-blended draw then
// leaves the empty cells out, as they change nothing on screen, and draws the opaque ones
// without blending, which gives exactly the same pixels: the software GL driver fills a
// blended pixel in about three times the time of an unblended one and still pays for a
// transparent one. The tunnel's walls are four fifths opaque and the rest of their
// pictures largely empty, as are the heroine's, the bubble's corners and the bursts.
class AlphaCells {
public:
    enum class Kind : std::uint8_t { Empty, Opaque, Mixed };

    // A smaller picture is shown too small to pay for the extra triangles.
    static constexpr int MinTexels = 128 * 128;
    // At most this many cells a side, and none narrower than MinCellTexels: finer cells
    // save little more fill for many more triangles.
    static constexpr int MaxCellsPerSide = 32;
    static constexpr int MinCellTexels = 16;

    // `pixels`: `size.y` rows of 32-bit texels, `pitch` bytes apart; a texel is opaque
    // when all the bits of `alphaMask` are set, transparent when none is (0: none is
    // transparent). nullopt when the picture has fewer than MinTexels or every cell is
    // mixed, so that no draw of it could gain.
    static std::optional<AlphaCells> Find(const void* pixels, int pitch, glm::ivec2 size, std::uint32_t alphaMask);

    // Cells across and down.
    glm::ivec2 Count() const { return count; }
    // Where the edge between cells `index - 1` and `index` along `axis` (0: x, 1: y)
    // falls, in texture coordinates (0..1, v down from the picture's top); 0 and 1 for
    // the picture's own edges.
    float Edge(int axis, int index) const;
    // The cell holding texture coordinate `uv` along `axis`, clamped to the grid.
    int CellAt(int axis, float uv) const;
    Kind At(int x, int y) const { return kinds[static_cast<std::size_t>(y * count.x + x)]; }

private:
    AlphaCells(glm::ivec2 size, glm::ivec2 cellTexels);
    void Classify(const unsigned char* pixels, int pitch, std::uint32_t alphaMask);

    glm::ivec2 size{0};
    glm::ivec2 cellTexels{0};
    glm::ivec2 count{0};
    std::vector<Kind> kinds;
};
