/*
 * Checks how canvas units, anchors, pivots and the safe area become rectangles in screen pixels,
 * with the origin at the lower left and y upwards. The screen size gives a scale factor, the scale
 * factor gives the canvas its size, and elements are then placed inside their parent's rectangle.
 * After a change of screen size the tests call Rebuild before they read any rectangle.
 * Parameterised tables cover the arithmetic, while the single tests cover nesting, resizing,
 * reparenting and scaling.
 */
#include "platform/core/Screen.hpp"
#include "platform/ui/SafeArea.hpp"
#include "UiFixture.hpp"

namespace {

// A match of 0 takes the width ratio and 1 the height ratio; values between blend the two.
struct ScaleCase {
    glm::vec2 screen;
    float match;
    float expected;
};

class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase> {};

// For 1536 x 2048 the ratios are 1536 / 1080 = 1.4222 and 2048 / 1920 = 1.0667. Blending their
// logarithms halfway gives about 1.23, where a plain average would give 1.2444, a difference far
// above the tolerance.
TEST_P(CanvasScaleTest, BlendsWidthAndHeightRatiosLogarithmically) {
    const ScaleCase& c = GetParam();
    EXPECT_NEAR(Canvas::ComputeScaleFactor(c.screen, Canvas::DefaultReferenceResolution, c.match), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Canvas, CanvasScaleTest,
                         ::testing::Values(ScaleCase{{1080, 1920}, 0.0f, 1.0f},      // the reference itself
                                           ScaleCase{{540, 960}, 0.0f, 0.5f},        // the default window
                                           ScaleCase{{2430, 5400}, 0.0f, 2.25f},     // tall: width decides
                                           ScaleCase{{2430, 5400}, 1.0f, 2.8125f},   // height decides
                                           ScaleCase{{1536, 2048}, 0.0f, 1.422222f}, // 3:4 tablet
                                           ScaleCase{{1536, 2048}, 1.0f, 1.066667f},
                                           // halfway is the geometric mean of the two
                                           ScaleCase{{1536, 2048}, 0.5f, 1.231623f},
                                           ScaleCase{{1536, 2048}, 7.0f, 1.066667f}), // clamped
                         [](const auto& info) {
                             // The cases carry no name, so one is built from their numbers. Test
                             // names may not contain a dot, hence the match as a whole percentage:
                             // 0.5 becomes Match50Percent. Two cases with equal screen and match
                             // would clash.
                             const ScaleCase& c = info.param;
                             return std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)) +
                                    "Match" + std::to_string(int(c.match * 100)) + "Percent";
                         });

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, CanvasCoversTheScreenInCanvasUnits) {
    Screen::SetSize(540, 960);
    canvas->Rebuild();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    // The size is the screen divided by the scale factor: 540 / 0.5 = 1080 and 960 / 0.5 = 1920.
    EXPECT_EQ(canvas->Size(), glm::vec2(1080.0f, 1920.0f));
    EXPECT_EQ(canvas->GetRectTransform().ScreenRect(), (Rect{0, 0, 540, 960}));

    // A taller phone with the width matched: more canvas height, same width.
    Screen::SetSize(1080, 2340);
    canvas->Rebuild();
    EXPECT_EQ(canvas->Size(), glm::vec2(1080.0f, 2340.0f));
}

// Position and size are in canvas units, while the expected rectangle is in pixels. The size delta
// is added to the span between the anchors, so it is the full size when they coincide and a margin
// when they are apart.
struct RectCase {
    const char* name;
    glm::ivec2 screen;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // screen pixels
};

