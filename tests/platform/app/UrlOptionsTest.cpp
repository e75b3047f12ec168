/*
 * Checks how a page's query string becomes command-line arguments, and how those arguments then
 * fare in the option parser. Two parameterised suites call UrlOptions::ToArguments directly: one
 * with queries that must convert to an exact argument list, the other with queries that must be
 * refused with a telling message. The last test goes through CommandLine::ParseQuery instead, so
 * that the values are checked as well as the query's form.
 */
#include <gtest/gtest.h>

#include "platform/app/CommandLine.hpp"
#include "platform/app/UrlOptions.hpp"

namespace {

struct UrlCase {
    const char* name;
    const char* query;
    // One element per argument: a name with a value takes two elements, a bare flag takes one.
    std::vector<std::string> arguments;
};

class UrlOptionsTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlOptionsTest, GivesTheCommandLineArguments) {
    std::string error;
    const auto arguments = UrlOptions::ToArguments(GetParam().query, error);
    // Has to stop the test on failure, since the next line dereferences the result.
    ASSERT_TRUE(arguments) << error;
    EXPECT_EQ(*arguments, GetParam().arguments);
}

// A name without '=' yields a lone flag, while "lang=" yields the flag and an empty argument after
// it. Only the first '=' splits, so "log=a=b" has the value "a=b".
INSTANTIATE_TEST_SUITE_P(
    Queries, UrlOptionsTest,
    ::testing::Values(
        UrlCase{"Empty", "", {}},
        UrlCase{"OnlyTheQuestionMark", "?", {}},
        UrlCase{"FlagsAndValues", "?seed=1&autoplay&frames=3000",
                {"--seed", "1", "--autoplay", "--frames", "3000"}},
        UrlCase{"ReportAloneGoesToThePage", "report", {"--report", UrlOptions::BrowserReportFile}},
        UrlCase{"ReportWithAFileKeepsIt", "report=r.json", {"--report", "r.json"}},
        UrlCase{"EmptyValueStaysAValue", "lang=", {"--lang", ""}},
        UrlCase{"PercentAndPlusDecoded", "debug=colliders%2Cpools&log=a+b%2fc",
                {"--debug", "colliders,pools", "--log", "a b/c"}},
        UrlCase{"EqualsInsideTheValue", "log=a=b", {"--log", "a=b"}},
        UrlCase{"RepeatedAndStrayAmpersands", "&&debug=pools&&debug=timings&",
                {"--debug", "pools", "--debug", "timings"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadUrlCase {
    const char* name;
    // Owned text rather than a pointer, because the TooLong case builds its query at run time.
    std::string query;
    const char* mentions;
};

class BadUrlOptionsTest : public ::testing::TestWithParam<BadUrlCase> {};

TEST_P(BadUrlOptionsTest, IsRefusedNamingTheProblem) {
    std::string error;
    EXPECT_FALSE(UrlOptions::ToArguments(GetParam().query, error));
    EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
}

// Names are held to a stricter form than values: capitals, leading dashes and empty names are
// refused, and writing the dashes as %2D does not get them through. TooLong exceeds the limit by
// the four characters of "log=".
INSTANTIATE_TEST_SUITE_P(
    Queries, BadUrlOptionsTest,
    ::testing::Values(BadUrlCase{"TruncatedEscape", "seed=1%2", "seed=1%2"},
                      BadUrlCase{"NotHexadecimal", "lang=%zz", "two hexadecimal digits"},
                      BadUrlCase{"EncodedZeroByte", "log=a%00b", "log=a%00b"},
                      BadUrlCase{"UpperCaseName", "Seed=1", "'Seed' is not an option name"},
                      BadUrlCase{"DashedName", "--seed=1", "'--seed' is not an option name"},
                      BadUrlCase{"EmptyName", "=1", "'' is not an option name"},
                      BadUrlCase{"EscapedDashes", "%2D%2Dseed=1", "not an option name"},
                      BadUrlCase{"TooLong", "log=" + std::string(UrlOptions::MaxQueryLength, 'a'),
                                 "more than 4096"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UrlOptionsCommandLineTest, ValuesAreCheckedByTheCommandLine) {
    const auto good = CommandLine::ParseQuery("?seed=7&autoplay&frames=3000&report");
    ASSERT_TRUE(good.options) << good.message;
    EXPECT_EQ(good.options->seed, 7u);
    EXPECT_TRUE(good.options->autoplay);
    EXPECT_EQ(good.options->frames, 3000);
    EXPECT_EQ(good.options->report, UrlOptions::BrowserReportFile);

    // Well formed as a query but far beyond an integer frame count; the message has to quote the
    // offending value.
    const auto outOfRange = CommandLine::ParseQuery("frames=1e99");
    EXPECT_FALSE(outOfRange.options);
    EXPECT_EQ(outOfRange.exitCode, 2);
    EXPECT_NE(outOfRange.message.find("1e99"), std::string::npos) << outOfRange.message;

    // Here the escape itself is broken, yet the caller gets the same exit code 2 as for a bad
    // value.
    const auto malformed = CommandLine::ParseQuery("seed=%G1");
    EXPECT_FALSE(malformed.options);
    EXPECT_EQ(malformed.exitCode, 2);
    EXPECT_NE(malformed.message.find("seed=%G1"), std::string::npos) << malformed.message;
}

} // namespace
