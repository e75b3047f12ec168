#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

// Every texture a render backend holds, counted in bytes in this one place (sprites,
// texts, render targets: whatever is added to the game draws through the backend, so
// it is counted here too), and the choice of which sprite textures to let go when the
// total is over the budget.
//
// A warm-up (the pictures a level can show, rasterised as it is prepared) marks the
// start of a set: the textures it asks for and those drawn since are the level's and
// are never picked, so letting go of textures never causes a rasterisation in play. Only sprite
// textures last used before the latest warm-up and idle for a while are picked (the
// menu's pictures under a level, an earlier level's theme), least recently used first,
// until the total is back within the budget (at a warm-up, before its pictures are
// made, so two levels' themes are never held at once); they are made again, from the raster
// cache when there is one, if they are shown again.
class TextureBudget {
public:
    enum class Kind : std::uint8_t { Sprite, Text, Target };
    static constexpr std::size_t BytesPerPixel = 4;
    // Textures unused for this many presented frames (2 s at 60 Hz) may be let go.
    static constexpr std::uint64_t IdleFrames = 120;

    struct Figures {
        std::size_t count = 0;
        std::size_t bytes = 0;
        std::size_t spriteBytes = 0;
        std::size_t textBytes = 0;
        std::size_t targetBytes = 0;
        std::size_t peakBytes = 0;
        std::size_t budgetBytes = 0;
        std::uint64_t released = 0;
    };

    // A budget of `screens` whole screens of pixels: it follows the output size, since
    // pictures are rasterised at the size they are shown.
    static std::size_t ScreensOf(glm::ivec2 outputSize, double screens);

    void SetBudget(std::size_t bytes) { budget = bytes; }
    std::size_t Budget() const { return budget; }

    // Ids are the backend's small integers (1, 2, ...); adding an id again replaces it.
    void Add(std::uint32_t id, Kind kind, glm::ivec2 size, std::uint64_t frame);
    void Remove(std::uint32_t id);
    void Touch(std::uint32_t id, std::uint64_t frame) {
        if (id > 0 && id <= entries.size()) entries[id - 1].lastUsed = frame;
    }
    // A level's warm-up happens at this frame; the caller touches what it asks for.
    void MarkWarmup(std::uint64_t frame) { warmupFrame = frame; }

    // Sprite textures to let go (see the class comment), least recently used first;
    // empty when the total is within the budget. The caller releases them and calls
    // Remove for each. At a warm-up, before the level's pictures are made, textures
    // not drawn since the last frame may go at once (idleFrames 1), so the last
    // level's theme and the new one are not held together.
    std::vector<std::uint32_t> PickReleases(std::uint64_t frame, std::uint64_t idleFrames = IdleFrames) const;
    void CountReleased(std::size_t n) { released += n; }

    Figures Summary() const;
    std::size_t Bytes() const { return bytes; }

private:
    struct Entry {
        bool live = false;
        Kind kind = Kind::Sprite;
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
    };
    std::vector<Entry> entries;  // index = id - 1
    std::size_t bytes = 0;
    std::size_t peak = 0;
    std::size_t budget = 0;
    std::uint64_t warmupFrame = 0;
    std::uint64_t released = 0;
};
