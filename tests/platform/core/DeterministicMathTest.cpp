#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/DeterministicMath.hpp"

namespace {

std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Distance in units in the last place between two finite floats of the same sign, or
// across zero.
std::int64_t UlpDistance(float a, float b) {
    auto ordered = [](float v) {
        const std::int64_t bits = Bits(v);
        return bits & 0x80000000 ? -(bits & 0x7fffffff) : bits;
    };
    return std::llabs(ordered(a) - ordered(b));
}

struct Range {
    const char* name;
    float from;
    float to;
};

class DeterministicMathAccuracyTest : public ::testing::TestWithParam<Range> {};

// Within one unit in the last place of the exact value, taken as the double-precision
// library's result rounded to float.
TEST_P(DeterministicMathAccuracyTest, SinAndCosAreWithinOneUlp) {
    const Range range = GetParam();
    constexpr int Steps = 200000;
    std::int64_t worstSin = 0;
    std::int64_t worstCos = 0;
    for (int i = 0; i <= Steps; ++i) {
        const float x = range.from + (range.to - range.from) * static_cast<float>(i) / Steps;
        worstSin = std::max(worstSin, UlpDistance(DeterministicMath::Sin(x), static_cast<float>(std::sin(double{x}))));
        worstCos = std::max(worstCos, UlpDistance(DeterministicMath::Cos(x), static_cast<float>(std::cos(double{x}))));
    }
    EXPECT_LE(worstSin, 1);
    EXPECT_LE(worstCos, 1);
}

INSTANTIATE_TEST_SUITE_P(Angles, DeterministicMathAccuracyTest,
                         ::testing::Values(Range{"QuarterTurn", -0.8f, 0.8f}, Range{"FullTurns", -7.0f, 7.0f},
                                           Range{"LongSpin", 900.0f, 1100.0f},
                                           Range{"NearZero", -1e-3f, 1e-3f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeterministicMathTest, ExactAtTheQuarterTurnsAndSignedAtZero) {
    EXPECT_EQ(DeterministicMath::Sin(0.0f), 0.0f);
    EXPECT_EQ(DeterministicMath::Cos(0.0f), 1.0f);
    EXPECT_TRUE(std::signbit(DeterministicMath::Sin(-0.0f)));
    EXPECT_FLOAT_EQ(DeterministicMath::Sin(1.5707964f), 1.0f);
    EXPECT_FLOAT_EQ(DeterministicMath::Cos(3.1415927f), -1.0f);
}

TEST(DeterministicMathTest, NonFiniteAnglesGiveNaN) {
    for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_TRUE(std::isnan(DeterministicMath::Sin(bad)));
        EXPECT_TRUE(std::isnan(DeterministicMath::Cos(bad)));
    }
}

TEST(DeterministicMathTest, HypotIsTheRoundedExactLengthWithoutOverflow) {
    EXPECT_EQ(DeterministicMath::Hypot(3.0f, 4.0f), 5.0f);
    EXPECT_EQ(DeterministicMath::Hypot(-3.0f, 0.0f), 3.0f);
    const float big = std::numeric_limits<float>::max() / 2.0f;
    EXPECT_FLOAT_EQ(DeterministicMath::Hypot(big, big), big * std::sqrt(2.0f));
    EXPECT_EQ(DeterministicMath::Hypot(1e-30f, 1e-30f), static_cast<float>(std::sqrt(2e-60)));
}

TEST(DeterministicMathTest, AngleAxisIsGlmsRotation) {
    const glm::vec3 axis = glm::normalize(glm::vec3(1.0f, 2.0f, -0.5f));
    for (float angle : {0.0f, 0.3f, -2.0f, 3.1415927f, 40.0f}) {
        const glm::quat ours = DeterministicMath::AngleAxis(angle, axis);
        const glm::quat theirs = glm::angleAxis(angle, axis);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(ours[i], theirs[i], 1e-6f) << "angle " << angle << ", component " << i;
    }
}

// The bits themselves are the contract between the native and the web build: the same
// inputs must give exactly these results on every target (the browser test compares
// whole seeded runs). A change here changes every seeded run.
TEST(DeterministicMathTest, GivesThePinnedBits) {
    std::uint64_t hash = 1469598103934665603ull;
    for (int i = -100000; i <= 100000; ++i) {
        const float x = static_cast<float>(i) * 0.00731f;
        for (float value : {DeterministicMath::Sin(x), DeterministicMath::Cos(x), DeterministicMath::Hypot(x, 0.37f * x + 1.0f)}) {
            hash = (hash ^ Bits(value)) * 1099511628211ull;
        }
    }
    EXPECT_EQ(hash, 6181898821677814057ull);
}

} // namespace
