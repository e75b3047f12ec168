/*
 * Keeps line layouts in a fixed set of slots, searched one after another. Find copies a match out
 * and Keep overwrites the slot with the lowest stamp, both stamping from one rising clock. Slots
 * not yet used have stamp zero, so they are filled before a kept line is lost.
 */
#include "platform/render/GlyphLayoutCache.hpp"

#include <algorithm>

GlyphLayoutCache::GlyphLayoutCache() : lines(Lines) {
    for (Line& line : lines) {
        line.text.reserve(ReservedGlyphs);
        line.glyphs.reserve(ReservedGlyphs);
    }
}

bool GlyphLayoutCache::Find(std::string_view utf8, int pixelHeight, FontStyle style, std::vector<GlyphPlace>& out,
                            glm::ivec2& size) {
    for (Line& line : lines) {
        if (line.pixelHeight != pixelHeight || line.style != style || line.text != utf8) continue;
        line.used = ++clock;
        out.assign(line.glyphs.begin(), line.glyphs.end());
        size = line.size;
        return true;
    }
    return false;
}

void GlyphLayoutCache::Keep(std::string_view utf8, int pixelHeight, FontStyle style,
                            const std::vector<GlyphPlace>& glyphs, glm::ivec2 size) {
    // Keep does not check whether the line is already kept, so it belongs after a failed Find.
    Line& line = *std::min_element(lines.begin(), lines.end(),
                                   [](const Line& a, const Line& b) { return a.used < b.used; });
    line.text.assign(utf8);
    line.pixelHeight = pixelHeight;
    line.style = style;
    line.glyphs.assign(glyphs.begin(), glyphs.end());
    line.size = size;
    line.used = ++clock;
}
