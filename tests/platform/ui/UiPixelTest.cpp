// Draws a UI scene through SDL's offscreen driver (the test environment sets
// SDL_VIDEODRIVER=offscreen) and checks the screenshot's pixels: that filled images
// really are filled to their amount, that groups fade what is under them, and that
// text puts ink inside its rectangle and nowhere else.
#include <filesystem>

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "platform/app/Application.hpp"
#include "platform/core/Rect.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {

struct Rgb {
    int r, g, b;
};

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

class Picture {
public:
    explicit Picture(const std::string& path) : surface(IMG_Load(path.c_str())) {
        if (surface) converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    }
    ~Picture() {
        if (converted) SDL_FreeSurface(converted);
        if (surface) SDL_FreeSurface(surface);
    }
    bool Valid() const { return converted != nullptr; }
    // The pixel at canvas point (x, y): half scale, y up.
    Rgb AtCanvas(float x, float y) const {
        const int px = static_cast<int>(x * 0.5f);
        const int py = converted->h - 1 - static_cast<int>(y * 0.5f);
        const auto* p = static_cast<const Uint8*>(converted->pixels) + py * converted->pitch + px * 4;
        return {p[0], p[1], p[2]};
    }
    // Pixels brighter than mid-grey in a canvas rectangle.
    int BrightIn(const Rect& r) const {
        int count = 0;
        for (float y = r.y; y < r.YMax(); y += 2.0f) {
            for (float x = r.x; x < r.XMax(); x += 2.0f) {
                const Rgb c = AtCanvas(x, y);
                count += (c.r + c.g + c.b) > 3 * 128;
            }
        }
        return count;
    }

private:
    SDL_Surface* surface;
    SDL_Surface* converted = nullptr;
};

void ExpectColour(Rgb actual, Rgb expected, const std::string& what, int tolerance = 4) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

constexpr Rgb Black{0, 0, 0};

class UiPixelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = std::filesystem::temp_directory_path() / ("rosefall_ui_shots_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        SceneManager::Register("ui_pixels", BuildUiPixels);
        AppOptions options;
        options.headless = true;
        options.frames = 2;
        options.seedGiven = true;
        options.scene = "ui_pixels";
        options.screenshots = {{2, (dir / "ui.png").string()}};
        Application app(options);
        exitCode = app.Run();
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
    ExpectColour(shot.AtCanvas(x, VerticalBar.y + 10), {255, 0, 0}, "bottom of the bar");
    ExpectColour(shot.AtCanvas(x, VerticalBar.y + 190), {255, 0, 0}, "just under the quarter");
    ExpectColour(shot.AtCanvas(x, VerticalBar.y + 210), Black, "just over the quarter");
    ExpectColour(shot.AtCanvas(x, VerticalBar.YMax() - 10), Black, "top of the bar");
    // Horizontal from the right, a half.
    const float y = HorizontalBar.Center().y;
    ExpectColour(shot.AtCanvas(HorizontalBar.x + 10, y), Black, "left end");
    ExpectColour(shot.AtCanvas(HorizontalBar.Center().x - 10, y), Black, "just left of the half");
    ExpectColour(shot.AtCanvas(HorizontalBar.Center().x + 10, y), {0, 255, 0}, "just right of the half");
    ExpectColour(shot.AtCanvas(HorizontalBar.XMax() - 10, y), {0, 255, 0}, "right end");
}

TEST_F(UiPixelTest, CanvasGroupOpacityShowsInTheColour) {
    ASSERT_EQ(exitCode, 0);
    const Picture shot((dir / "ui.png").string());
    ASSERT_TRUE(shot.Valid());
    ExpectColour(shot.AtCanvas(GroupSquare.Center().x, GroupSquare.Center().y), {128, 128, 128},
                 "white at half opacity over black", 6);
}

TEST_F(UiPixelTest, TextPutsInkInsideItsRectangleOnly) {
    ASSERT_EQ(exitCode, 0);
    const Picture shot((dir / "ui.png").string());
    ASSERT_TRUE(shot.Valid());
    const int inside = shot.BrightIn(TextBox);
    // Four bold capitals 160 units high: a good part of their box, far from all of it.
    EXPECT_GT(inside, 500);
    EXPECT_LT(inside, static_cast<int>(TextBox.width * TextBox.height / 4 * 0.6f));
    // Centred: as much ink left of the centre as right of it, nothing at the box's ends.
    const int left = shot.BrightIn({TextBox.x, TextBox.y, TextBox.width / 2, TextBox.height});
    EXPECT_NEAR(static_cast<float>(left) / static_cast<float>(inside), 0.5f, 0.1f);
    EXPECT_EQ(shot.BrightIn({TextBox.x, TextBox.y, 60, TextBox.height}), 0);
    EXPECT_EQ(shot.BrightIn({TextBox.x, TextBox.YMax(), TextBox.width, 200}), 0);
}

} // namespace
