#pragma once

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/RenderBackend.hpp"

// The render backends' sprite textures by sprite and size bucket. Besides the exact
// bucket it finds a stand-in: a texture of the same sprite already rasterised at up to
// MaxStandInRatio times the size, which draws well enough scaled down for the moment
// an effect grows or shrinks through that size. Pooled copies are sized when
// play first uses them and effects grow and shrink in tweens; with the stand-in, what
// was rasterised ahead of play (SpriteWarmup) serves them, instead of new rasters in
// the middle of play.
class SpriteTextureCache {
public:
    // The texture for exactly this key, or NoTexture.
    TextureId Find(const SpriteTextureKey& key) const;
    static constexpr int MaxStandInRatio = 4;
    // At most this a side (an effect's first frame as it grows from nothing), any larger
    // texture stands in: too small to show how much it is scaled down.
    static constexpr int AnyStandInSide = 16;

    // The smallest texture of the key's sprite at least the key's size and at most
    // MaxStandInRatio times it (any larger, for a key of at most AnyStandInSide), for
    // which isMade(id) holds (it has been rasterised); NoTexture if none.
    template <class IsMade>
    TextureId FindStandIn(const SpriteTextureKey& key, IsMade&& isMade) const {
        const auto it = bySprite.find(key.sprite);
        if (it == bySprite.end()) return NoTexture;
        TextureId best = NoTexture;
        int bestSide = 0;
        const int keySide = std::max(key.size.x, key.size.y);
        for (const auto& [size, id] : it->second) {
            const int side = std::max(size.x, size.y);
            if (size.x < key.size.x || size.y < key.size.y) continue;
            if (keySide > AnyStandInSide && side > MaxStandInRatio * keySide) continue;
            if ((best == NoTexture || side < bestSide) && isMade(id)) {
                best = id;
                bestSide = side;
            }
        }
        return best;
    }
    // A texture made for the key.
    void Insert(const SpriteTextureKey& key, TextureId id);
    // Answers the key with a stand-in from now on.
    void Alias(const SpriteTextureKey& key, TextureId id) { byKey[key] = id; }

private:
    std::unordered_map<SpriteTextureKey, TextureId, SpriteTextureKeyHash> byKey;
    std::unordered_map<const Sprite*, std::vector<std::pair<glm::ivec2, TextureId>>> bySprite;
};
