// The screen-fit helpers on screens of several shapes: a full-screen sprite fitted to
// the camera's view, a UI container scaled for wide screens and notches, and the drag
// threshold following the canvas scale.
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/RectTransform.hpp"
#include "support/SceneFixture.hpp"
#include "ui/layout/DragThresholdFix.hpp"
#include "ui/layout/LayoutableSprite.hpp"
#include "ui/layout/ScaleContainer.hpp"

namespace {

using Fit = LayoutableSprite::FitType;
using Anchor = LayoutableSprite::AnchorType;

// A 1080 x 1920 screen and a camera 10 units high: a view of 5.625 x 10 world units.
class LayoutableSpriteTest : public SceneFixture {
protected:
    // The camera takes half the view's height, so 5 gives 10 units, and 1080/1920 of that is the
    // 5.625 of width. The screen's size is not set here, which is why the fixtures below that
    // change it put 1080 x 1920 back.
    void SetUp() override {
        SceneFixture::SetUp();
        Camera::CreateMain(*scene, 5.0f);
    }
    // An inactive object with a 2 x 4 sprite at (1, 2, 3), scaled (1, 1, 7); the helper
    // acts when the object is activated, as when its scene object is created.
    GameObject* Picture() {
        GameObject* object = Create("Backdrop");
        // Switched off before the helper is added, so that its settings can be filled in before it
        // acts.
        object->SetActive(false);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        // At 100 pixels to the unit, the 200 x 400 picture gives the 2 x 4 sprite.
        renderer->SetSprite(SpriteLibrary::Shared().Add(
            "test/layout_2x4", R"(<svg width="200" height="400"><rect width="200" height="400"/></svg>)"));
        object->GetTransform().SetLocalPosition({1, 2, 3});
        // The odd depth of 7 makes it visible if a fit overwrites z along with x and y.
        object->GetTransform().SetLocalScale({1, 1, 7});
        return object;
    }
    // The fit and anchor must be set before the activation in the last step, because that is when
    // the helper reads them. Pass an object that is still inactive, such as Picture's.
    LayoutableSprite* Fitted(GameObject* object, Fit fit, Anchor anchor) {
        auto* layout = object->AddComponent<LayoutableSprite>();
        layout->Fit = fit;
        layout->Anchor = anchor;
        object->SetActive(true);
        return layout;
    }
};

struct FitCase {
    const char* name;
    Fit fit;
    glm::vec3 scale;
};

class LayoutableSpriteFit : public LayoutableSpriteTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(LayoutableSpriteFit, ScalesTheSpriteAgainstTheView) {
    GameObject* object = Picture();
    Fitted(object, GetParam().fit, Anchor::None);
    const glm::vec3 scale = object->GetTransform().LocalScale();
    EXPECT_NEAR(scale.x, GetParam().scale.x, 1e-5f);
    EXPECT_NEAR(scale.y, GetParam().scale.y, 1e-5f);
    EXPECT_EQ(scale.z, 7.0f) << "depth scale kept";
    EXPECT_EQ(object->GetTransform().LocalPosition(), glm::vec3(1, 2, 3)) << "not moved without MiddleCenter";
}

// The view is 5.625 x 10 and the sprite 2 x 4, so width asks for 5.625 / 2 = 2.8125 and height for
// 10 / 4 = 2.5. FitMinimal takes the larger: at 2.8125 the sprite is 11.25 high and covers the
// view, where 2.5 would leave it only 5 wide. Fill uses each factor on its own axis and so
// distorts the picture.
INSTANTIATE_TEST_SUITE_P(Fits, LayoutableSpriteFit,
                         ::testing::Values(FitCase{"FitWidth", Fit::FitWidth, {2.8125f, 2.8125f, 7}},
                                           FitCase{"FitHeight", Fit::FitHeight, {2.5f, 2.5f, 7}},
                                           FitCase{"FitMinimalCoversTheView", Fit::FitMinimal, {2.8125f, 2.8125f, 7}},
                                           FitCase{"FillStretches", Fit::Fill, {2.8125f, 2.5f, 7}},
                                           FitCase{"NoneLeavesIt", Fit::None, {1, 1, 7}}),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST_F(LayoutableSpriteTest, MiddleCenterPutsItOnItsParentsOriginKeepingDepth) {
    GameObject* object = Picture();
    Fitted(object, Fit::Fill, Anchor::MiddleCenter);
    // Only x and y are centred; z stays 3, so the backdrop keeps its place in the drawing order by
    // depth.
    EXPECT_EQ(object->GetTransform().LocalPosition(), glm::vec3(0, 0, 3));
}

TEST_F(LayoutableSpriteTest, WithoutASpriteRendererItWarnsOnceAndTouchesNothing) {
    GameObject* object = Create("Not a picture");
    object->SetActive(false);
    object->GetTransform().SetLocalPosition({1, 2, 3});
    auto* layout = object->AddComponent<LayoutableSprite>();
    // Both settings ask for a change, so an untouched position and scale show that the helper gave
    // up before applying either.
    layout->Fit = Fit::Fill;
    layout->Anchor = Anchor::MiddleCenter;
    object->SetActive(true);
    // Further frames would expose a warning repeated on every update; the count must still be
    // exactly one.
    Step(3);
    EXPECT_EQ(log->CountOf(LogLevel::Warning, "FullscreenSprite, Renderer not found"), 1u);
    EXPECT_EQ(object->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(object->GetTransform().LocalScale(), glm::vec3(1));
}

struct ScaleCase {
    const char* name;
    glm::ivec2 screen;
    // Left, bottom, width and height in pixels: {0, 84, 1080, 2184} reaches from 84 up to 2268.
    Rect safe;
    bool wide, notch;
    float expected;
};

class ScaleContainerTest : public SceneFixture, public ::testing::WithParamInterface<ScaleCase> {
protected:
    // The screen's size is shared by all tests and outlives this one, so it is put back before the
    // next fixture relies on it.
    void TearDown() override {
        Screen::SetSize(1080, 1920);
        SceneFixture::TearDown();
    }
};

TEST_P(ScaleContainerTest, ChoosesTheWideScreenAndSafeAreaScale) {
    const ScaleCase& c = GetParam();
    Screen::SetSize(c.screen.x, c.screen.y);
    Screen::SetSafeArea(c.safe);
    GameObject* canvas = Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* object = Create("Container", &canvas->GetTransform());
    object->SetActive(false);
    // Stretched over the canvas, the container is as large as the screen before scaling, which the
    // box computed below depends on.
    RectTransform::Of(*object).Stretch();
    auto* container = object->AddComponent<ScaleContainer>();
    container->EnableLS = c.wide;
    container->Ratio = 0.7f;
    container->ScaleValueLS = 0.8f;
    container->EnableNotch = c.notch;
    object->SetActive(true);
    EXPECT_NEAR(container->ScaleValue(), c.expected, 1e-5f);
    EXPECT_EQ(object->GetTransform().LocalScale(), glm::vec3(container->ScaleValue(), container->ScaleValue(), 1));
    // Scaled about its centre and moved onto the safe area's: it lies inside it.
    const float canvasScale = canvas->GetComponent<Canvas>()->ScaleFactor();
    // The anchored position is in canvas units, and the canvas scale turns it into pixels. For a
    // safe area 1800 high at the bottom of a 1920 screen the centre moves from 960 to 900, and
    // half the height is 960 * 0.9375 = 900, so the container spans 0 to 1800 exactly. The half
    // pixel of slack below absorbs rounding.
    const glm::vec2 centre = glm::vec2(c.screen) * 0.5f + RectTransform::Of(*object).AnchoredPosition() * canvasScale;
    const glm::vec2 half = glm::vec2(c.screen) * 0.5f * container->ScaleValue();
    // With the notch setting off the safe area is not considered, so there is nothing to stay
    // inside.
    if (c.notch) {
        EXPECT_GE(centre.x - half.x, c.safe.XMin() - 0.5f);
        EXPECT_GE(centre.y - half.y, c.safe.YMin() - 0.5f);
        EXPECT_LE(centre.x + half.x, c.safe.XMax() + 0.5f);
        EXPECT_LE(centre.y + half.y, c.safe.YMax() + 0.5f);
    }
}

// A screen is wide when width over height exceeds the 0.7 ratio: 1536 / 2048 = 0.75 is, 1080 /
// 1920 = 0.5625 is not. The notch scale is the safe share of the height, 1800 / 1920 = 0.9375 or
// 2184 / 2400 = 0.91. Where both apply the smaller is used, 0.8 against 1900 / 2048 = 0.928.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScaleContainerTest,
    ::testing::Values(ScaleCase{"TabletIsWide", {1536, 2048}, {0, 0, 1536, 2048}, true, false, 0.8f},
                      ScaleCase{"PhoneIsNotWide", {1080, 1920}, {0, 0, 1080, 1920}, true, false, 1.0f},
                      ScaleCase{"WideScaleOffLeavesTheTabletAlone", {1536, 2048}, {0, 0, 1536, 2048}, false, false, 1.0f},
                      ScaleCase{"NotchShrinksIntoTheSafeArea", {1080, 1920}, {0, 0, 1080, 1800}, false, true, 0.9375f},
                      ScaleCase{"NotchAndHomeBarOnATallPhone", {1080, 2400}, {0, 84, 1080, 2184}, true, true, 0.91f},
                      ScaleCase{"WideScaleIsSmallerThanTheNotchs", {1536, 2048}, {0, 0, 1536, 1900}, true, true, 0.8f},
                      ScaleCase{"NoNotchMeansNoChange", {1080, 2400}, {0, 0, 1080, 2400}, false, true, 1.0f}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

struct ThresholdCase {
    const char* name;
    glm::ivec2 screen;
    int expected;  // from the default 10 pixels
};

class DragThresholdFixTest : public SceneFixture, public ::testing::WithParamInterface<ThresholdCase> {
protected:
    void TearDown() override {
        Screen::SetSize(1080, 1920);
        SceneFixture::TearDown();
    }
};

TEST_P(DragThresholdFixTest, ThresholdGrowsWithTheCanvasScale) {
    Screen::SetSize(GetParam().screen.x, GetParam().screen.y);
    auto* canvas = Create("Canvas")->AddComponent<Canvas>();
    auto* events = Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* holder = Create("Drag Threshold");
    // The holder stays inactive until both references are set, since the threshold is adjusted on
    // activation. The event system is new and still has its default of 10.
    holder->SetActive(false);
    auto* fix = holder->AddComponent<DragThresholdFix>();
    fix->myEventSystem = events;
    fix->myCanvas = canvas;
    holder->SetActive(true);
    EXPECT_EQ(events->PixelDragThreshold(), GetParam().expected);
}

// The canvas scale follows the 1080 x 1920 reference: 540 / 1080 = 0.5 gives 5 pixels, and 2430 /
// 1080 = 2.25 gives 22.5, cut to 22.
INSTANTIATE_TEST_SUITE_P(Screens, DragThresholdFixTest,
                         ::testing::Values(ThresholdCase{"ReferencePhone", {1080, 1920}, 10},
                                           ThresholdCase{"SmallPhone", {540, 960}, 5},
                                           ThresholdCase{"DenseTabletCutsTowardsZero", {2430, 4320}, 22}),
                         [](const ::testing::TestParamInfo<ThresholdCase>& info) {
                             return std::string(info.param.name);
                         });

// The calculation alone, with no scene or canvas. Both values tell cutting from rounding: 22.5 and
// 9.9 would round to 23 and 10.
TEST(DragThresholdFixMaths, TenPixelsOnACanvasOfTwoAndAQuarterAreTwentyTwo) {
    EXPECT_EQ(DragThresholdFix::ScaledThreshold(10, 2.25f), 22);
    EXPECT_EQ(DragThresholdFix::ScaledThreshold(10, 0.99f), 9);
}

} // namespace
