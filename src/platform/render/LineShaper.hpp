#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

struct _TTF_Font;
struct FT_LibraryRec_;
struct hb_buffer_t;
struct hb_font_t;
struct hb_font_funcs_t;

// Measures one line of text to the pixel as SDL_ttf's TTF_SizeUTF8 does (each glyph's
// box at its shaped pen position, floored to whole pixels, and the pen's end), but shaped
// in a kept HarfBuzz buffer on a FreeType face of its own, opened from the same file at
// the same size and hinting. SDL_ttf makes and frees a buffer for every line it measures,
// which allocates each time: a label whose number counts measured a new line every frame.
// Once the buffer has grown and the glyphs' boxes are read, measuring allocates nothing.
// The boxes come from the SDL_ttf font itself (TTF_GlyphMetrics32), so they are the ones
// it draws with. Where the shaping puts a glyph that is not its character's own (a
// ligature), or SDL_ttf does not shape with HarfBuzz (the browser build), it says so and
// the caller asks SDL_ttf.
class LineShaper {
public:
    LineShaper();
    ~LineShaper();
    LineShaper(const LineShaper&) = delete;
    LineShaper& operator=(const LineShaper&) = delete;

    // Opens the shaping face of an SDL_ttf font just opened from `file` (face `index`) at
    // `pixelHeight`, which stays open while this shaper lives.
    void Open(_TTF_Font* font, const std::string& file, long index, int pixelHeight);
    // The size TTF_SizeUTF8 gives `utf8` (one line, no '\n') on an opened font; false when
    // it cannot be measured here.
    bool Measure(_TTF_Font* font, std::string_view utf8, glm::ivec2& size);

private:
    // A glyph's box in pixels, as SDL_ttf keeps it.
    struct Box {
        char32_t code = 0;
        int left = 0;
        int width = 0;
        int top = 0;
        int rows = 0;
    };
    struct Face;
    struct FaceDeleter {
        void operator()(Face* face) const;
    };
    static const Box* BoxOf(Face& face, char32_t code);
    static std::int32_t KeptAdvance(hb_font_t* font, void* face, std::uint32_t glyph, void*);

    FT_LibraryRec_* library = nullptr;
    hb_buffer_t* buffer = nullptr;
    hb_font_funcs_t* keptAdvances = nullptr;
    std::map<_TTF_Font*, std::unique_ptr<Face, FaceDeleter>> faces;
};
