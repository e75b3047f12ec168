/*
 * Scans a picture row by row for its largest fully opaque rectangle. Find keeps, for each column,
 * the length of the opaque run ending at the current row, and LargestUnder turns those heights
 * into candidates for the one Best carried across the rows. The winner is then drawn in from its
 * transparent neighbours and dropped when too little of the picture is left.
 */
#include "platform/render/OpaqueCore.hpp"

#include <cstring>
#include <vector>

namespace {

// The largest rectangle under a histogram of column heights (the opaque run ending at
// the current row in each column), by the usual stack of rising bars.
struct Best {
    int area = 0;
    OpaqueCore::TexelRect rect;
};

void LargestUnder(const std::vector<int>& heights, int row, std::vector<int>& stack, Best& best) {
    stack.clear();
    const int width = static_cast<int>(heights.size());
    for (int x = 0; x <= width; ++x) {
        const int h = x < width ? heights[static_cast<std::size_t>(x)] : 0;
        // A bar is settled once a column no taller than it arrives: it spans from just after the
        // next bar left on the stack up to x. Heights 2, 3, 1 settle 3 * 1 = 3 and then 2 * 2 = 4
        // at x = 2. The height 0 past the last column settles whatever remains.
        while (!stack.empty() && heights[static_cast<std::size_t>(stack.back())] >= h) {
            const int top = heights[static_cast<std::size_t>(stack.back())];
            stack.pop_back();
            const int left = stack.empty() ? 0 : stack.back() + 1;
            if (top * (x - left) > best.area) {
                best.area = top * (x - left);
                best.rect = {{left, row + 1 - top}, {x, row + 1}};
            }
        }
        stack.push_back(x);
    }
}

} // namespace

std::optional<OpaqueCore::TexelRect> OpaqueCore::Find(const void* pixels, int pitch, glm::ivec2 size,
                                                      std::uint32_t alphaMask) {
    if (size.x < 3 || size.y < 3 || size.x * size.y < MinTexels || !pixels) return std::nullopt;
    TexelRect core{{0, 0}, size};
    if (alphaMask != 0) {
        std::vector<int> heights(static_cast<std::size_t>(size.x), 0);
        std::vector<int> stack;
        stack.reserve(heights.size() + 1);
        Best best;
        const auto* bytes = static_cast<const unsigned char*>(pixels);
        for (int y = 0; y < size.y; ++y) {
            const unsigned char* row = bytes + static_cast<std::ptrdiff_t>(y) * pitch;
            for (int x = 0; x < size.x; ++x) {
                std::uint32_t texel = 0;
                // Copied rather than cast, since neither the buffer nor the pitch is checked for
                // 32-bit alignment.
                std::memcpy(&texel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof texel);
                int& h = heights[static_cast<std::size_t>(x)];
                h = (texel & alphaMask) == alphaMask ? h + 1 : 0;
            }
            LargestUnder(heights, y, stack, best);
        }
        if (best.area == 0) return std::nullopt;
        core = best.rect;
    }
    // A texel in from the transparent ones; a side of the picture needs no margin, as
    // the texture is clamped at its edges.
    const glm::ivec2 inMin(core.min.x > 0 ? 1 : 0, core.min.y > 0 ? 1 : 0);
    // max is exclusive, so it equals the size where the core touches the far side. Columns 0 to
    // 100 of a picture 200 wide become 0 to 99.
    const glm::ivec2 inMax(core.max.x < size.x ? 1 : 0, core.max.y < size.y ? 1 : 0);
    core.min += inMin;
    core.max -= inMax;
    const glm::ivec2 coreSize = core.Size();
    if (coreSize.x <= 0 || coreSize.y <= 0) return std::nullopt;
    const float share = static_cast<float>(coreSize.x) * static_cast<float>(coreSize.y) /
                        (static_cast<float>(size.x) * static_cast<float>(size.y));
    if (share < MinShare) return std::nullopt;
    return core;
}
