#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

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

    // Declares that these sprites are shown in one another's place at the same scale
    // (animation frames, a card's face and back, a theme's walls), so whatever shows
    // one may show any: SpriteWarmup rasterises the whole group. Groups sharing a
    // sprite become one. Null entries are skipped.
    void Group(std::span<const Sprite* const> sprites);
    // Samples these sprites' textures so (Sprite::Sampling). A texture made before keeps
    // its sampling: call this before the sprites are first drawn or rasterised ahead.
    // Null entries are skipped.
    void SetSampling(std::span<const Sprite* const> sprites, TextureSampling sampling);
    // Calls visit(sprite) for `sprite` and every sprite grouped with it.
    template <class Visit>
    void ForEachInGroup(const Sprite& sprite, Visit&& visit) const {
        const auto it = groups.find(&sprite);
        if (it == groups.end()) {
            visit(sprite);
            return;
        }
        for (const Sprite* member : *it->second) visit(*member);
    }

private:
    // Whether every sprite given (nulls aside) is already in one and the same group.
    bool AlreadyOneGroup(std::span<const Sprite* const> sprites) const;

    std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites;
    std::unordered_map<std::string, bool> failed;
    std::unordered_map<const Sprite*, std::shared_ptr<std::vector<const Sprite*>>> groups;
};
