/*
 * Measures a line by shaping it with HarfBuzz and joining the boxes of its glyphs. Open has to
 * prepare a font first; Measure returns false for a font without a prepared face. Each face
 * collects glyph advances and character boxes as lines are measured, so later lines find them
 * ready. Without ROSEFALL_LINE_SHAPER, Open does nothing and Measure returns false, so a caller
 * needs another way to measure.
 */
#include "platform/render/LineShaper.hpp"

#include <algorithm>
#include <vector>

#include <SDL2/SDL_ttf.h>

#if defined(ROSEFALL_LINE_SHAPER)
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>
#endif

struct LineShaper::Face {
#if defined(ROSEFALL_LINE_SHAPER)
    FT_Face ft = nullptr;
    hb_font_t* hinted = nullptr;  // FreeType's advances, hinted: the hinter runs for each
    hb_font_t* hb = nullptr;      // the same with each glyph's advance kept
    std::vector<std::pair<hb_codepoint_t, hb_position_t>> advances;
#endif
    // Borrowed: FaceDeleter frees the FreeType and HarfBuzz objects but does not close this font.
    _TTF_Font* ttf = nullptr;
    int ascent = 0;
    int height = 0;
    std::vector<Box> boxes;
    // The characters of the line being measured, by their first byte, before shaping.
    std::vector<std::pair<unsigned, char32_t>> characters;
};

// Frees in reverse order of making, since the sub-font rests on the hinted font and that one on
// the FreeType face. The checks are for a face that Open gave up halfway.
void LineShaper::FaceDeleter::operator()(Face* face) const {
#if defined(ROSEFALL_LINE_SHAPER)
    if (face->hb) hb_font_destroy(face->hb);
    if (face->hinted) hb_font_destroy(face->hinted);
    if (face->ft) FT_Done_Face(face->ft);
#endif
    delete face;
}

// The pointer leads into a vector that grows, so it holds only until the next call for this face.
// A character without metrics is not remembered and gives nullptr.
const LineShaper::Box* LineShaper::BoxOf(Face& face, char32_t code) {
    for (const Box& box : face.boxes) {
        if (box.code == code) return &box;
    }
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face.ttf, static_cast<Uint32>(code), &minX, &maxX, &minY, &maxY, &advance) != 0) {
        return nullptr;
    }
    // The top is counted upwards from the baseline: minY -3 and maxY 12 give a top of 12 and 15
    // rows.
    face.boxes.push_back({code, minX, maxX - minX, maxY, maxY - minY});
    return &face.boxes.back();
}

#if defined(ROSEFALL_LINE_SHAPER)

namespace {

// SDL_ttf's rounding of 26.6 fixed-point positions down to whole pixels.
int Floor26Dot6(hb_position_t x) { return (x & -64) / 64; }

} // namespace

// A glyph's hinted advance never changes at one size: asked once of FreeType, whose
// hinter costs more than the rest of the shaping, then kept.
hb_position_t LineShaper::KeptAdvance(hb_font_t* font, void* data, hb_codepoint_t glyph, void*) {
    auto& advances = static_cast<Face*>(data)->advances;
    for (const auto& [kept, advance] : advances) {
        if (kept == glyph) return advance;
    }
    // The parent is asked because asking this font would call this function again.
    const hb_position_t advance = hb_font_get_glyph_h_advance(hb_font_get_parent(font), glyph);
    advances.emplace_back(glyph, advance);
    return advance;
}

LineShaper::LineShaper() {
    FT_Library made = nullptr;
    // When FreeType does not start, library stays null and Open then keeps no face.
    if (FT_Init_FreeType(&made) == 0) library = made;
    buffer = hb_buffer_create();
    keptAdvances = hb_font_funcs_create();
    hb_font_funcs_set_glyph_h_advance_func(keptAdvances, &LineShaper::KeptAdvance, nullptr, nullptr);
    hb_font_funcs_make_immutable(keptAdvances);
}

LineShaper::~LineShaper() {
    // The faces go first, because closing the library would also free the FreeType faces they
    // still point to.
    faces.clear();
    hb_font_funcs_destroy(keptAdvances);
    hb_buffer_destroy(buffer);
    if (library) FT_Done_FreeType(library);
}

