/*
 * Runs every easing curve in the table through the same checks: exact values at both ends, the
 * expected value at the middle, and clamping just outside the 0 to 1 range.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.hpp"

namespace {

struct EaseCase {
    const char* name;
    Ease ease;
    float atHalf;
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, HitsBothEndsExactlyAndTheCurveAtHalf) {
    const EaseCase& c = GetParam();
    EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
    // The ends are compared exactly, but the middle needs a tolerance because the circular curves
    // give rounded irrational numbers: EaseInCirc is 1 - sqrt(1 - 0.25), about 0.1339746.
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-6f);
    // Out-of-range fractions are clamped, so an overshooting step never overshoots the value.
    EXPECT_EQ(EaseValue(c.ease, -0.25f), 0.0f);
    EXPECT_EQ(EaseValue(c.ease, 1.25f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseTest,
                         ::testing::Values(EaseCase{"Linear", Ease::Linear, 0.5f},
                                           EaseCase{"EaseInQuad", Ease::EaseInQuad, 0.25f},
                                           EaseCase{"EaseOutQuad", Ease::EaseOutQuad, 0.75f},
                                           EaseCase{"EaseInCubic", Ease::EaseInCubic, 0.125f},
                                           EaseCase{"EaseInCirc", Ease::EaseInCirc, 0.13397460f},
                                           EaseCase{"EaseOutCirc", Ease::EaseOutCirc, 0.86602540f}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
