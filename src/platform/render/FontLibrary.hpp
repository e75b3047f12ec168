#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include <glm/glm.hpp>

#include "platform/render/RenderBackend.hpp"

struct _TTF_Font;
struct SDL_Surface;

// The game's fonts through SDL_ttf, opened per (style, size) on first use. The font
// files come from the system's font packages, looked up at run time: Comfortaa
// (fonts-comfortaa), else DejaVu Sans (fonts-dejavu-core). Sizes are pixels per em.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False (an error was logged once) when no font file could be opened.
    bool Available() const { return available; }
    glm::ivec2 Measure(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth);
    // White text with straight alpha, or nullptr; the caller frees the surface.
    SDL_Surface* Render(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth);

    // The font file used for a style, or empty.
    static std::string FindFontFile(FontStyle style);

private:
    _TTF_Font* Font(int pixelHeight, FontStyle style);

    std::map<std::pair<int, int>, _TTF_Font*> fonts;
    std::string scratch;
    bool available = false;
    bool initialised = false;
};
