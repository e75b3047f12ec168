#include "platform/render/GlyphLayoutCache.hpp"

#include <algorithm>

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
    if (lines.size() < Lines) {
        lines.emplace_back();
    } else {
        std::iter_swap(std::min_element(lines.begin(), lines.end(),
                                        [](const Line& a, const Line& b) { return a.used < b.used; }),
                       lines.end() - 1);
    }
    Line& line = lines.back();
    line.text.assign(utf8);
    line.pixelHeight = pixelHeight;
    line.style = style;
    line.glyphs.assign(glyphs.begin(), glyphs.end());
    line.size = size;
    line.used = ++clock;
}
