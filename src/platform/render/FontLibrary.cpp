#include "platform/render/FontLibrary.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <SDL2/SDL_ttf.h>

#include "platform/core/Log.hpp"

namespace {

// Glyph lookups are made at this size; which characters a face has does not depend on it.
constexpr int ProbePixelHeight = 16;

bool NeedsWrapping(std::string_view text, int wrapWidth) {
    return wrapWidth > 0 || text.find('\n') != std::string_view::npos;
}

// The dark rim of an outlined text: about a fourteenth of its height, at least a pixel.
int OutlineWidth(int pixelHeight) { return std::max(1, (pixelHeight + 7) / 14); }

bool Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The next code point of UTF-8 text, advancing `at`; U+FFFD for a broken sequence.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return U'\uFFFD';
    }
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++at;
            return U'\uFFFD';
        }
        code = (code << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(length);
    return code;
}

// Spaces, line breaks and other controls need no glyph.
bool NeedsGlyph(char32_t code) { return code > U' ' && code != 0x7F && code != 0x3000 && code != 0xA0; }

bool IsOutlined(FontStyle style) { return style == FontStyle::BoldOutlined || style == FontStyle::OutlineRim; }

} // namespace

std::vector<FontLibrary::Face> FontLibrary::KnownFaces() {
    return {
        {"Comfortaa", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
         "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", 0},
        {"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
         "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0},
        // The collection's first face is the Japanese one; it has the Chinese and Korean
        // characters too, with Japanese glyph shapes.
        {"Noto Sans CJK", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
         "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 0},
    };
}

FontLibrary::FontLibrary() : FontLibrary(KnownFaces()) {}

FontLibrary::FontLibrary(const std::vector<Face>& candidates) {
    // Always our own TTF_Init (it is counted): skipping it when another library had
    // started SDL_ttf made this one's TTF_Quit close the other's fonts under it.
    if (TTF_Init() != 0) {
        Log::Error(std::string("text cannot be drawn: SDL_ttf failed to start: ") + TTF_GetError());
        return;
    }
    initialised = true;
    for (const Face& face : candidates) {
        if (Exists(face.regular)) faces.push_back(face);
    }
    available = !faces.empty();
    if (!available) {
        Log::Error("no font found: install fonts-comfortaa or fonts-dejavu-core "
                   "(looked in /usr/share/fonts/truetype/comfortaa and /usr/share/fonts/truetype/dejavu)");
    }
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : fonts) {
        if (font) TTF_CloseFont(font);
    }
    // SDL_ttf counts TTF_Init calls, so each library undoes its own.
    if (initialised) TTF_Quit();
}

std::string FontLibrary::FindFontFile(FontStyle style) {
    for (const Face& face : KnownFaces()) {
        if (!Exists(face.regular)) continue;
        return style != FontStyle::Regular && Exists(face.bold) ? face.bold : face.regular;
    }
    return {};
}

_TTF_Font* FontLibrary::Font(std::size_t face, int pixelHeight, FontStyle style) {
    if (!available || pixelHeight <= 0 || face >= faces.size()) return nullptr;
    const auto key = std::make_tuple(face, pixelHeight, static_cast<int>(style));
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    const Face& f = faces[face];
    const std::string& file = style != FontStyle::Regular && Exists(f.bold) ? f.bold : f.regular;
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), pixelHeight, f.index);
    if (!font) Log::Error("font '" + file + "' cannot be opened: " + TTF_GetError());
    shaper.Open(font, file, f.index, pixelHeight);
    fonts[key] = font;
    return font;
}

glm::ivec2 FontLibrary::LineSize(TTF_Font* font, std::string_view utf8) {
    glm::ivec2 size(0);
    if (shaper.Measure(font, utf8, size)) return size;
    scratch.assign(utf8);
    TTF_SizeUTF8(font, scratch.c_str(), &size.x, &size.y);
    return size;
}

