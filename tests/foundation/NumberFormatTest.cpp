/*
 * Checks that a number is written into a text pattern at its {0} placeholder and that repeated
 * writes go on using the storage of the caller's string.
 */
#include <string>

#include <gtest/gtest.h>

#include "foundation/NumberFormat.hpp"
#include "support/CaseName.hpp"

namespace {

struct FormatCase {
    const char* pattern;
    int value;
    const char* expected;
};

class NumberFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormatTest, TheNumberTakesThePlaceOfItsPlaceholder) {
    const FormatCase c = GetParam();
    // Starts with text in it, so a Write that appended instead of replacing would fail.
    std::string out = "left over from before";
    NumberFormat(c.pattern).Write(c.value, out);
    EXPECT_EQ(out, c.expected);
}

// A pattern without a placeholder gets the number after a space: "Score" with 7 gives "Score 7".
INSTANTIATE_TEST_SUITE_P(Cases, NumberFormatTest,
                         ::testing::Values(FormatCase{"Score: {0}", 1234, "Score: 1234"},
                                           FormatCase{"{0} pts", 0, "0 pts"},
                                           FormatCase{"Score : {0} !", -5, "Score : -5 !"},
                                           FormatCase{"Score", 7, "Score 7"},
                                           FormatCase{"", 2147483647, "2147483647"}),
                         [](const auto& info) { return CaseName(info.param.expected); });

TEST(NumberFormatBufferTest, RewritingKeepsTheBuffer) {
    const NumberFormat format("Score: {0}");
    std::string out;
    // The longest text written below, such as "Score: 994", has 10 characters, so 64 leaves no
    // reason to reallocate.
    out.reserve(64);
    const char* buffer = out.data();
    for (int v = 0; v < 1000; v += 7) format.Write(v, out);
    EXPECT_EQ(out.data(), buffer) << "a counting label reuses its text's storage";
    EXPECT_EQ(out, "Score: 994");
}

} // namespace
