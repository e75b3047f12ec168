#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/RenderBackend.hpp"

// The textures of rendered texts, by text and style. Finding a text that is already
// cached allocates nothing: the key is built in a kept buffer, and the map is searched
// by view.
class TextCache {
public:
    // The cached texture, or NoTexture; remembers the key for Insert.
    TextureId Find(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth, LineAlign lines);
    // Caches `texture` under the key of the last Find.
    void Insert(TextureId texture) { map.emplace(scratch, texture); }
    void Erase(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth, LineAlign lines);

    // Drops every entry whose texture the predicate picks.
    template <class Pick>
    void EraseIf(Pick pick) {
        for (auto it = map.begin(); it != map.end();) {
            it = pick(it->second) ? map.erase(it) : std::next(it);
        }
    }
    void Clear() { map.clear(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    void BuildKey(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth, LineAlign lines);

    std::unordered_map<std::string, TextureId, Hash, std::equal_to<>> map;
    std::string scratch;
};
