/*
 * Checks what a game reads from a pad, and how pad mapping lines are vetted before SDL gets them.
 * Pad tests act on a virtual pad and then run a frame, because plugs, buttons and stick positions
 * are looked for only after BeginFrame. The dead zone and the line checks are plain functions,
 * tested over tables of cases. The mapping file tests write to a temporary folder and read the
 * captured log, and one asks SDL itself whether a mapping arrived.
 */
#include <cmath>
#include <limits>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "platform/input/Gamepad.hpp"
#include "platform/input/GamepadMappings.hpp"
#include "platform/input/VirtualGamepad.hpp"

#include "support/CaseName.hpp"
#include "support/TempDir.hpp"
#include "support/OwnApp.hpp"

namespace {

struct DeadZoneCase {
    const char* name;
    float raw;
    float expected;
};

class DeadZoneTest : public ::testing::TestWithParam<DeadZoneCase> {};

TEST_P(DeadZoneTest, StickReadsZeroInsideThenRisesEvenly) {
    // Past the edge the reading is (|raw| - 0.25) / 0.75 with the sign of raw, so it grows from 0
    // instead of jumping to 0.25. For 0.625 that is 0.375 / 0.75 = 0.5.
    EXPECT_NEAR(Gamepad::ApplyDeadZone(GetParam().raw, 0.25f), GetParam().expected, 1e-5f);
}

// The edge itself still reads 0, and travel beyond 1 is cut to 1. An infinite value is not treated
// as full travel: like NaN, it reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Travel, DeadZoneTest,
    ::testing::Values(DeadZoneCase{"Centre", 0.0f, 0.0f}, DeadZoneCase{"RestingOffCentre", 0.2f, 0.0f},
                      DeadZoneCase{"AtTheEdge", -0.25f, 0.0f}, DeadZoneCase{"JustPast", 0.26f, 0.01f / 0.75f},
                      DeadZoneCase{"Halfway", 0.625f, 0.5f}, DeadZoneCase{"HalfwayLeft", -0.625f, -0.5f},
                      DeadZoneCase{"FullRight", 1.0f, 1.0f}, DeadZoneCase{"FullLeft", -1.0f, -1.0f},
                      DeadZoneCase{"PastFullTravel", 3.0f, 1.0f},
                      DeadZoneCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0.0f},
                      DeadZoneCase{"Infinite", -std::numeric_limits<float>::infinity(), 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The pad subsystem on virtual pads only, as headless runs have it.
class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // If this fails, SetUp ends here and GoogleTest skips the test body.
        ASSERT_TRUE(Gamepad::Start(true));
        Gamepad::OnConnected().Subscribe(this, &GamepadTest::CountConnect);
        Gamepad::OnDisconnected().Subscribe(this, &GamepadTest::CountDisconnect);
    }
    // Its pad and its share of the pad subsystem go with it.
    OwnApp app;
    void CountConnect() { ++connects; }
    void CountDisconnect() { ++disconnects; }
    static void Frame() { Gamepad::BeginFrame(); }

    int connects = 0;
    int disconnects = 0;
};

TEST_F(GamepadTest, PadPluggedInIsFoundOnTheNextFrameAndLostWhenPulledOut) {
    Frame();
    EXPECT_FALSE(Gamepad::Connected());
    EXPECT_EQ(Gamepad::Name(), "");

    ASSERT_TRUE(VirtualGamepad::Plug());
    Frame();
    EXPECT_TRUE(Gamepad::Connected());
    EXPECT_EQ(Gamepad::Name(), VirtualGamepad::Name);
    // A second frame with the pad still in would raise the count if the notice came per frame and
    // not per change.
    Frame();
    EXPECT_EQ(connects, 1) << "one plug, one notice";

    VirtualGamepad::SetButton(GamepadButton::South, true);
    Frame();
    // The button must be seen held before the pad goes; otherwise the later false could just mean
    // that the press never arrived.
    ASSERT_TRUE(Gamepad::GetButton(GamepadButton::South));
    VirtualGamepad::Unplug();
    Frame();
    EXPECT_FALSE(Gamepad::Connected());
    EXPECT_EQ(disconnects, 1);
    EXPECT_FALSE(Gamepad::GetButton(GamepadButton::South)) << "a pad pulled out holds nothing";

    ASSERT_TRUE(VirtualGamepad::Plug());
    Frame();
    EXPECT_TRUE(Gamepad::Connected()) << "plugged in again, at any time";
    EXPECT_EQ(connects, 2);
}

