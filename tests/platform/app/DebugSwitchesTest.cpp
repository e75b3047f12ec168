/*
 * Checks a set of debug switches from three sides: text lists parsed into a set, the --debug flag
 * on the command line, and keys that toggle switches while the program runs. Expected sets are
 * built with Of and compared by value, so the order in which switches are named does not matter.
 * The key tests drive Input through static calls, where a frame has to begin before its key events
 * and ToggleFromKeys reads the outcome last.
 */
#include <gtest/gtest.h>

#include "platform/app/CommandLine.hpp"
#include "platform/app/DebugSwitches.hpp"
#include "platform/input/Input.hpp"

#include "support/CaseName.hpp"
#include "support/OwnApp.hpp"

namespace {

// Starts from a default set, which must have nothing on for the comparisons to hold, and sets each
// listed switch; listing one twice would only set it again.
DebugSwitches Of(std::initializer_list<DebugSwitch> on) {
    DebugSwitches s;
    for (DebugSwitch d : on) s.Set(d, true);
    return s;
}

struct GoodList {
    const char* text;
    DebugSwitches expected;
};

class DebugSwitchesGoodList : public ::testing::TestWithParam<GoodList> {};

TEST_P(DebugSwitchesGoodList, TurnsOnTheNamedSwitches) {
    std::string error;
    const auto parsed = DebugSwitches::Parse(GetParam().text, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(*parsed, GetParam().expected);
}

// "Timings, COLLIDERS" shows that case and a space after the comma are ignored, and "pools,pools"
// that a repeated name sets its switch again instead of toggling it off. Each text also gives its
// case a name, and gtest needs names to be unique within a suite.
INSTANTIATE_TEST_SUITE_P(
    Cases, DebugSwitchesGoodList,
    ::testing::Values(GoodList{"colliders", Of({DebugSwitch::Colliders})},
                      GoodList{"pools,timings", Of({DebugSwitch::Pools, DebugSwitch::Timings})},
                      GoodList{"Timings, COLLIDERS", Of({DebugSwitch::Timings, DebugSwitch::Colliders})},
                      GoodList{"pools,pools", Of({DebugSwitch::Pools})},
                      GoodList{"colliders,pools,timings",
                               Of({DebugSwitch::Colliders, DebugSwitch::Pools, DebugSwitch::Timings})}),
    [](const auto& info) { return CaseName(info.param.text); });

struct BadList {
    const char* text;
    // Searched for as a part of the error, so it may leave out words around it.
    const char* culprit;
};

class DebugSwitchesBadList : public ::testing::TestWithParam<BadList> {};

TEST_P(DebugSwitchesBadList, IsRefusedNamingTheCulpritAndTheKnownNames) {
    std::string error;
    EXPECT_FALSE(DebugSwitches::Parse(GetParam().text, error));
    EXPECT_NE(error.find(GetParam().culprit), std::string::npos) << error;
    EXPECT_NE(error.find("colliders, pools, timings"), std::string::npos) << error;
}

// An empty name is an error wherever it stands: after a trailing comma, before a leading one, or
// as the whole list. In "pools,collider" the good first name does not rescue the list, and the
// error quotes only the bad one.
INSTANTIATE_TEST_SUITE_P(Cases, DebugSwitchesBadList,
                         ::testing::Values(BadList{"bogus", "'bogus' is not a debug switch"},
                                           BadList{"pools,collider", "'collider' is not a debug switch"},
                                           BadList{"pools,", "'pools,' has an empty switch name"},
                                           BadList{",pools", "has an empty switch name"},
                                           BadList{"", "has an empty switch name"}),
                         [](const auto& info) { return CaseName(info.param.text); });

CommandLine::Result ParseArgs(std::vector<std::string> args) {
    // The parser gets a program name first, as main would, so the arguments under test start at
    // index 1.
    args.insert(args.begin(), "rosefall");
    std::vector<const char*> argv;
    // The pointers borrow the strings in args, so args must be complete before this loop and stay
    // unchanged until Parse returns.
    for (const auto& a : args) argv.push_back(a.c_str());
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
}

TEST(DebugSwitchesCommandLine, OffUnlessAskedForAndRepeatedFlagsAddUp) {
    const auto none = ParseArgs({"--headless"});
    ASSERT_TRUE(none.options) << none.message;
    EXPECT_FALSE(none.options->debug.Any());

    const auto some = ParseArgs({"--debug", "colliders,timings", "--headless", "--debug", "pools"});
    ASSERT_TRUE(some.options) << some.message;
    EXPECT_EQ(some.options->debug, Of({DebugSwitch::Colliders, DebugSwitch::Pools, DebugSwitch::Timings}));
    EXPECT_TRUE(some.options->headless) << "--debug takes one value and leaves the next flag alone";
}

TEST(DebugSwitchesCommandLine, UnknownOrMissingNameExitsTwoWithAClearMessage) {
    // The second case gives the flag no value at all; both cases must fail with the same exit code
    // and name the flag.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--debug", "colliders,fps"},
                                                 std::vector<std::string>{"--debug"}}) {
        const auto r = ParseArgs(args);
        EXPECT_FALSE(r.options);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.message.find("--debug"), std::string::npos) << r.message;
    }
    const auto r = ParseArgs({"--debug", "colliders,fps"});
    EXPECT_NE(r.message.find("'fps' is not a debug switch (switches: colliders, pools, timings)"), std::string::npos)
        << r.message;
}

class DebugSwitchKeys : public ::testing::TestWithParam<DebugSwitches::Binding> {
protected:
    OwnApp app;
    // One frame in which the key goes down (and is held afterwards).
    static void Press(KeyCode key) {
        // Begins the frame first so that the press belongs to it; after the next BeginFrame the
        // key counts as held, not as pressed.
        Input::BeginFrame();
        Input::KeyDown(key);
    }
};

TEST_P(DebugSwitchKeys, EachPressTogglesOnlyItsSwitch) {
    const DebugSwitches::Binding& b = GetParam();
    DebugSwitches switches;
    Press(b.key);
    // The returned set holds what this one call turned on, while the object holds the lasting
    // state; here they happen to be equal.
    EXPECT_EQ(switches.ToggleFromKeys(), Of({b.debugSwitch})) << "reported as turned on";
    EXPECT_EQ(switches, Of({b.debugSwitch}));

    Input::BeginFrame();  // still held: not pressed again
    EXPECT_FALSE(switches.ToggleFromKeys().Any());
    EXPECT_EQ(switches, Of({b.debugSwitch}));

    // The release gets a frame of its own, and Press then begins another, so the key is seen going
    // down anew.
    Input::BeginFrame();
    Input::KeyUp(b.key);
    Press(b.key);
    EXPECT_FALSE(switches.ToggleFromKeys().Any()) << "turning off reports nothing turned on";
    EXPECT_FALSE(switches.Any());
}

INSTANTIATE_TEST_SUITE_P(Bindings, DebugSwitchKeys, ::testing::ValuesIn(DebugSwitches::Bindings),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
