#include "platform/render/AlphaCells.hpp"

#include <algorithm>
#include <cstring>

namespace {

int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// What one row of texels [from, to) holds: any texel that is not fully opaque, any that
// is not fully transparent.
struct RowSpan {
    bool notOpaque = false;
    bool notEmpty = false;
};

RowSpan ScanRow(const unsigned char* row, int from, int to, std::uint32_t alphaMask) {
    RowSpan span;
    for (int x = from; x < to && !(span.notOpaque && span.notEmpty); ++x) {
        std::uint32_t texel = 0;
        std::memcpy(&texel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof texel);
        const std::uint32_t alpha = texel & alphaMask;
        span.notOpaque |= alpha != alphaMask;
        span.notEmpty |= alpha != 0;
    }
    return span;
}

} // namespace

AlphaCells::AlphaCells(glm::ivec2 pictureSize, glm::ivec2 cell)
    : size(pictureSize), cellTexels(cell), count(CeilDiv(pictureSize.x, cell.x), CeilDiv(pictureSize.y, cell.y)),
      kinds(static_cast<std::size_t>(count.x * count.y), Kind::Opaque) {}

std::optional<AlphaCells> AlphaCells::Find(const void* pixels, int pitch, glm::ivec2 size, std::uint32_t alphaMask) {
    if (!pixels || size.x < 1 || size.y < 1 || size.x * size.y < MinTexels) return std::nullopt;
    const glm::ivec2 cell(std::max(MinCellTexels, CeilDiv(size.x, MaxCellsPerSide)),
                          std::max(MinCellTexels, CeilDiv(size.y, MaxCellsPerSide)));
    AlphaCells cells(size, cell);
    // Without an alpha channel every texel is opaque.
    if (alphaMask != 0) cells.Classify(static_cast<const unsigned char*>(pixels), pitch, alphaMask);
    if (std::ranges::all_of(cells.kinds, [](Kind k) { return k == Kind::Mixed; })) return std::nullopt;
    return cells;
}

void AlphaCells::Classify(const unsigned char* pixels, int pitch, std::uint32_t alphaMask) {
    std::vector<RowSpan> seen(kinds.size());
    for (int y = 0; y < size.y; ++y) {
        const unsigned char* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        // The row belongs to its own cell row, and is the margin of the one above when
        // it is a cell's first, of the one below when it is a cell's last.
        const int cy = y / cellTexels.y;
        const int firstRow = y == cy * cellTexels.y && cy > 0 ? cy - 1 : cy;
        const int lastRow = y == (cy + 1) * cellTexels.y - 1 && cy + 1 < count.y ? cy + 1 : cy;
        for (int cx = 0; cx < count.x; ++cx) {
            const int from = std::max(0, cx * cellTexels.x - 1);
            const int to = std::min(size.x, (cx + 1) * cellTexels.x + 1);
            const RowSpan span = ScanRow(row, from, to, alphaMask);
            for (int r = firstRow; r <= lastRow; ++r) {
                RowSpan& cell = seen[static_cast<std::size_t>(r * count.x + cx)];
                cell.notOpaque |= span.notOpaque;
                cell.notEmpty |= span.notEmpty;
            }
        }
    }
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        kinds[i] = !seen[i].notEmpty ? Kind::Empty : !seen[i].notOpaque ? Kind::Opaque : Kind::Mixed;
    }
}

float AlphaCells::Edge(int axis, int index) const {
    const int texel = std::min(index * cellTexels[axis], size[axis]);
    return static_cast<float>(texel) / static_cast<float>(size[axis]);
}

int AlphaCells::CellAt(int axis, float uv) const {
    const int cell = static_cast<int>(uv * static_cast<float>(size[axis])) / cellTexels[axis];
    return std::clamp(cell, 0, count[axis] - 1);
}