TEST_F(GamepadTest, ButtonIsDownOnItsFirstFrameAndHeldUntilReleased) {
    ASSERT_TRUE(VirtualGamepad::Plug());
    Frame();
    VirtualGamepad::SetButton(GamepadButton::Start, true);
    Frame();
    EXPECT_TRUE(Gamepad::GetButtonDown(GamepadButton::Start));
    // A button that was not pressed, to show that the answer is kept per button.
    EXPECT_FALSE(Gamepad::GetButtonDown(GamepadButton::East));
    // Nothing is sent between these frames; the passing of a frame alone ends the "down" state.
    Frame();
    EXPECT_FALSE(Gamepad::GetButtonDown(GamepadButton::Start)) << "still held, no longer new";
    EXPECT_TRUE(Gamepad::GetButton(GamepadButton::Start));
    VirtualGamepad::SetButton(GamepadButton::Start, false);
    Frame();
    EXPECT_FALSE(Gamepad::GetButton(GamepadButton::Start));
}

TEST_F(GamepadTest, StickReadsRightAndUpAsPositiveWithTheDeadZoneTakenOut) {
    ASSERT_TRUE(VirtualGamepad::Plug());
    // x is well outside the dead zone and comes out as (0.625 - 0.25) / 0.75 = 0.5, while full
    // travel on y stays full. The tolerance leaves room for SDL's 16-bit axis values.
    VirtualGamepad::SetStick({0.625f, -1.0f});
    Frame();
    EXPECT_NEAR(Gamepad::LeftStick().x, 0.5f, 1e-3f);
    EXPECT_NEAR(Gamepad::LeftStick().y, -1.0f, 1e-3f) << "pulled towards the player is down";
    // Both axes lie inside the dead zone and read exactly 0, so no tolerance is needed.
    VirtualGamepad::SetStick({0.2f, 0.1f});
    Frame();
    EXPECT_EQ(Gamepad::LeftStick(), glm::vec2(0.0f));
}

TEST_F(GamepadTest, RumbleReachesThePadsMotors) {
    // Asked for before a pad is plugged in, so it is not counted and does not reach the pad
    // plugged in later.
    Gamepad::Rumble(0.5f, 0.2f);
    EXPECT_EQ(Gamepad::Rumbles(), 0) << "no pad, nothing to shake";
    ASSERT_TRUE(VirtualGamepad::Plug());
    Frame();
    Gamepad::Rumble(0.5f, 0.2f);
    EXPECT_EQ(VirtualGamepad::Rumbles(), 1);
    EXPECT_NEAR(VirtualGamepad::LastRumbleStrength(), 0.5f, 1e-3f);
    // A NaN strength, then a zero duration. Neither may raise the count on the sending or the
    // receiving side.
    Gamepad::Rumble(std::numeric_limits<float>::quiet_NaN(), 0.2f);
    Gamepad::Rumble(0.5f, 0.0f);
    EXPECT_EQ(VirtualGamepad::Rumbles(), 1) << "nonsense strengths and times are ignored";
    EXPECT_EQ(Gamepad::Rumbles(), 1);
}

// Mixes input forms that must be accepted: buttons, a hat with its mask (h0.8), an axis, a half
// axis (-a1) and an inverted axis (a5~), with a comma at the end.
constexpr const char* GoodLine =
    "03000000aaaa0000bbbb000000000000,Test Pad,a:b0,b:b1,start:b7,dpleft:h0.8,leftx:a0,-lefty:-a1,"
    "righttrigger:a5~,platform:Linux,";

struct MappingCase {
    const char* name;
    std::string line;
    // Only a fragment of the expected message, so the wording around it is free to change.
    const char* reason;  // "" for a good line
};

class MappingLineTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(MappingLineTest, IsCheckedBeforeSdlSeesIt) {
    const std::string reason = GamepadMappings::CheckLine(GetParam().line);
    // A good line needs its own branch, because a search for an empty fragment succeeds in
    // whatever text comes back.
    if (std::string(GetParam().reason).empty()) {
        EXPECT_EQ(reason, "");
    } else {
        EXPECT_NE(reason.find(GetParam().reason), std::string::npos) << reason;
    }
}

// A platform field alone does not count as an element. The index 99999999999 does not fit in 32
// bits and must be refused, not wrapped round. The last case appends 5000 characters to a good
// line, so only its length is at fault.
INSTANTIATE_TEST_SUITE_P(
    Lines, MappingLineTest,
    ::testing::Values(MappingCase{"Good", GoodLine, ""},
                      MappingCase{"NoFields", "garbage", "expected '<id>,<name>"},
                      MappingCase{"ShortId", "03000000aaaa,Pad,a:b0", "is not 32 hex digits"},
                      MappingCase{"IdNotHex", "0300000zaaaa0000bbbb000000000000,Pad,a:b0", "is not 32 hex digits"},
                      MappingCase{"EmptyName", "03000000aaaa0000bbbb000000000000,,a:b0", "the name is empty"},
                      MappingCase{"NameOnly", "03000000aaaa0000bbbb000000000000,Pad", "no elements"},
                      MappingCase{"OnlyPlatform", "03000000aaaa0000bbbb000000000000,Pad,platform:Linux,", "no elements"},
                      MappingCase{"FieldWithoutColon", "03000000aaaa0000bbbb000000000000,Pad,a", "is not '<element>:<input>'"},
                      MappingCase{"UnknownElement", "03000000aaaa0000bbbb000000000000,Pad,jump:b0", "unknown element 'jump'"},
                      MappingCase{"BadInput", "03000000aaaa0000bbbb000000000000,Pad,a:q0", "has input 'q0'"},
                      MappingCase{"HatWithoutMask", "03000000aaaa0000bbbb000000000000,Pad,dpup:h0", "has input 'h0'"},
                      MappingCase{"HugeIndex", "03000000aaaa0000bbbb000000000000,Pad,a:b99999999999", "has input"},
                      MappingCase{"TooLong", std::string(GoodLine) + std::string(5000, 'x'), "longer than 4096"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamepadTest, MappingFileAddsGoodLinesAndNamesTheFileAndLineOfBadOnes) {
    TempDir dir;
    const auto path = dir / GamepadMappings::FileName;
    TempDir::Write(path, std::string("# my pads\n\n") + GoodLine + "\n03000000aaaa,Broken\n");
    LogCapture log;
    // The result is the number of mappings added; the broken line does not stop the good one from
    // counting.
    EXPECT_EQ(GamepadMappings::LoadFile(path.string()), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, path.string() + ":4: the id '03000000aaaa' is not 32 hex digits"))
        << "errors: " << ::testing::PrintToString(log.Texts(LogLevel::Error));
    SDL_JoystickGUID guid = SDL_JoystickGetGUIDFromString("03000000aaaa0000bbbb000000000000");
    char* mapping = SDL_GameControllerMappingForGUID(guid);
    ASSERT_NE(mapping, nullptr) << "the good line reached SDL";
    EXPECT_NE(std::string(mapping).find("Test Pad"), std::string::npos);
    // SDL allocates the returned string and leaves it to the caller to free.
    SDL_free(mapping);
}

TEST_F(GamepadTest, MissingMappingFileIsNoErrorAndAFolderIsRefused) {
    TempDir dir;
    LogCapture log;
    // Both calls return 0, so only the log tells a missing file from a refused one.
    EXPECT_EQ(GamepadMappings::LoadFile((dir / "none.txt").string()), 0);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    EXPECT_EQ(GamepadMappings::LoadFile(dir.Path().string()), 0);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u) << "a folder is not a mapping file";
}

} // namespace