int FontLibrary::CoveringFace(std::string_view utf8) {
    for (std::size_t face = 0; face < faces.size(); ++face) {
        TTF_Font* probe = Font(face, ProbePixelHeight, FontStyle::Regular);
        if (!probe) continue;
        bool covers = true;
        for (std::size_t at = 0; covers && at < utf8.size();) {
            const char32_t code = NextCodePoint(utf8, at);
            covers = !NeedsGlyph(code) || TTF_GlyphIsProvided32(probe, static_cast<Uint32>(code)) != 0;
        }
        if (covers) return static_cast<int>(face);
    }
    return -1;
}

bool FontLibrary::Covers(std::string_view utf8) { return CoveringFace(utf8) >= 0; }

std::size_t FontLibrary::FaceFor(std::string_view utf8) {
    const int face = CoveringFace(utf8);
    if (face >= 0) return static_cast<std::size_t>(face);
    if (!warnedUncovered && available) {
        warnedUncovered = true;
        Log::Warning("no installed font has every character of \"" + std::string(utf8) +
                     "\"; it is drawn with boxes for the missing ones (fonts-noto-cjk has the Japanese, Chinese "
                     "and Korean ones)");
    }
    return 0;
}

std::string FontLibrary::FaceNameFor(std::string_view utf8) {
    return available ? faces[FaceFor(utf8)].name : std::string();
}

glm::ivec2 FontLibrary::Measure(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth) {
    if (utf8.empty()) return {0, 0};
    if (IsOutlined(style)) {
        // As RenderOutlined lays it out.
        const int rim = OutlineWidth(pixelHeight);
        const int fillWrap = wrapWidth > 0 ? std::max(1, wrapWidth - 2 * rim) : 0;
        return Measure(utf8, pixelHeight, FontStyle::Bold, fillWrap) + glm::ivec2(2 * rim);
    }
    TTF_Font* font = Font(FaceFor(utf8), pixelHeight, style);
    if (!font) return {0, 0};
    if (NeedsWrapping(utf8, wrapWidth)) {
        SDL_Surface* surface = Render(utf8, pixelHeight, style, wrapWidth);
        if (!surface) return {0, 0};
        const glm::ivec2 size(surface->w, surface->h);
        SDL_FreeSurface(surface);
        return size;
    }
    return LineSize(font, utf8);
}

glm::ivec2 FontLibrary::PlaceGlyphs(std::string_view utf8, int pixelHeight, FontStyle style,
                                    std::vector<GlyphPlace>& out, std::size_t keptBytes) {
    glm::ivec2 kept(0);
    if (layouts.Find(utf8, pixelHeight, style, out, kept)) return kept;
    const glm::ivec2 size = PlaceGlyphsAfresh(utf8, pixelHeight, style, out, keptBytes);
    layouts.Keep(utf8, pixelHeight, style, out, size);
    return size;
}

glm::ivec2 FontLibrary::PlaceGlyphsAfresh(std::string_view utf8, int pixelHeight, FontStyle style,
                                          std::vector<GlyphPlace>& out, std::size_t keptBytes) {
    const bool outlined = IsOutlined(style);
    // The kept glyphs are the first layer's (an outlined text's rims) inside the kept bytes.
    std::size_t kept = 0;
    const FontStyle first = outlined ? FontStyle::OutlineRim : style;
    while (kept < out.size() && out[kept].style == first && out[kept].offset + out[kept].length <= keptBytes) ++kept;
    out.resize(kept);
    TTF_Font* font = utf8.empty() ? nullptr : Font(FaceFor(utf8), pixelHeight, outlined ? FontStyle::Bold : style);
    if (!font) {
        out.clear();
        return {0, 0};
    }
    // A glyph starts where the line before it ends, measured as the whole line is laid
    // out (fractional advances and kerning summed before rounding, which whole-pixel
    // advances added up would drift from by a pixel every few glyphs), or at its left
    // bearing before that when the bearing is negative, as its own texture does.
    for (std::size_t at = kept > 0 ? out.back().offset + out.back().length : 0; at < utf8.size();) {
        const std::size_t start = at;
        const auto code = static_cast<Uint32>(NextCodePoint(utf8, at));
        if (!NeedsGlyph(code)) continue;
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, code, &minX, &maxX, &minY, &maxY, &advance) != 0) minX = 0;
        const int lineBefore = start > 0 ? LineSize(font, utf8.substr(0, start)).x : 0;
        out.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(at - start),
                       first, {lineBefore + std::min(0, minX), 0}});
    }
    if (outlined) {
        // The fills over all the rims, each a rim's width in from its rim's corner.
        const int rim = OutlineWidth(pixelHeight);
        const std::size_t rims = out.size();
        for (std::size_t i = 0; i < rims; ++i) {
            GlyphPlace fill = out[i];
            fill.style = FontStyle::Bold;
            fill.at += glm::ivec2(rim);
            out.push_back(fill);
        }
    }
    return Measure(utf8, pixelHeight, outlined ? FontStyle::BoldOutlined : style, 0);
}

