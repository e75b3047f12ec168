// Where the play area sits in windows of every shape, and how window points, the safe
// area and window sizes are mapped through it.
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Letterbox.hpp"
#include "platform/core/Screen.hpp"

namespace {

// Limits on width divided by height. A window whose own shape lies between them is filled
// completely; one outside them gets margins.
constexpr float Tallest = 0.4f;
constexpr float Widest = 0.75f;

struct ShapeCase {
    const char* name;
    glm::ivec2 output;
    Rect area;  // expected, output pixels from the bottom-left
};

class LetterboxShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(LetterboxShapes, PlayAreaIsWholeCentredAndKeepsItsShape) {
    const ShapeCase& c = GetParam();
    const Letterbox box(c.output, Letterbox::PlayAspectFor(c.output, Tallest, Widest));
    EXPECT_EQ(box.Area(), c.area);
    // Margins must be reported exactly when the area is smaller than the window.
    EXPECT_EQ(box.HasMargins(), box.Area().Size() != glm::vec2(c.output));
    // Centred: the margins on the two sides differ by at most a pixel.
    const Rect a = box.Area();
    // An odd remainder cannot be split evenly: a 960 wide window with a 405 wide area leaves 555,
    // which becomes 277 on the left and 278 on the right.
    EXPECT_LE(std::abs((static_cast<float>(c.output.x) - a.XMax()) - a.x), 1.0f);
    EXPECT_LE(std::abs((static_cast<float>(c.output.y) - a.YMax()) - a.y), 1.0f);
}

// Landscape1280x720 is too wide, so the area takes the full height and 720 x 0.75 = 540 across,
// starting at (1280 - 540) / 2 = 370. Slit300x1500 is too tall, so it takes the full width and 300
// / 0.4 = 750 in height, with 375 above and below.
INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxShapes,
    ::testing::Values(ShapeCase{"Phone540x960", {540, 960}, {0, 0, 540, 960}},
                      ShapeCase{"Phone1080x1920", {1080, 1920}, {0, 0, 1080, 1920}},
                      ShapeCase{"Tablet1536x2048", {1536, 2048}, {0, 0, 1536, 2048}},
                      ShapeCase{"NotchTall1080x2400", {1080, 2400}, {0, 0, 1080, 2400}},
                      ShapeCase{"Landscape1280x720", {1280, 720}, {370, 0, 540, 720}},
                      ShapeCase{"Landscape960x540", {960, 540}, {277, 0, 405, 540}},
                      ShapeCase{"Square800x800", {800, 800}, {100, 0, 600, 800}},
                      ShapeCase{"Slit300x1500", {300, 1500}, {0, 375, 300, 750}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(LetterboxTest, AResizedWindowKeepsTheAspectChosenFirst) {
    // Screen remembers the aspect between calls, so an earlier one has to be dropped for 540 x 960
    // to be the first.
    Screen::ForgetPlayAspect();
    Screen::SetPlayAspectRange(Tallest, Widest);
    Screen::SetOutput({540, 960});
    // The aspect stays 540 / 960 = 0.5625, so the width is 1080 x 0.5625 = 607.5, rounded to 608,
    // and the left margin is (1920 - 608) / 2 = 656.
    Screen::SetOutput({1920, 1080});  // fullscreen on a desktop display
    EXPECT_EQ(Screen::GetLetterbox().Area(), (Rect{656, 0, 608, 1080}));
    EXPECT_EQ(Screen::Width(), 608);
    EXPECT_EQ(Screen::Height(), 1080);
    // The full width now gives 540 / 0.5625 = 960 in height, and (2000 - 960) / 2 = 520 below it.
    Screen::SetOutput({540, 2000});  // dragged tall: margins above and below
    EXPECT_EQ(Screen::GetLetterbox().Area(), (Rect{0, 520, 540, 960}));
    // Screen's settings outlive this test, so it ends with a range that admits practically every
    // shape and with a plain portrait size.
    Screen::SetPlayAspectRange(0.0f, 1.0e9f);
    Screen::SetSize(1080, 1920);
}

struct PointCase {
    const char* name;
    // Window pixels with y running downwards, whereas the expected point has y running upwards.
    glm::vec2 fromTopLeft;
    glm::vec2 screen;
};

class LetterboxPoints : public ::testing::TestWithParam<PointCase> {};

TEST_P(LetterboxPoints, WindowPointsLandInThePlayAreaFromItsBottomLeft) {
    const Letterbox box({1280, 720}, 0.75f);  // play area 540 x 720 at x = 370
    // Takes 370 off x and flips y within the 720 height, so (640, 360) becomes (270, 360). Points
    // in the margins are not clamped: x = 100 gives -270, which lets a caller tell that they lie
    // outside.
    EXPECT_EQ(box.ToScreen(GetParam().fromTopLeft), GetParam().screen);
}

INSTANTIATE_TEST_SUITE_P(
    Landscape, LetterboxPoints,
    ::testing::Values(PointCase{"PlayAreaTopLeft", {370, 0}, {0, 720}},
                      PointCase{"PlayAreaCentre", {640, 360}, {270, 360}},
                      PointCase{"PlayAreaBottomRight", {910, 720}, {540, 0}},
                      PointCase{"LeftMarginIsLeftOfTheScreen", {100, 360}, {-270, 360}},
                      PointCase{"RightMarginIsRightOfTheScreen", {1200, 100}, {830, 620}}),
    [](const ::testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

struct SafeCase {
    const char* name;
    glm::ivec2 output;
    // In the order left, top, right, bottom, measured from the edges of the window and not of the
    // play area.
    SafeAreaInsets insets;
    Rect safe;  // in play-area pixels
};

class LetterboxSafeArea : public ::testing::TestWithParam<SafeCase> {};

TEST_P(LetterboxSafeArea, InsetsFromTheWindowEdgesCutThePlayArea) {
    const SafeCase& c = GetParam();
    const Letterbox box(c.output, Letterbox::PlayAspectFor(c.output, Tallest, Widest));
    EXPECT_EQ(box.SafeArea(c.insets), c.safe);
}

// A margin absorbs an inset before the play area loses anything: with 370 at the left, an inset of
// 90 cuts nothing and one of 400 cuts 30, leaving 510 of 540. Insets of 300 on both sides exceed a
// width of 540, and the whole area is returned instead of a negative one.
INSTANTIATE_TEST_SUITE_P(
    Devices, LetterboxSafeArea,
    ::testing::Values(SafeCase{"NoInsets", {1080, 1920}, {}, {0, 0, 1080, 1920}},
                      SafeCase{"NotchAndHomeBar", {1080, 2400}, {0, 132, 0, 84}, {0, 84, 1080, 2184}},
                      SafeCase{"SideNotchInTheMarginLeavesThePlayAreaWhole", {1280, 720}, {90, 0, 0, 0},
                               {0, 0, 540, 720}},
                      SafeCase{"SideNotchOverThePlayArea", {1280, 720}, {400, 0, 0, 0}, {30, 0, 510, 720}},
                      SafeCase{"InsetsThatLeaveNothingGiveTheWholeArea", {540, 960}, {300, 0, 300, 0},
                               {0, 0, 540, 960}}),
    [](const ::testing::TestParamInfo<SafeCase>& info) { return std::string(info.param.name); });

struct FitCase {
    const char* name;
    glm::ivec2 requested;
    glm::ivec2 bounds;
    glm::ivec2 expected;
};

class WindowFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowFit, ARequestLargerThanTheDisplayIsScaledDownKeepingItsShape) {
    EXPECT_EQ(Letterbox::ScaleDownToFit(GetParam().requested, GetParam().bounds), GetParam().expected);
}

// Both sides are scaled by the tighter ratio: 704 / 1280 = 0.55 turns 720 into 396, and 800 / 1280
// = 0.625 turns 720 into 450. A request that already fits is returned as it is, never enlarged.
INSTANTIATE_TEST_SUITE_P(
    Displays, WindowFit,
    ::testing::Values(FitCase{"FitsAsAsked", {540, 960}, {1920, 1016}, {540, 960}},
                      FitCase{"TallRequestOnALaptop", {720, 1280}, {1366, 704}, {396, 704}},
                      FitCase{"WideRequestOnANarrowDisplay", {1280, 720}, {800, 1216}, {800, 450}},
                      FitCase{"ExactlyTheDisplay", {1080, 1920}, {1080, 1920}, {1080, 1920}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

} // namespace
