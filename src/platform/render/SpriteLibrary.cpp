/*
 * Loads each SVG sprite once, owns it, and records which sprites may be shown in place of one
 * another. Get and Add share one map keyed by path, and Get also remembers paths that failed.
 * Group gives all members of a group the same list, so looking up one member leads to the rest.
 */
#include "platform/render/SpriteLibrary.hpp"

#include <algorithm>

#include "platform/core/Assets.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TextFile.hpp"

SpriteLibrary& SpriteLibrary::Shared() {
    static SpriteLibrary library;
    return library;
}

const Sprite* SpriteLibrary::Get(const std::string& relativePath) {
    if (auto it = sprites.find(relativePath); it != sprites.end()) return it->second.get();
    // A path that failed once is not read again, even if the file appears later. Loaded sprites
    // are looked up first, so Add can still supply one under that path.
    if (failed.count(relativePath)) return nullptr;
    const std::string full = Assets::Path(relativePath);
    std::string reason;
    const auto text = TextFile::Read(full, MaxSvgBytes, reason);
    if (!text) {
        Log::Error("sprite " + reason);
        failed[relativePath] = true;
        return nullptr;
    }
    const auto size = Sprite::ParseSvgSize(*text, &reason);
    if (!size) {
        Log::Error("sprite '" + full + "': " + reason);
        failed[relativePath] = true;
        return nullptr;
    }
    // The entry is made only after the size has been parsed, so a failed load leaves no null
    // sprite in the map.
    auto& slot = sprites[relativePath];
    slot = std::make_unique<Sprite>(relativePath, *text, *size);
    return slot.get();
}

const Sprite* SpriteLibrary::Add(const std::string& key, std::string svgText) {
    if (auto it = sprites.find(key); it != sprites.end()) return it->second.get();
    std::string reason;
    const auto size = Sprite::ParseSvgSize(svgText, &reason);
    if (!size) {
        Log::Error("sprite '" + key + "': " + reason);
        return nullptr;
    }
    auto& slot = sprites[key];
    slot = std::make_unique<Sprite>(key, std::move(svgText), *size);
    return slot.get();
}

// Groups are compared by the address of their shared list, not by its contents. With no sprites,
// or only nulls, the answer is true and Group does nothing; a sprite in no group makes it false.
bool SpriteLibrary::AlreadyOneGroup(std::span<const Sprite* const> sprites) const {
    const std::vector<const Sprite*>* shared = nullptr;
    for (const Sprite* sprite : sprites) {
        if (!sprite) continue;
        const auto it = groups.find(sprite);
        if (it == groups.end() || (shared && it->second.get() != shared)) return false;
        shared = it->second.get();
    }
    return true;
}

void SpriteLibrary::SetSampling(std::span<const Sprite* const> marked, TextureSampling sampling) {
    for (const Sprite* sprite : marked) {
        if (!sprite) continue;
        // The library owns its sprites; one not found here is not its to change.
        const auto it = sprites.find(sprite->Path());
        if (it != sprites.end() && it->second.get() == sprite) it->second->SetSampling(sampling);
    }
}

void SpriteLibrary::Group(std::span<const Sprite* const> sprites) {
    // A button groups its states again each time one is set, during play too: when
    // nothing would change, nothing is merged or allocated.
    if (AlreadyOneGroup(sprites)) return;
    auto merged = std::make_shared<std::vector<const Sprite*>>();
    const auto add = [&](const Sprite* sprite) {
        if (sprite && std::find(merged->begin(), merged->end(), sprite) == merged->end()) merged->push_back(sprite);
    };
    for (const Sprite* sprite : sprites) {
        if (!sprite) continue;
        if (auto it = groups.find(sprite); it != groups.end()) {
            for (const Sprite* member : *it->second) add(member);
        }
        add(sprite);
    }
    // Repoints members brought in from old groups too: with groups {A, B} and {C, D}, grouping B
    // and C gives all four the list A, B, C, D.
    for (const Sprite* member : *merged) groups[member] = merged;
}