void LineShaper::Open(_TTF_Font* font, const std::string& file, long index, int pixelHeight) {
    if (!font || faces.contains(font)) return;
    std::unique_ptr<Face, FaceDeleter> face(new Face);
    face->ttf = font;
    // As SDL_ttf opens its own: the size at 72 dpi, hinted as it renders (its default,
    // normal hinting), which the advances must match.
    if (!library || FT_New_Face(library, file.c_str(), index, &face->ft) != 0) {
        // FreeType takes the size in 64ths, so 24 pixels are passed as 1536; a zero width means
        // the same as the height, and zero resolutions mean 72 dpi.
        face->ft = nullptr;
    } else if (!FT_IS_SCALABLE(face->ft) || FT_Set_Char_Size(face->ft, 0, pixelHeight * 64, 0, 0) != 0) {
        FT_Done_Face(face->ft);
        face->ft = nullptr;
    } else {
        face->hinted = hb_ft_font_create(face->ft, nullptr);
        hb_ft_font_set_load_flags(face->hinted, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL);
        face->hb = hb_font_create_sub_font(face->hinted);
        // The advance callback gets the Face itself as its data. Moving the unique_ptr into the
        // map below does not move the Face, so the pointer stays good.
        hb_font_set_funcs(face->hb, keptAdvances, face.get(), nullptr);
        face->ascent = TTF_FontAscent(font);
        face->height = TTF_FontHeight(font);
    }
    if (face->hb) faces.emplace(font, std::move(face));
}

bool LineShaper::Measure(_TTF_Font* font, std::string_view utf8, glm::ivec2& size) {
    const auto found = faces.find(font);
    if (found == faces.end() || !buffer || utf8.empty()) return false;
    Face* face = found->second.get();
    hb_buffer_clear_contents(buffer);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, HB_SCRIPT_UNKNOWN);
    hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    face->characters.clear();
    // Before shaping, each entry holds a character and its first byte; shaping replaces the
    // characters with glyph indices, so they are copied out now.
    for (unsigned i = 0; i < count; ++i) face->characters.emplace_back(infos[i].cluster, infos[i].codepoint);
    hb_shape(face->hb, buffer, nullptr, 0);
    infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    // Only a line of one glyph per character, each the character's own, has the boxes
    // that SDL_ttf's metrics by character give.
    if (count != face->characters.size()) return false;
    hb_position_t x = 0, y = 0;
    // Starting from zero and the font's height, the size never falls below one full line, even for
    // small glyphs.
    int minX = 0, maxX = 0, minY = 0, maxY = face->height;
    for (unsigned g = 0; g < count; ++g) {
        const auto [cluster, code] = face->characters[g];
        if (infos[g].cluster != cluster || infos[g].codepoint != FT_Get_Char_Index(face->ft, code)) return false;
        const Box* box = BoxOf(*face, code);
        if (!box) return false;
        // Positions are in 64ths of a pixel and round down: 100 becomes 1, and -10 becomes -1
        // where a plain division would give 0.
        const int left = Floor26Dot6(x + positions[g].x_offset) + box->left;
        const int top = Floor26Dot6(y + face->ascent * 64 - positions[g].y_offset) - box->top;
        x += positions[g].x_advance;
        y += positions[g].y_advance;
        minX = std::min(minX, left);
        maxX = std::max(maxX, left + box->width);
        minY = std::min(minY, top);
        maxY = std::max(maxY, top + box->rows);
    }
    // The pen can end beyond the last box, as after a trailing space, and that room counts towards
    // the width.
    maxX = std::max(maxX, Floor26Dot6(x));
    size = {maxX - minX, maxY - minY};
    return true;
}

#else

LineShaper::LineShaper() = default;
LineShaper::~LineShaper() = default;

void LineShaper::Open(_TTF_Font*, const std::string&, long, int) {}

bool LineShaper::Measure(_TTF_Font*, std::string_view, glm::ivec2&) { return false; }

#endif
