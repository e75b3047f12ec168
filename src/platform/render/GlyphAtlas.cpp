/*
 * Packs glyphs into pages row by row and files each cell under a text key of size, style and
 * glyph. Find leaves its key in a shared buffer and Place stores the new cell under it, so no
 * other Find may come between the two. Only the last row of the last page is filled; room left in
 * earlier ones is not used again.
 */
#include "platform/render/GlyphAtlas.hpp"

#include <algorithm>
#include <charconv>

const GlyphAtlas::Cell* GlyphAtlas::Find(std::string_view glyph, int pixelHeight, FontStyle style) {
    scratch.clear();
    char number[16];
    for (int v : {pixelHeight, static_cast<int>(style)}) {
        const auto end = std::to_chars(number, number + sizeof number, v).ptr;
        scratch.append(number, end).push_back('|');
    }
    scratch.append(glyph);
    const auto it = cells.find(std::string_view(scratch));
    return it == cells.end() ? nullptr : &it->second;
}

std::optional<GlyphAtlas::Cell> GlyphAtlas::Place(glm::ivec2 size) {
    const glm::ivec2 room = size + glm::ivec2(2 * Gutter);
    if (size.x <= 0 || size.y <= 0 || room.x > PageSide || room.y > PageSide) return std::nullopt;
    // At x 1000 a glyph 30 wide needs 32 with its gutters; 1032 exceeds 1024, so it starts a new
    // row.
    if (pages > 0 && pen.x + room.x > PageSide) {
        pen = {0, pen.y + rowHeight};
        rowHeight = 0;
    }
    if (pages == 0 || pen.y + room.y > PageSide) {
        ++pages;
        pen = {0, 0};
        rowHeight = 0;
    }
    const Cell cell{pages - 1, pen + glm::ivec2(Gutter), size};
    pen.x += room.x;
    rowHeight = std::max(rowHeight, room.y);
    cells.emplace(scratch, cell);
    return cell;
}

RenderBackend::GlyphImage GlyphAtlas::ImageOf(const Cell& cell, TextureId page) {
    constexpr float Side = PageSide;
    return {page, cell.size, glm::vec2(cell.at) / Side, glm::vec2(cell.at + cell.size) / Side};
}

void GlyphAtlas::Clear() {
    cells.clear();
    pages = 0;
    pen = {0, 0};
    rowHeight = 0;
}
