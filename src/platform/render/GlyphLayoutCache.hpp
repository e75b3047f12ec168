#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/RenderBackend.hpp"

// The glyph layouts of the lines laid out last, so a line shown again (a floating score's
// "+30", taken by a pooled label that last showed another number) is placed without
// asking the font again. It holds a fixed number of lines, their storage made up front
// for lines of up to ReservedGlyphs places: a new line takes the place of the least
// recently used, reusing its storage, so keeping one allocates only for a longer line
// than that place held (a counting score keeps a new line every frame it counts).
class GlyphLayoutCache {
public:
    static constexpr std::size_t Lines = 256;
    // An outlined "Punkte: 1234567" (a rim and a fill a glyph) has 28 places.
    static constexpr std::size_t ReservedGlyphs = 32;

    GlyphLayoutCache();

    // The kept layout of the line at that size and style into `out` (and its size);
    // false, leaving both alone, when it is not kept.
    bool Find(std::string_view utf8, int pixelHeight, FontStyle style, std::vector<GlyphPlace>& out, glm::ivec2& size);
    // Keeps a line's layout, in place of the least recently used one when full.
    void Keep(std::string_view utf8, int pixelHeight, FontStyle style, const std::vector<GlyphPlace>& glyphs,
              glm::ivec2 size);

private:
    struct Line {
        std::string text;
        int pixelHeight = 0;
        FontStyle style = FontStyle::Regular;
        std::vector<GlyphPlace> glyphs;
        glm::ivec2 size{0};
        std::uint64_t used = 0;
    };

    std::vector<Line> lines;
    std::uint64_t clock = 0;
};
