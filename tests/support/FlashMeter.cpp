/*
 * Averages each frame into coarse cells in linear light and follows each cell's luminance and
 * colour through a small state machine that reports turns. AddFrame keeps the turns in a 60-frame
 * ring buffer with running sums, and FlashesOverShare reduces the sums to one figure per frame,
 * from which the maxima are taken. Time is counted in frames, so they must arrive in order at the
 * 60 Hz rate.
 */
#include "support/FlashMeter.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// sRGB 8-bit channel to linear light.
const std::array<float, 256>& Linear() {
    // Built once on first use, so the per-pixel loop does a lookup instead of calling pow.
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const float c = static_cast<float>(i) / 255.0f;
            t[static_cast<std::size_t>(i)] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        return t;
    }();
    return table;
}

// Below this sum of linear channels a cell is too dark to have a colour.
constexpr float ColourlessBelow = 0.05f;

// Linear sRGB to CIE 1976 u'v' and whether the colour is a saturated red.
glm::vec2 Chromaticity(glm::vec3 c) {
    const float x = 0.4124f * c.r + 0.3576f * c.g + 0.1805f * c.b;
    const float y = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    const float z = 0.0193f * c.r + 0.1192f * c.g + 0.9505f * c.b;
    const float d = x + 15.0f * y + 3.0f * z;
    // Black makes the denominator zero, so it gets the point (0, 0) instead of a division by zero.
    return d <= 0.0f ? glm::vec2(0.0f) : glm::vec2(4.0f * x / d, 9.0f * y / d);
}

} // namespace

// Setting frames to 0 makes the next AddFrame seed the cells instead of comparing them with an
// older grid; the maxima found so far stay.
void FlashMeter::Resize(glm::ivec2 cellCount) {
    cellsSize = cellCount;
    const auto n = static_cast<std::size_t>(cellCount.x) * static_cast<std::size_t>(cellCount.y);
    cells.assign(n, Cell{});
    chromaReference.assign(n, Chroma{});
    history.assign(n * FramesPerSecond, 0);
    redHistory.assign(n * FramesPerSecond, 0);
    counts.assign(n, 0);
    redCounts.assign(n, 0);
    luminance.assign(n, 0.0f);
    chroma.assign(n, Chroma{});
    frames = 0;
}

void FlashMeter::AddFrame(std::span<const std::uint8_t> rgba, glm::ivec2 size) {
    // A 540 x 960 frame gives 108-pixel cells, 5 across and 8 down; the last 96 rows fill no whole
    // cell and are not measured.
    const int cellPixels = std::max(1, size.x / CellsAcross);
    const glm::ivec2 cellCount = size / cellPixels;
    if (cellCount.x <= 0 || cellCount.y <= 0 || rgba.size() < static_cast<std::size_t>(size.x * size.y * 4)) return;
    if (cellCount != cellsSize) Resize(cellCount);
    const auto& linear = Linear();
    const float pixelsPerCell = static_cast<float>(cellPixels * cellPixels);
    for (int cy = 0; cy < cellCount.y; ++cy) {
        for (int cx = 0; cx < cellCount.x; ++cx) {
            glm::vec3 sum(0.0f);
            for (int y = cy * cellPixels; y < (cy + 1) * cellPixels; ++y) {
                const std::uint8_t* p = &rgba[static_cast<std::size_t>((y * size.x + cx * cellPixels) * 4)];
                for (int x = 0; x < cellPixels; ++x, p += 4) sum += glm::vec3(linear[p[0]], linear[p[1]], linear[p[2]]);
            }
            const glm::vec3 mean = sum / pixelsPerCell;
            const std::size_t i = static_cast<std::size_t>(cy * cellCount.x + cx);
            luminance[i] = 0.2126f * mean.r + 0.7152f * mean.g + 0.0722f * mean.b;
            const float total = mean.r + mean.g + mean.b;
            // The darkness test runs first, so a zero total is never a divisor.
            chroma[i] = {Chromaticity(mean), total >= ColourlessBelow && mean.r / total >= SaturatedRed};
        }
    }
    const std::size_t slot = static_cast<std::size_t>(frames % FramesPerSecond) * cells.size();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (frames == 0) {
            cells[i] = Cell{luminance[i], 0, luminance[i], luminance[i]};
            chromaReference[i] = chroma[i];
        }
        const std::uint8_t turned = frames > 0 && Follow(cells[i], luminance[i]) ? 1 : 0;
        const std::uint8_t redTurn = frames > 0 && FollowRed(chromaReference[i], chroma[i]) ? 1 : 0;
        // The slot still holds the turn from 60 frames ago: subtracting it while adding the new
        // one keeps a 60-frame sum, so the slot may be overwritten only afterwards.
        counts[i] += turned - history[slot + i];
        redCounts[i] += redTurn - redHistory[slot + i];
        history[slot + i] = turned;
        redHistory[slot + i] = redTurn;
    }
    ++frames;
    const int flashes = FlashesOverShare(counts);
    if (flashes > mostFlashes) {
        mostFlashes = flashes;
        mostFlashesFrame = frames;
    }
    mostRedFlashes = std::max(mostRedFlashes, FlashesOverShare(redCounts));
    // A single flash whose two turns fall in adjacent frames keeps this run going for 59 frames,
    // until its first turn leaves the window.
    flashingRun = flashes > 0 ? flashingRun + 1 : 0;
    longestFlashing = std::max(longestFlashing, flashingRun);
}

