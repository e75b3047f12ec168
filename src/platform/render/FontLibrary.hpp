#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <SDL2/SDL_pixels.h>
#include <glm/glm.hpp>

#include "platform/render/RenderBackend.hpp"
#include "platform/render/GlyphLayoutCache.hpp"
#include "platform/render/LineShaper.hpp"

struct _TTF_Font;
struct SDL_Surface;

// The game's fonts through SDL_ttf, opened per (face, style, size) on first use. The
// font files come from the system's font packages, looked up at run time, in order of
// preference: Comfortaa (fonts-comfortaa: Latin, Cyrillic, Greek), DejaVu Sans
// (fonts-dejavu-core) and Noto Sans CJK (fonts-noto-cjk: Japanese, Chinese, Korean).
// Each text is drawn in the first face that has all its characters, so a Japanese label
// gets the CJK face while Latin ones keep Comfortaa; when no installed face has them all
// the first face draws it (missing characters as boxes) and one warning names the
// package to install. Sizes are pixels per em.
class FontLibrary {
public:
    // One typeface: its regular and bold files, and the face's index inside a font
    // collection (.ttc).
    struct Face {
        std::string name;
        std::string regular;
        std::string bold;
        long index = 0;
    };
    // The faces the game knows, whether installed or not, in order of preference.
    static std::vector<Face> KnownFaces();

    // The installed ones among KnownFaces().
    FontLibrary();
    // These faces (those whose regular file exists), in this order.
    explicit FontLibrary(const std::vector<Face>& faces);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False (an error was logged once) when no font file could be opened.
    bool Available() const { return available; }
    // Whether one installed face has every character of the text.
    bool Covers(std::string_view utf8);
    // The name of the face the text is drawn in ("" when no font is available).
    std::string FaceNameFor(std::string_view utf8);
    glm::ivec2 Measure(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth);
    // RenderBackend::PlaceGlyphs: each character where it lies in the whole line, by the
    // face's advances and kerning, in the face the whole text is drawn in. The layouts of
    // recent lines are kept, so a line laid out again asks the font nothing.
    glm::ivec2 PlaceGlyphs(std::string_view utf8, int pixelHeight, FontStyle style, std::vector<GlyphPlace>& out,
                           std::size_t keptBytes = 0);
    // White text with straight alpha (in a dark rim for BoldOutlined), or nullptr; the
    // caller frees the surface.
    SDL_Surface* Render(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth,
                        LineAlign lines = LineAlign::Left);

    // The file of the preferred installed face for a style, or empty.
    static std::string FindFontFile(FontStyle style);

private:
    // PlaceGlyphs without the kept layouts: the font's advances and kerning.
    glm::ivec2 PlaceGlyphsAfresh(std::string_view utf8, int pixelHeight, FontStyle style, std::vector<GlyphPlace>& out,
                                 std::size_t keptBytes);
    // Index into faces of the first face with every character, or -1 when none has.
    int CoveringFace(std::string_view utf8);
    // The face a text is drawn in: the covering one, else the first (warned once).
    std::size_t FaceFor(std::string_view utf8);
    _TTF_Font* Font(std::size_t face, int pixelHeight, FontStyle style);
    // The size of one line (no '\n') in an open font, as SDL_ttf measures it.
    glm::ivec2 LineSize(_TTF_Font* font, std::string_view utf8);
    SDL_Surface* RenderPlain(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth, LineAlign lines,
                             SDL_Color color);
    // BoldOutlined, or its rim alone when `withFill` is false.
    SDL_Surface* RenderOutlined(std::string_view utf8, int pixelHeight, int wrapWidth, LineAlign lines, bool withFill);

    // Dark plum: under any tint it stays darker than the text it rims.
    static constexpr SDL_Color OutlineColor{42, 20, 46, 255};

    std::vector<Face> faces;
    std::map<std::tuple<std::size_t, int, int>, _TTF_Font*> fonts;
    std::string scratch;
    GlyphLayoutCache layouts;
    LineShaper shaper;
    bool available = false;
    bool initialised = false;
    bool warnedUncovered = false;
};
