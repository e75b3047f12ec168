#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

#include "platform/render/RenderBackend.hpp"

// Where each glyph (a one-character text in a size and style) sits in the pages of the
// SDL backend's glyph textures: rows of glyphs filled left to right, a new row when one
// is full and a new page when the rows are, each glyph a pixel of clear gutter from its
// neighbours so filtering never bleeds one into the next. Labels drawn glyph by glyph
// then draw from one texture, in one call. The pages themselves are the backend's.
class GlyphAtlas {
public:
    static constexpr int PageSide = 1024;
    static constexpr int Gutter = 1;

    struct Cell {
        int page = 0;
        glm::ivec2 at{0};  // top-left pixel, y down
        glm::ivec2 size{0};
    };

    // The glyph's cell, or nullptr; remembers the key for Place. Allocates nothing once
    // the glyph is placed.
    const Cell* Find(std::string_view glyph, int pixelHeight, FontStyle style);
    // A cell of `size` pixels for the glyph of the last Find, on a new page when the last
    // is full; nothing for a glyph larger than a page.
    std::optional<Cell> Place(glm::ivec2 size);
    // The glyph's picture, its cell on `page` (the texture of the cell's page).
    static RenderBackend::GlyphImage ImageOf(const Cell& cell, TextureId page);
    // Pages holding glyphs so far.
    int PageCount() const { return pages; }
    // Forgets every glyph (their pages are gone).
    void Clear();

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::unordered_map<std::string, Cell, Hash, std::equal_to<>> cells;
    std::string scratch;
    int pages = 0;
    glm::ivec2 pen{0};  // where the next glyph goes on the last page
    int rowHeight = 0;
};
