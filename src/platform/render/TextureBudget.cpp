/*
 * Keeps a ledger of texture sizes in a table indexed by id, with a running byte total and its
 * peak, and works out which sprite textures to give up. Add and Remove keep the total equal to the
 * sum of the live entries. PickReleases only reads the ledger, so the total falls once the caller
 * passes the picked ids to Remove.
 */
#include "platform/render/TextureBudget.hpp"

#include <algorithm>

std::size_t TextureBudget::ScreensOf(glm::ivec2 outputSize, double screens) {
    const double pixels = static_cast<double>(std::max(outputSize.x, 1)) * static_cast<double>(std::max(outputSize.y, 1));
    return static_cast<std::size_t>(pixels * static_cast<double>(BytesPerPixel) * screens);
}

void TextureBudget::Add(std::uint32_t id, Kind kind, glm::ivec2 size, std::uint64_t frame) {
    if (id == 0) return;
    // Takes the old size of a reused id off the total first: replacing 100 bytes by 60 lowers it
    // by 40.
    Remove(id);
    if (entries.size() < id) entries.resize(id);
    Entry& e = entries[id - 1];
    e.live = true;
    e.kind = kind;
    e.bytes = static_cast<std::size_t>(std::max(size.x, 0)) * static_cast<std::size_t>(std::max(size.y, 0)) * BytesPerPixel;
    e.lastUsed = frame;
    bytes += e.bytes;
    peak = std::max(peak, bytes);
}

void TextureBudget::Remove(std::uint32_t id) {
    if (id == 0 || id > entries.size() || !entries[id - 1].live) return;
    Entry& e = entries[id - 1];
    bytes -= e.bytes;
    e = {};
}

std::vector<std::uint32_t> TextureBudget::PickReleases(std::uint64_t frame, std::uint64_t idleFrames) const {
    std::vector<std::uint32_t> picked;
    if (bytes <= budget) return picked;
    for (std::uint32_t id = 1; id <= entries.size(); ++id) {
        const Entry& e = entries[id - 1];
        // A sum, since the unsigned frame - lastUsed would wrap if lastUsed were ahead.
        const bool idle = frame >= e.lastUsed + idleFrames;
        if (e.live && e.kind == Kind::Sprite && idle && e.lastUsed < warmupFrame) picked.push_back(id);
    }
    std::sort(picked.begin(), picked.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Entry &ea = entries[a - 1], &eb = entries[b - 1];
        return ea.lastUsed != eb.lastUsed ? ea.lastUsed < eb.lastUsed : a < b;
    });
    std::size_t total = bytes;
    // With 100 bytes held, a budget of 70 and candidates of 20 each, keep stops at 2 with 60 left.
    std::size_t keep = 0;
    while (keep < picked.size() && total > budget) total -= entries[picked[keep++] - 1].bytes;
    picked.resize(keep);
    return picked;
}

TextureBudget::Figures TextureBudget::Summary() const {
    Figures f;
    for (const Entry& e : entries) {
        if (!e.live) continue;
        ++f.count;
        (e.kind == Kind::Sprite ? f.spriteBytes : e.kind == Kind::Text ? f.textBytes : f.targetBytes) += e.bytes;
    }
    f.bytes = bytes;
    f.peakBytes = peak;
    f.budgetBytes = budget;
    f.released = released;
    return f;
}
