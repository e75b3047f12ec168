#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/FlashMeter.hpp"

namespace {

// The game's portrait shape.
constexpr glm::ivec2 Size{90, 160};
constexpr std::uint8_t Dark[3] = {20, 20, 20};
constexpr std::uint8_t White[3] = {255, 255, 255};
constexpr std::uint8_t Grey[3] = {60, 60, 60};
constexpr std::uint8_t Red[3] = {255, 0, 0};

// The frame at `frame`: rows above `share` of the height show `on` in the first half of
// every period of `period` frames and `off` otherwise; the rest of the screen stays dark.
std::vector<std::uint8_t> Frame(int frame, int period, float share, const std::uint8_t* on, const std::uint8_t* off) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(Size.x * Size.y * 4));
    const bool lit = period > 0 && frame % period < period / 2;
    for (int y = 0; y < Size.y; ++y) {
        const std::uint8_t* colour = static_cast<float>(y) < share * static_cast<float>(Size.y) ? (lit ? on : off) : Dark;
        for (int x = 0; x < Size.x; ++x) {
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * Size.x + x) * 4)];
            p[0] = colour[0];
            p[1] = colour[1];
            p[2] = colour[2];
            p[3] = 255;
        }
    }
    return rgba;
}

struct Pattern {
    const char* name;
    int period;  // frames per flash
    float share;
    const std::uint8_t* on;
    const std::uint8_t* off;
    int flashes;     // expected in a second, over a fifth of the screen
    int redFlashes;  // the same for red
};

void PrintTo(const Pattern& pattern, std::ostream* out) { *out << pattern.name; }

class FlashMeterPatterns : public ::testing::TestWithParam<Pattern> {};

TEST_P(FlashMeterPatterns, CountsFlashesOfAFifthOfTheScreenOrMore) {
    const Pattern& p = GetParam();
    FlashMeter meter(0.2f);
    for (int frame = 0; frame < 4 * FlashMeter::FramesPerSecond; ++frame) {
        meter.AddFrame(Frame(frame, p.period, p.share, p.on, p.off), Size);
    }
    EXPECT_EQ(meter.Frames(), 4 * FlashMeter::FramesPerSecond);
    EXPECT_EQ(meter.MostFlashesInASecond(), p.flashes);
    EXPECT_EQ(meter.MostRedFlashesInASecond(), p.redFlashes);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FlashMeterPatterns,
    ::testing::Values(Pattern{"WholeScreenFourTimesASecond", 15, 1.0f, White, Dark, 4, 0},
                      Pattern{"WholeScreenTwiceASecond", 30, 1.0f, White, Dark, 2, 0},
                      Pattern{"HalfTheScreenFiveTimesASecond", 12, 0.5f, White, Dark, 5, 0},
                      Pattern{"ATenthOfTheScreenFiveTimesASecond", 12, 0.1f, White, Dark, 0, 0},
                      Pattern{"DimFlickerBelowTheStep", 10, 1.0f, Grey, Dark, 0, 0},
                      Pattern{"SaturatedRedTwiceASecond", 30, 1.0f, Red, Grey, 2, 2},
                      Pattern{"Still", 0, 1.0f, White, White, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlashMeterTest, MeasuresHowLongFlashingLasts) {
    FlashMeter meter(0.2f);
    // Two flashes a second for seven seconds, then calm.
    for (int frame = 0; frame < 9 * FlashMeter::FramesPerSecond; ++frame) {
        const int period = frame < 7 * FlashMeter::FramesPerSecond ? 30 : 0;
        meter.AddFrame(Frame(frame, period, 1.0f, White, Dark), Size);
    }
    EXPECT_GT(meter.LongestFlashingFrames(), 6 * FlashMeter::FramesPerSecond);
    EXPECT_LE(meter.LongestFlashingFrames(), 8 * FlashMeter::FramesPerSecond);
}

} // namespace
