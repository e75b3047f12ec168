#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/Sprite.hpp"

// Loads sprites from the assets folder once and keeps them for the process's life, so
// `const Sprite*` handles stay valid. Keys are paths relative to the assets folder
// ("sprites/mirel/bubble.svg").
class SpriteLibrary {
public:
    // Our pictures are a few kilobytes of SVG; a far larger file is refused unread.
    static constexpr std::uintmax_t MaxSvgBytes = 4 * 1024 * 1024;

    static SpriteLibrary& Shared();

    // The sprite, or nullptr (an error is logged once per path) when the file is missing
    // or its size cannot be read.
    const Sprite* Get(const std::string& relativePath);
    // Registers a sprite made from SVG text in memory (generated shapes, tests); an
    // existing sprite under the same key is kept and returned.
    const Sprite* Add(const std::string& key, std::string svgText);

private:
    std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites;
    std::unordered_map<std::string, bool> failed;
};
