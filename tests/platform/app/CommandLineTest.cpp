/*
 * Feeds argument lists to CommandLine::Parse and checks the result it returns. A good line gives
 * options to read; help and bad lines give none, and tell themselves apart by the exit code, 0 for
 * help and 2 for an error, with a message to print. Whole option sets are compared field by field,
 * while the bad lines are a table of arguments, each with a piece of text its message must
 * contain. Each test goes through ParseArgs, which builds the argument array.
 */
#include <gtest/gtest.h>

#include "platform/app/CommandLine.hpp"
#include "support/CaseName.hpp"

namespace {

// Puts a program name in front, as a real argv has one, so the tests list just the options. The
// name goes in before the pointers are taken: a later insert could move the strings and leave the
// pointers dangling. The strings live in the by-value parameter until Parse returns.
CommandLine::Result ParseArgs(std::vector<std::string> args) {
    args.insert(args.begin(), "rosefall");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineTest, DefaultsAreAWindowedRun) {
    const auto r = ParseArgs({});
    ASSERT_TRUE(r.options) << r.message;
    EXPECT_FALSE(r.options->headless);
    EXPECT_EQ(r.options->width, 540);
    EXPECT_EQ(r.options->height, 960);
    EXPECT_FALSE(r.options->seedGiven);
    EXPECT_TRUE(r.options->screenshots.empty());
    EXPECT_FALSE(r.options->noFlash || r.options->noShake || r.options->reducedMotion) << "full motion by default";
    EXPECT_FALSE(r.options->colourBlindPalette) << "the stored palette by default";
}

TEST(CommandLineTest, ReadsEveryOption) {
    const auto r = ParseArgs({"--headless", "--frames", "600", "--seed", "7", "--report", "r.json", "--screenshot",
                              "60:a.png", "--screenshot", "120:dir/b:c.png", "--data-dir", "/tmp/d", "--lang", "fr",
                              "--log", "l.txt", "--width", "1080", "--height", "1920", "--fullscreen", "--scene",
                              "showcase", "--autoplay", "--timings", "t.csv", "--no-flash", "--no-shake",
                              "--reduced-motion", "--colour-blind-palette"});
    // An assert, not an expect: the reference below needs options to be there.
    ASSERT_TRUE(r.options) << r.message;
    const AppOptions& o = *r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.report, "r.json");
    // For 120:dir/b:c.png the frame is 120 and the file is dir/b:c.png.
    EXPECT_EQ(o.screenshots, (std::vector<ScreenshotRequest>{{60, "a.png"}, {120, "dir/b:c.png"}}))
        << "the first colon splits; the file may hold more";
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.lang, "fr");
    EXPECT_EQ(o.log, "l.txt");
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.scene, "showcase");
    EXPECT_TRUE(o.autoplay);
    EXPECT_TRUE(o.noFlash);
    EXPECT_TRUE(o.noShake);
    EXPECT_TRUE(o.colourBlindPalette);
    EXPECT_TRUE(o.reducedMotion);
    EXPECT_EQ(o.timings, "t.csv");
}

TEST(CommandLineTest, ReadsTheAdNetworkAndBuildSettings) {
    const auto r = ParseArgs({"--ads", "fill=0,length=8", "--build-setting", "ShowFPS=1", "--build-setting",
                              "DeveloperBuild=0", "--build-setting", "ForceSwitchBackType=1"});
    ASSERT_TRUE(r.options) << r.message;
    EXPECT_EQ(r.options->ads, "fill=0,length=8");
    using Setting = std::pair<std::string, bool>;
    // Repeated settings add up instead of replacing one another, and the values 1 and 0 become
    // true and false.
    EXPECT_EQ(r.options->buildSettings, (std::vector<Setting>{{"ShowFPS", true}, {"DeveloperBuild", false},
                                                              {"ForceSwitchBackType", true}}))
        << "in command-line order";
}

// Missing options alone do not mean a failure: help also returns none, so a caller has to go by
// the exit code.
TEST(CommandLineTest, HelpExitsZeroWithTheOptions) {
    const auto r = ParseArgs({"--help"});
    EXPECT_FALSE(r.options);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.message.find("--screenshot"), std::string::npos);
}

struct BadCase {
    std::vector<std::string> args;
    const char* mentions;  // the message names the culprit
};

