#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

// Counts flashes in a run of drawn frames the way the photosensitivity guidelines for
// games and the web count them: the screen is split into small cells, each cell's
// relative luminance is followed frame by frame, and a transition is a rise or fall of
// FlashLuminanceStep or more since the last turn (while the darker state is below
// DarkerStateLimit); a flash is a pair of opposing transitions. A second's flashes over a
// share of the screen are the most flashes that at least that share of the cells made in
// those 60 frames. A red transition is a change of RedChromaStep or more in the cell's
// chromaticity (CIE 1976 u'v') to or from a saturated red (linear R / (R + G + B) of
// SaturatedRed or more); red flashes are pairs of them.
class FlashMeter {
public:
    static constexpr float FlashLuminanceStep = 0.1f;
    static constexpr float DarkerStateLimit = 0.8f;
    static constexpr float SaturatedRed = 0.8f;
    static constexpr float RedChromaStep = 0.2f;
    static constexpr int FramesPerSecond = 60;
    static constexpr int CellsAcross = 5;

    // The share of the screen that counts as a flashing area (0.2: a fifth of it).
    explicit FlashMeter(float areaShare) : areaShare(areaShare) {}

    // One drawn frame: opaque RGBA rows from the top.
    void AddFrame(std::span<const std::uint8_t> rgba, glm::ivec2 size);

    int Frames() const { return frames; }
    // The most flashes any 60 consecutive frames made over the area share.
    int MostFlashesInASecond() const { return mostFlashes; }
    // The frame that closed the second with the most flashes.
    int MostFlashesAtFrame() const { return mostFlashesFrame; }
    // The longest stretch, in frames, in which every second held a flash over the area share.
    int LongestFlashingFrames() const { return longestFlashing; }
    // The most red flashes any 60 consecutive frames made over the area share.
    int MostRedFlashesInASecond() const { return mostRedFlashes; }

private:
    struct Cell {
        float reference = 0.0f;  // the extreme since the last turn
        int direction = 0;       // 1 rising, -1 falling, 0 not yet known
        float low = 0.0f;
        float high = 0.0f;
    };
    struct Chroma {
        glm::vec2 uv{0.0f};
        bool red = false;
    };
    // The second's flashes over the area share from per-cell transition counts.
    int FlashesOverShare(const std::vector<int>& counts) const;
    // Whether the cell's luminance turned this frame.
    static bool Follow(Cell& cell, float luminance);
    // Whether the cell's colour made a red transition this frame.
    static bool FollowRed(Chroma& reference, const Chroma& now);
    void Resize(glm::ivec2 cellCount);

    float areaShare;
    glm::ivec2 cellsSize{0};
    std::vector<Cell> cells;
    std::vector<Chroma> chromaReference;
    // Transitions per cell in each of the last 60 frames, and their sums.
    std::vector<std::uint8_t> history;
    std::vector<std::uint8_t> redHistory;
    std::vector<int> counts;
    std::vector<int> redCounts;
    std::vector<float> luminance;
    std::vector<Chroma> chroma;
    int frames = 0;
    int mostFlashes = 0;
    int mostFlashesFrame = 0;
    int mostRedFlashes = 0;
    int flashingRun = 0;
    int longestFlashing = 0;
};