class RectLayoutTest : public UiFixture, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectLayoutTest, ScreenRectFollowsAnchorsPivotPositionAndSize) {
    const RectCase& c = GetParam();
    Screen::SetSize(c.screen.x, c.screen.y);
    canvas->Rebuild();
    GameObject* e = Element("E", c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
    const Rect r = e->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
    // Layout must not alter the anchored position it was given.
    EXPECT_EQ(e->GetComponent<RectTransform>()->AnchoredPosition(), c.anchoredPosition);
}

// CentredOffset puts the pivot at (540 + 100, 960 - 200) and takes off half the size, giving (540,
// 710). StretchWithMargins is 1080 - 40 = 1040 wide, with 20 left on each side. HalfSizeScreen
// halves each canvas value: the top edge is at 960 - 15 = 945 and the bottom at 945 - 50 = 895.
INSTANTIATE_TEST_SUITE_P(
    RectTransform, RectLayoutTest,
    ::testing::Values(
        RectCase{"Centred", {1080, 1920}, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        RectCase{"CentredOffset", {1080, 1920}, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, -200}, {200, 100},
                 {540, 710, 200, 100}},
        RectCase{"TopLeftCorner", {1080, 1920}, {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {20, 1790, 200, 100}},
        RectCase{"BottomRightCorner", {1080, 1920}, {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {970, 10, 100, 50}},
        // Anchors at the top, pivot at the bottom: the pivot sits on the anchor point.
        RectCase{"TopAnchorBottomPivot", {1080, 1920}, {.5f, 1}, {.5f, 1}, {.5f, 0}, {0, -300}, {200, 100},
                 {440, 1620, 200, 100}},
        RectCase{"StretchWithMargins", {1080, 1920}, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40},
                 {20, 20, 1040, 1880}},
        RectCase{"TopBar", {1080, 1920}, {0, 1}, {1, 1}, {.5f, 1}, {0, -50}, {0, 200}, {0, 1670, 1080, 200}},
        RectCase{"StretchedPivotShiftsTheReference", {1080, 1920}, {0, 0}, {1, 0}, {0, 0}, {0, 0}, {-80, 100},
                 {0, 0, 1000, 100}},
        RectCase{"HalfSizeScreen", {540, 960}, {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {10, 895, 100, 50}},
        RectCase{"TallScreenTopStaysAtTop", {1080, 2340}, {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 100},
                 {0, 2240, 1080, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, NestedElementsLayOutInTheirParentsRectangle) {
    // A 400 x 300 panel with its pivot at the lower left, placed at canvas (100, 200)
    // from the lower left corner; a child pinned to its upper right corner.
    GameObject* panel = Element("Panel", {0, 0}, {0, 0}, {0, 0}, {100, 200}, {400, 300});
    GameObject* badge = Element("Badge", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, panel);
    // The panel's upper right corner is at (500, 500). Moving in by 10 and then back by the
    // badge's 50 gives 440 on both axes.
    EXPECT_EQ(badge->GetComponent<RectTransform>()->ScreenRect(), (Rect{440, 440, 50, 50}));
    // GetRect is measured from the element's own pivot, here its upper right corner, so the
    // rectangle starts at -50.
    EXPECT_EQ(badge->GetComponent<RectTransform>()->GetRect(), (Rect{-50, -50, 50, 50}));

    // The panel grows: the badge stays pinned to its corner.
    panel->GetComponent<RectTransform>()->SetSizeDelta({600, 300});
    canvas->Rebuild();
    // Only the width grew, so x becomes 100 + 600 - 10 - 50 = 640 and y stays.
    EXPECT_EQ(badge->GetComponent<RectTransform>()->ScreenRect(), (Rect{640, 440, 50, 50}));
}

TEST_F(LayoutTest, ScreenResizeKeepsAnchoredPositions) {
    GameObject* top = Element("Top", {.5f, 1}, {.5f, 1}, {.5f, 1}, {0, -20}, {300, 100});
    Screen::SetSize(1080, 2340);
    canvas->Rebuild();
    RectTransform* rt = top->GetComponent<RectTransform>();
    EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(0, -20));
    // The top edge follows the new height: 2340 - 20 - 100 = 2220.
    EXPECT_EQ(rt->ScreenRect(), (Rect{390, 2220, 300, 100}));
}

TEST_F(LayoutTest, LocalPositionAndAnchoredPositionMoveTogether) {
    // Centred anchors in a centred parent: local and anchored positions are one number,
    // which popups rely on when they set the panel's local y and tween its anchored y.
    GameObject* panel = Box("Panel", {0, 250}, {800, 800});
    RectTransform* rt = panel->GetComponent<RectTransform>();
    EXPECT_EQ(panel->GetTransform().LocalPosition().y, 250.0f);
    panel->GetTransform().SetLocalPosition({0, -1360, 0});
    EXPECT_EQ(rt->AnchoredY(), -1360.0f);

    // Anchored at the top: the two differ by the anchor offset, and moving one moves the other.
    GameObject* bar = Element("Bar", {.5f, 1}, {.5f, 1}, {.5f, .5f}, {0, -100}, {100, 100});
    // The local position is measured from the middle of the canvas, and the top anchor lies 1920 /
    // 2 = 960 above it: 960 - 100 = 860. The other way round, 800 - 960 = -160.
    EXPECT_EQ(bar->GetTransform().LocalPosition().y, 860.0f);
    bar->GetTransform().SetLocalPosition({0, 800, 0});
    EXPECT_EQ(bar->GetComponent<RectTransform>()->AnchoredY(), -160.0f);
}

TEST_F(LayoutTest, ChangingAnchorsOrPivotKeepsTheAnchoredPosition) {
    GameObject* e = Box("E", {10, 20}, {100, 100});
    RectTransform* rt = e->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(10, 20));
    // The numbers stay while their reference moves, so the element jumps on screen: its centre is
    // now (10, 20) from the lower left corner. With the pivot moved to its own corner, that corner
    // lands on (10, 20) instead.
    EXPECT_EQ(rt->ScreenRect(), (Rect{-40, -30, 100, 100}));
    rt->SetPivot({0, 0});
    EXPECT_EQ(rt->ScreenRect(), (Rect{10, 20, 100, 100}));
}

TEST_F(LayoutTest, ReparentingKeepsTheWorldPlacement) {
    GameObject* left = Element("Left", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {500, 500});
    GameObject* e = Box("E", {0, 0}, {100, 100});
    const Rect before = e->GetComponent<RectTransform>()->ScreenRect();
    // Passing true keeps the place on screen, so the anchored position has to be worked out anew.
    // The element's centre is at (540, 960) and its anchor is now the panel's middle at (250,
    // 250), which leaves (290, 710).
    e->GetTransform().SetParent(&left->GetTransform(), true);
    canvas->Rebuild();
    EXPECT_EQ(e->GetComponent<RectTransform>()->ScreenRect(), before);
    EXPECT_EQ(e->GetComponent<RectTransform>()->AnchoredPosition(), glm::vec2(290, 710));
}

TEST_F(LayoutTest, ScaleOfAnElementScalesItsScreenRectAboutThePivot) {
    GameObject* e = Box("E", {0, 0}, {100, 100});
    e->GetTransform().SetLocalScale({3, 3, 1});
    // The pivot at (540, 960) stays fixed and the rectangle reaches 150 to each side of it.
    EXPECT_EQ(e->GetComponent<RectTransform>()->ScreenRect(), (Rect{390, 810, 300, 300}));
}

// A safe area in screen pixels and the anchors that should result, as fractions of the screen.
struct SafeCase {
    const char* name;
    Rect safe;
    glm::vec2 min, max;
};

class SafeAreaTest : public UiFixture, public ::testing::WithParamInterface<SafeCase> {};

TEST_P(SafeAreaTest, AnchorsFollowTheSafeArea) {
    GameObject* e = Element("Safe", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    // Set before the component is added, because the anchors are read straight afterwards with no
    // frame or Rebuild between.
    Screen::SetSafeArea(GetParam().safe);
    e->AddComponent<SafeArea>();
    RectTransform* rt = e->GetComponent<RectTransform>();
    EXPECT_EQ(rt->AnchorMin(), GetParam().min);
    EXPECT_EQ(rt->AnchorMax(), GetParam().max);
    // With a size delta of zero the element fills exactly the span between its anchors, so its
    // rectangle must equal the safe area.
    EXPECT_EQ(rt->ScreenRect(), GetParam().safe);
}

// Each anchor is an edge divided by the screen size: 1800 / 1920 = 0.9375 for the notch; with both
// insets, 96 / 1920 = 0.05 and (96 + 1728) / 1920 = 0.95.
INSTANTIATE_TEST_SUITE_P(SafeArea, SafeAreaTest,
                         ::testing::Values(SafeCase{"WholeScreen", {0, 0, 1080, 1920}, {0, 0}, {1, 1}},
                                           SafeCase{"NotchOnTop", {0, 0, 1080, 1800}, {0, 0}, {1, 0.9375f}},
                                           SafeCase{"InsetTopAndBottom", {0, 96, 1080, 1728}, {0, 0.05f}, {1, 0.95f}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
