// Renders the showcase through SDL's offscreen driver (the test environment sets
// SDL_VIDEODRIVER=offscreen) and checks pixels where the scene puts its test patterns.
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/core/SceneManager.hpp"
#include "scenes/ShowcaseScene.hpp"
#include "support/Screenshot.hpp"

namespace {

// The pixel showing world point (x, y) through the showcase camera (10 units high,
// centred on the origin).
Rgb AtWorld(const Picture& shot, float x, float y) {
    const float pixelsPerUnit = static_cast<float>(shot.Height()) / 10.0f;
    return shot.Pixel(static_cast<int>(static_cast<float>(shot.Width()) * 0.5f + x * pixelsPerUnit),
                      static_cast<int>(static_cast<float>(shot.Height()) * 0.5f - y * pixelsPerUnit));
}

constexpr Rgb Red{255, 0, 0}, Blue{0, 0, 255}, Background{46, 32, 66};

class ShowcaseScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = ScreenshotFolder("shots");
        RegisterShowcaseScene();
        exitCode = RunSceneForScreenshots("showcase", 180,
                                          {{60, (dir / "f60.png").string()}, {180, (dir / "f180.png").string()}});
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }
    static inline std::filesystem::path dir;
    static inline int exitCode = -1;
};

TEST_F(ShowcaseScreenshotTest, MirroringFlippingAndTintShowWhereExpected) {
    ASSERT_EQ(exitCode, 0);
    const Picture shot((dir / "f60.png").string());
    ASSERT_TRUE(shot.Valid()) << "frame 60 was not written as a PNG";
    EXPECT_EQ(shot.Width(), 540);
    EXPECT_EQ(shot.Height(), 960);

    const float y = ShowcaseLayout::MarkerY;
    const float q = ShowcaseLayout::MarkerSize * 0.25f;  // a quarter in from the centre
    ExpectColour(AtWorld(shot, ShowcaseLayout::MarkerPlainX - q, y), Red, "marker as drawn, left half");
    ExpectColour(AtWorld(shot, ShowcaseLayout::MarkerPlainX + q, y), Blue, "marker as drawn, right half");
    ExpectColour(AtWorld(shot, ShowcaseLayout::MarkerMirroredX - q, y), Blue, "negative x scale, left half");
    ExpectColour(AtWorld(shot, ShowcaseLayout::MarkerMirroredX + q, y), Red, "negative x scale, right half");
    ExpectColour(AtWorld(shot, ShowcaseLayout::MarkerFlippedX - q, y), Blue, "flipX, left half");
    ExpectColour(AtWorld(shot, ShowcaseLayout::MarkerFlippedX + q, y), Red, "flipX, right half");
    // The marker's white band is at the top of the image: y up on screen too.
    ExpectColour(AtWorld(shot, ShowcaseLayout::MarkerPlainX, y + 0.4f), {255, 255, 255}, "band at the top");
    ExpectColour(AtWorld(shot, ShowcaseLayout::TintedX, y), {51, 230, 77}, "white square tinted (0.2, 0.9, 0.3)");
    ExpectColour(AtWorld(shot, -2.7f, 4.9f), Background, "camera background in a corner");
}

TEST_F(ShowcaseScreenshotTest, EdgeTurningCardIsNarrowedByItsTurn) {
    ASSERT_EQ(exitCode, 0);
    const Picture shot((dir / "f60.png").string());
    ASSERT_TRUE(shot.Valid());
    // At frame 60 the card (1.2 units wide) has turned 135 degrees about y: 0.85 wide.
    const Rgb centre = AtWorld(shot, -1.9f, 1.3f);
    EXPECT_FALSE(std::abs(centre.r - Background.r) < 8 && std::abs(centre.b - Background.b) < 8)
        << "the turned card covers its centre";
    ExpectColour(AtWorld(shot, -1.9f + 0.52f, 1.3f), Background, "beyond the narrowed edge", 8);
}

TEST_F(ShowcaseScreenshotTest, ColourGradingAppliesTintAndContrast) {
    ASSERT_EQ(exitCode, 0);
    const Picture shot((dir / "f180.png").string());
    ASSERT_TRUE(shot.Valid()) << "frame 180 was not written as a PNG";
    // Grading is on at frame 180: tint (1, 0.85, 0.7) times contrast 1.3 around grey.
    ExpectColour(AtWorld(shot, ShowcaseLayout::TintedX, ShowcaseLayout::MarkerY), {28, 221, 43},
                 "graded green square", 8);
    ExpectColour(AtWorld(shot, ShowcaseLayout::MarkerPlainX - 0.25f, ShowcaseLayout::MarkerY), {255, 0, 0},
                 "graded red: contrast pushes it past 1, which clips, not back below", 8);
}

} // namespace