// Until the first turn the cell tracks both extremes; after it, only the extreme in the current
// direction. Slow changes therefore add up: rising with a reference of 0.50, values of 0.45 and
// then 0.39 turn at the second. A fall from 0.95 to 0.84 does not count, because its darker end is
// not below 0.8.
bool FlashMeter::Follow(Cell& cell, float value) {
    bool turned = false;
    if (cell.direction == 0) {
        cell.low = std::min(cell.low, value);
        cell.high = std::max(cell.high, value);
        if (value - cell.low >= FlashLuminanceStep && cell.low < DarkerStateLimit) {
            cell.direction = 1;
            turned = true;
        } else if (cell.high - value >= FlashLuminanceStep && value < DarkerStateLimit) {
            cell.direction = -1;
            turned = true;
        }
    } else if (cell.direction > 0) {
        if (value >= cell.reference) {
            cell.reference = value;
        } else if (cell.reference - value >= FlashLuminanceStep && value < DarkerStateLimit) {
            cell.direction = -1;
            turned = true;
        }
    } else {
        if (value <= cell.reference) {
            cell.reference = value;
        } else if (value - cell.reference >= FlashLuminanceStep && cell.reference < DarkerStateLimit) {
            cell.direction = 1;
            turned = true;
        }
    }
    if (turned) cell.reference = value;
    return turned;
}

// The reference moves only on a full step, so small drifts accumulate against it. A full step
// counts only if the old or the new state is red.
bool FlashMeter::FollowRed(Chroma& reference, const Chroma& now) {
    if (glm::distance(reference.uv, now.uv) < RedChromaStep) {
        // Still the same state: a deeper red keeps the state red.
        reference.red = reference.red || now.red;
        return false;
    }
    const bool red = reference.red || now.red;
    reference = now;
    return red;
}

// Builds a histogram of turns and finds the highest count that enough cells reach. With 40 cells
// and a share of 0.25, 10 are needed: 3 cells with 6 turns and 7 with 4 reach that at 4, giving 2
// flashes. An odd turn has no partner and is dropped by the division.
int FlashMeter::FlashesOverShare(const std::vector<int>& perCell) const {
    std::array<int, FramesPerSecond + 1> cellsWith{};
    for (const int count : perCell) ++cellsWith[static_cast<std::size_t>(std::clamp(count, 0, FramesPerSecond))];
    const float needed = areaShare * static_cast<float>(perCell.size());
    int atLeast = 0;
    // Walk down from the most transitions: the first count reached by enough cells.
    for (int transitions = FramesPerSecond; transitions >= 2; --transitions) {
        atLeast += cellsWith[static_cast<std::size_t>(transitions)];
        if (static_cast<float>(atLeast) >= needed) return transitions / 2;
    }
    return 0;
}
