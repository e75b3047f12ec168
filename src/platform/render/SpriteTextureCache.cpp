#include "platform/render/SpriteTextureCache.hpp"

TextureId SpriteTextureCache::Find(const SpriteTextureKey& key) const {
    const auto it = byKey.find(key);
    return it == byKey.end() ? NoTexture : it->second;
}

void SpriteTextureCache::Insert(const SpriteTextureKey& key, TextureId id) {
    byKey[key] = id;
    bySprite[key.sprite].emplace_back(key.size, id);
}
