/*
 * Looks up text textures by a string key that joins the layout settings and the text, built in one
 * reused buffer.
 */
#include "platform/render/TextCache.hpp"

#include <charconv>

void TextCache::BuildKey(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth, LineAlign lines) {
    scratch.clear();
    char number[16];
    for (int v : {pixelHeight, static_cast<int>(style), wrapWidth, static_cast<int>(lines)}) {
        const auto end = std::to_chars(number, number + sizeof number, v).ptr;
        scratch.append(number, end).push_back('|');
    }
    // Height 24, style 0, wrap 300, alignment 1 and text "Hi" give "24|0|300|1|Hi". The text comes
    // last, so a '|' inside it cannot be mistaken for a separator.
    scratch.append(utf8);
}

TextureId TextCache::Find(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth, LineAlign lines) {
    BuildKey(utf8, pixelHeight, style, wrapWidth, lines);
    const auto it = map.find(std::string_view(scratch));
    return it == map.end() ? NoTexture : it->second;
}

void TextCache::Erase(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth, LineAlign lines) {
    BuildKey(utf8, pixelHeight, style, wrapWidth, lines);
    if (const auto it = map.find(std::string_view(scratch)); it != map.end()) map.erase(it);
}
