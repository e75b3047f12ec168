#include "platform/render/FontLibrary.hpp"

#include <filesystem>

#include <SDL2/SDL_ttf.h>

#include "platform/core/Log.hpp"

namespace {

bool NeedsWrapping(std::string_view text, int wrapWidth) {
    return wrapWidth > 0 || text.find('\n') != std::string_view::npos;
}

} // namespace

FontLibrary::FontLibrary() {
    // Always our own TTF_Init (it is counted): skipping it when another library had
    // started SDL_ttf made this one's TTF_Quit close the other's fonts under it.
    if (TTF_Init() != 0) {
        Log::Error(std::string("text cannot be drawn: SDL_ttf failed to start: ") + TTF_GetError());
        return;
    }
    initialised = true;
    available = !FindFontFile(FontStyle::Regular).empty();
    if (!available) {
        Log::Error("no font found: install fonts-comfortaa or fonts-dejavu-core "
                   "(looked in /usr/share/fonts/truetype/comfortaa and /usr/share/fonts/truetype/dejavu)");
    }
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
    // SDL_ttf counts TTF_Init calls, so each library undoes its own.
    if (initialised) TTF_Quit();
}

std::string FontLibrary::FindFontFile(FontStyle style) {
    const bool bold = style == FontStyle::Bold;
    const char* candidates[] = {
        bold ? "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
             : "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
        bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    for (const char* path : candidates) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) return path;
    }
    return {};
}

_TTF_Font* FontLibrary::Font(int pixelHeight, FontStyle style) {
    if (!available || pixelHeight <= 0) return nullptr;
    const auto key = std::make_pair(pixelHeight, static_cast<int>(style));
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(FindFontFile(style).c_str(), pixelHeight);
    if (!font) Log::Error(std::string("font cannot be opened: ") + TTF_GetError());
    fonts[key] = font;
    return font;
}

glm::ivec2 FontLibrary::Measure(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth) {
    if (utf8.empty()) return {0, 0};
    TTF_Font* font = Font(pixelHeight, style);
    if (!font) return {0, 0};
    if (NeedsWrapping(utf8, wrapWidth)) {
        SDL_Surface* surface = Render(utf8, pixelHeight, style, wrapWidth);
        if (!surface) return {0, 0};
        const glm::ivec2 size(surface->w, surface->h);
        SDL_FreeSurface(surface);
        return size;
    }
    scratch.assign(utf8);
    int w = 0, h = 0;
    TTF_SizeUTF8(font, scratch.c_str(), &w, &h);
    return {w, h};
}

SDL_Surface* FontLibrary::Render(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth) {
    TTF_Font* font = Font(pixelHeight, style);
    if (!font || utf8.empty()) return nullptr;
    scratch.assign(utf8);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = NeedsWrapping(utf8, wrapWidth)
                               ? TTF_RenderUTF8_Blended_Wrapped(font, scratch.c_str(), white,
                                                                static_cast<Uint32>(std::max(0, wrapWidth)))
                               : TTF_RenderUTF8_Blended(font, scratch.c_str(), white);
    if (!surface) Log::Error(std::string("text cannot be drawn: ") + TTF_GetError());
    return surface;
}
