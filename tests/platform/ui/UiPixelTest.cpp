// Draws a UI scene through SDL's offscreen driver (the test environment sets
// SDL_VIDEODRIVER=offscreen) and checks the screenshot's pixels: that filled images
// really are filled to their amount, that groups fade what is under them, and that
// text puts ink inside its rectangle and nowhere else.
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/core/Rect.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "support/Screenshot.hpp"

namespace {

// Canvas rectangles of the test scene (lower-left corners; the canvas is 1080 x 1920
// units, drawn at half size on the 540 x 960 window).
const Rect VerticalBar{100, 200, 200, 800};    // red, filled from the bottom to 0.25
const Rect HorizontalBar{400, 200, 400, 100};  // green, filled from the right to 0.5
const Rect GroupSquare{400, 600, 200, 200};    // white in a group at alpha 0.5
const Rect TextBox{100, 1300, 880, 300};       // white text, centred

RectTransform& Place(Scene& scene, Transform& parent, const Rect& r) {
    RectTransform& rt = RectTransform::Of(*scene.CreateGameObject("E", &parent));
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta(r.Size());
    rt.SetAnchoredPosition({r.x, r.y});
    return rt;
}

Image* Filled(RectTransform& rt, Color c, Image::FillMethod method, Image::FillOrigin origin, float amount) {
    auto* image = rt.GetGameObject().AddComponent<Image>();
    image->SetColor(c);
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(method);
    image->SetFillOrigin(origin);
    image->SetFillAmount(amount);
    return image;
}

void BuildUiPixels(Scene& scene) {
    Transform& root = scene.CreateGameObject("Canvas")->GetTransform();
    root.GetGameObject().AddComponent<Canvas>();
    Filled(Place(scene, root, VerticalBar), {1, 0, 0, 1}, Image::FillMethod::Vertical, Image::FillOrigin::LeftOrBottom,
           0.25f);
    Filled(Place(scene, root, HorizontalBar), {0, 1, 0, 1}, Image::FillMethod::Horizontal,
           Image::FillOrigin::RightOrTop, 0.5f);
    RectTransform& group = Place(scene, root, GroupSquare);
    group.GetGameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    group.GetGameObject().AddComponent<Image>();
    auto* text = Place(scene, root, TextBox).GetGameObject().AddComponent<Text>();
    text->SetText("HHHH");
    text->SetFontSize(160);
    text->SetBold(true);
}

// The pixel at canvas point (x, y): the canvas is drawn at half scale, y up.
Rgb AtCanvas(const Picture& shot, float x, float y) {
    return shot.Pixel(static_cast<int>(x * 0.5f), shot.Height() - 1 - static_cast<int>(y * 0.5f));
}

// Pixels brighter than mid-grey in a canvas rectangle.
int BrightIn(const Picture& shot, const Rect& r) {
    int count = 0;
    for (float y = r.y; y < r.YMax(); y += 2.0f) {
        for (float x = r.x; x < r.XMax(); x += 2.0f) {
            const Rgb c = AtCanvas(shot, x, y);
            count += (c.r + c.g + c.b) > 3 * 128;
        }
    }
    return count;
}

constexpr Rgb Black{0, 0, 0};
// Flat colours come out exact but for blending: a tight tolerance.
constexpr int Tight = 4;

class UiPixelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = ScreenshotFolder("ui_shots");
        SceneManager::Register("ui_pixels", BuildUiPixels);
        exitCode = RunSceneForScreenshots("ui_pixels", 2, {{2, (dir / "ui.png").string()}});
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }
    static inline std::filesystem::path dir;
    static inline int exitCode = -1;
};

TEST_F(UiPixelTest, FilledImagesShowExactlyTheirAmount) {
    ASSERT_EQ(exitCode, 0);
    const Picture shot((dir / "ui.png").string());
    ASSERT_TRUE(shot.Valid());
    // Vertical from the bottom, a quarter: 200 of 800 units.
    const float x = VerticalBar.Center().x;
    ExpectColour(AtCanvas(shot, x, VerticalBar.y + 10), {255, 0, 0}, "bottom of the bar", Tight);
    ExpectColour(AtCanvas(shot, x, VerticalBar.y + 190), {255, 0, 0}, "just under the quarter", Tight);
    ExpectColour(AtCanvas(shot, x, VerticalBar.y + 210), Black, "just over the quarter", Tight);
    ExpectColour(AtCanvas(shot, x, VerticalBar.YMax() - 10), Black, "top of the bar", Tight);
    // Horizontal from the right, a half.
    const float y = HorizontalBar.Center().y;
    ExpectColour(AtCanvas(shot, HorizontalBar.x + 10, y), Black, "left end", Tight);
    ExpectColour(AtCanvas(shot, HorizontalBar.Center().x - 10, y), Black, "just left of the half", Tight);
    ExpectColour(AtCanvas(shot, HorizontalBar.Center().x + 10, y), {0, 255, 0}, "just right of the half", Tight);
    ExpectColour(AtCanvas(shot, HorizontalBar.XMax() - 10, y), {0, 255, 0}, "right end", Tight);
}

TEST_F(UiPixelTest, CanvasGroupOpacityShowsInTheColour) {
    ASSERT_EQ(exitCode, 0);
    const Picture shot((dir / "ui.png").string());
    ASSERT_TRUE(shot.Valid());
    ExpectColour(AtCanvas(shot, GroupSquare.Center().x, GroupSquare.Center().y), {128, 128, 128},
                 "white at half opacity over black", 6);
}

TEST_F(UiPixelTest, TextPutsInkInsideItsRectangleOnly) {
    ASSERT_EQ(exitCode, 0);
    const Picture shot((dir / "ui.png").string());
    ASSERT_TRUE(shot.Valid());
    const int inside = BrightIn(shot, TextBox);
    // Four bold capitals 160 units high: a good part of their box, far from all of it.
    EXPECT_GT(inside, 500);
    EXPECT_LT(inside, static_cast<int>(TextBox.width * TextBox.height / 4 * 0.6f));
    // Centred: as much ink left of the centre as right of it, nothing at the box's ends.
    const int left = BrightIn(shot, {TextBox.x, TextBox.y, TextBox.width / 2, TextBox.height});
    EXPECT_NEAR(static_cast<float>(left) / static_cast<float>(inside), 0.5f, 0.1f);
    EXPECT_EQ(BrightIn(shot, {TextBox.x, TextBox.y, 60, TextBox.height}), 0);
    EXPECT_EQ(BrightIn(shot, {TextBox.x, TextBox.YMax(), TextBox.width, 200}), 0);
}

} // namespace
