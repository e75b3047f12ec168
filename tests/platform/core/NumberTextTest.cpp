/*
 * Checks that ParseDouble accepts a text only if all of it is a plain decimal number, refusing
 * spaces, a plus sign, a hexadecimal prefix and trailing text.
 */
#include <gtest/gtest.h>

#include "platform/core/NumberText.hpp"

namespace {

struct NumberCase {
    const char* name;
    const char* text;
    bool valid;
    double value;
};

class NumberTextTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTest, ReadsTheWholeTextAsFromCharsWould) {
    // A value that no case expects, so finding it again shows that a refusal wrote nothing.
    // Starting from 0 would hide a zero written by mistake.
    double out = -123.0;
    EXPECT_EQ(NumberText::ParseDouble(GetParam().text, out), GetParam().valid);
    EXPECT_EQ(out, GetParam().valid ? GetParam().value : -123.0) << "a refused text leaves the value alone";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NumberTextTest,
    ::testing::Values(NumberCase{"Whole", "12", true, 12.0}, NumberCase{"Negative", "-0.5", true, -0.5},
                      NumberCase{"Exponent", "1e3", true, 1000.0}, NumberCase{"Empty", "", false, 0.0},
                      NumberCase{"LeadingSpace", " 1", false, 0.0}, NumberCase{"TrailingSpace", "1 ", false, 0.0},
                      NumberCase{"Plus", "+1", false, 0.0}, NumberCase{"TrailingText", "1.5s", false, 0.0},
                      NumberCase{"Hexadecimal", "0x10", false, 0.0}, NumberCase{"Word", "fill", false, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