SDL_Surface* FontLibrary::Render(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth,
                                 LineAlign lines) {
    if (IsOutlined(style)) {
        return RenderOutlined(utf8, pixelHeight, wrapWidth, lines, style == FontStyle::BoldOutlined);
    }
    return RenderPlain(utf8, pixelHeight, style, wrapWidth, lines, {255, 255, 255, 255});
}

SDL_Surface* FontLibrary::RenderOutlined(std::string_view utf8, int pixelHeight, int wrapWidth, LineAlign lines,
                                         bool withFill) {
    // The rim is the same glyphs in the dark colour stamped around a circle, so it
    // follows the fill's own lines exactly; the fill goes on top, the rim's width in.
    const int rim = OutlineWidth(pixelHeight);
    const int fillWrap = wrapWidth > 0 ? std::max(1, wrapWidth - 2 * rim) : 0;
    SDL_Surface* fill = RenderPlain(utf8, pixelHeight, FontStyle::Bold, fillWrap, lines, {255, 255, 255, 255});
    SDL_Surface* dark = fill ? RenderPlain(utf8, pixelHeight, FontStyle::Bold, fillWrap, lines, OutlineColor) : nullptr;
    SDL_Surface* out = dark ? SDL_CreateRGBSurfaceWithFormat(0, fill->w + 2 * rim, fill->h + 2 * rim, 32,
                                                            SDL_PIXELFORMAT_ARGB8888)
                            : nullptr;
    if (out) {
        SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
        SDL_SetSurfaceBlendMode(dark, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
        constexpr int Stamps = 16;
        for (int i = 0; i < Stamps; ++i) {
            const double angle = 2.0 * 3.14159265358979 * i / Stamps;
            SDL_Rect at{rim + static_cast<int>(std::lround(rim * std::cos(angle))),
                        rim + static_cast<int>(std::lround(rim * std::sin(angle))), dark->w, dark->h};
            SDL_BlitSurface(dark, nullptr, out, &at);
        }
        SDL_Rect at{rim, rim, fill->w, fill->h};
        if (withFill) SDL_BlitSurface(fill, nullptr, out, &at);
    }
    if (fill) SDL_FreeSurface(fill);
    if (dark) SDL_FreeSurface(dark);
    return out;
}

SDL_Surface* FontLibrary::RenderPlain(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth,
                                      LineAlign lines, SDL_Color color) {
    if (utf8.empty()) return nullptr;
    TTF_Font* font = Font(FaceFor(utf8), pixelHeight, style);
    if (!font) return nullptr;
    // A font is shared by every text of its size: the alignment is set for each.
    TTF_SetFontWrappedAlign(font, lines == LineAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : lines == LineAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_LEFT);
    scratch.assign(utf8);
    SDL_Surface* surface = NeedsWrapping(utf8, wrapWidth)
                               ? TTF_RenderUTF8_Blended_Wrapped(font, scratch.c_str(), color,
                                                                static_cast<Uint32>(std::max(0, wrapWidth)))
                               : TTF_RenderUTF8_Blended(font, scratch.c_str(), color);
    if (!surface) Log::Error(std::string("text cannot be drawn: ") + TTF_GetError());
    return surface;
}