class BadCommandLineTest : public ::testing::TestWithParam<BadCase> {};

// The text is searched for anywhere in the message, so the wording around it may change without
// breaking a case.
TEST_P(BadCommandLineTest, ExitsTwoNamingTheProblem) {
    const auto r = ParseArgs(GetParam().args);
    EXPECT_FALSE(r.options);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.message.find(GetParam().mentions), std::string::npos) << r.message;
}

// The cases cover unknown options, missing values, words for numbers, values out of range and
// malformed lists. Some turn on a detail: fill=1, has a trailing comma and so an empty second
// entry, and 1e999 is too large for a double. The last one has well-formed insets, but 300 + 300 =
// 600 is more than the default width of 540, so it is turned down only once the window size is
// taken into account.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLineTest,
    ::testing::Values(BadCase{{"--bogus"}, "--bogus"}, BadCase{{"--frames", "ten"}, "--frames"},
                      BadCase{{"--frames", "0"}, "--frames"}, BadCase{{"--frames", "-5"}, "--frames"},
                      BadCase{{"--frames"}, "--frames"}, BadCase{{"--seed", "x1"}, "--seed"},
                      BadCase{{"--seed", "-1"}, "--seed"}, BadCase{{"--width", "10"}, "--width"},
                      BadCase{{"--height", "tall"}, "--height"}, BadCase{{"--screenshot", "60"}, "60"},
                      BadCase{{"--screenshot", "0:a.png"}, "0:a.png"}, BadCase{{"--screenshot", "x:a.png"}, "x:a.png"},
                      BadCase{{"--screenshot", "60:"}, "60:"}, BadCase{{"--script", "/no/such/file"}, "/no/such/file"},
                      BadCase{{"--lang", "../etc"}, "--lang"}, BadCase{{"stray"}, "stray"},
                      BadCase{{"--ads", "fill=2"}, "fill must be from 0 to 1"},
                      BadCase{{"--ads", "delay=nan"}, "'nan' is not a number"},
                      BadCase{{"--ads", "length=1e999"}, "is not a number"},
                      BadCase{{"--ads", "length=0.5"}, "length must be"},
                      BadCase{{"--ads", "speed=1"}, "'speed' is not one of fill, delay, length"},
                      BadCase{{"--ads", "fill=1,"}, "is not NAME=VALUE"},
                      BadCase{{"--build-setting", "ShowFPS=2"}, "ShowFPS=2"},
                      BadCase{{"--build-setting", "=1"}, "'=1'"},
                      BadCase{{"--build-setting", "ShowFPS"}, "ShowFPS"},
                      BadCase{{"--safe-area", "0,120,0"}, "L,T,R,B"}, BadCase{{"--safe-area", "0,120,0,80,5"}, "L,T,R,B"},
                      BadCase{{"--safe-area", "0,-1,0,0"}, "L,T,R,B"}, BadCase{{"--safe-area", "a,b,c,d"}, "L,T,R,B"},
                      BadCase{{"--safe-area", "0,1e9,0,0"}, "L,T,R,B"},
                      BadCase{{"--safe-area", "300,0,300,0"}, "leave nothing of a 540 x 960 window"}),
    [](const auto& info) {
        // Joins the arguments with spaces and drops the last space, so a case is named after its
        // command line. CaseName is applied because gtest accepts only letters, digits and
        // underscores in a name.
        std::string line;
        for (const std::string& arg : info.param.args) line += arg + " ";
        return CaseName(line.substr(0, line.size() - 1));
    });

// Four different numbers, so any two sides swapped would show. The window is large enough to keep
// them valid: 10 + 20 of 1080 across and 132 + 84 of 2400 down.
TEST(CommandLineTest, SafeAreaInsetsAreReadInOrderLeftTopRightBottom) {
    const auto r = ParseArgs({"--width", "1080", "--height", "2400", "--safe-area", "10,132,20,84"});
    ASSERT_TRUE(r.options) << r.message;
    EXPECT_EQ(r.options->safeArea, (SafeAreaInsets{10, 132, 20, 84}));
    EXPECT_EQ(ParseArgs({}).options->safeArea, SafeAreaInsets{}) << "no flag, no insets";
}

} // namespace
