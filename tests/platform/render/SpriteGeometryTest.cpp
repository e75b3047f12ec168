/*
 * Checks the size arithmetic that takes a sprite from its SVG text to four screen corners, working
 * on numbers alone with no window or image file. The cases follow a sprite's path: reading a width
 * and height from the SVG's opening tag, turning those units into world units, choosing a texture
 * size for a wanted pixel size, and projecting the quad through a camera. The projection cases
 * share a fixture whose round numbers let each expected corner be worked out by hand.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/render/RenderBackend.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/core/Transform.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "support/CaseName.hpp"

namespace {

struct SvgSizeCase {
    const char* svg;
    bool ok;
    // Read only when ok is true, so the failing cases leave it as {}.
    glm::vec2 size;
};

class SvgSizeTest : public ::testing::TestWithParam<SvgSizeCase> {};

TEST_P(SvgSizeTest, ReadsTheOuterElement) {
    const auto& c = GetParam();
    std::string error;
    const auto size = Sprite::ParseSvgSize(c.svg, &error);
    // Has to be an ASSERT: it ends the test on a mismatch, before size is dereferenced below.
    ASSERT_EQ(size.has_value(), c.ok) << c.svg << " -> " << error;
    if (c.ok) {
        EXPECT_FLOAT_EQ(size->x, c.size.x);
        EXPECT_FLOAT_EQ(size->y, c.size.y);
    } else {
        EXPECT_FALSE(error.empty());
    }
}

// Percentages give no size of their own, so the viewBox decides, and without one parsing fails.
// Zero or negative sizes, a viewBox of three numbers and a tag that never closes fail too.
// googletest needs the generated names to be unique, so no two cases may yield the same one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SvgSizeTest,
    ::testing::Values(
        SvgSizeCase{R"(<svg width="100" height="140" viewBox="0 0 10 10">)", true, {100, 140}},
        SvgSizeCase{R"(<?xml version="1.0"?><svg xmlns="x" width='84px' height='52px'>)", true, {84, 52}},
        SvgSizeCase{R"(<svg viewBox="0 0 300 400">)", true, {300, 400}},
        SvgSizeCase{R"(<svg viewBox="0,0,300,400" stroke-width="3">)", true, {300, 400}},
        // Only one of width/height: the viewBox gives the aspect ratio.
        SvgSizeCase{R"(<svg width="150" viewBox="0 0 300 400">)", true, {150, 200}},
        // An attribute whose name ends in "width" is not the width.
        SvgSizeCase{R"(<svg stroke-width="7" viewBox="0 0 20 30">)", true, {20, 30}},
        SvgSizeCase{R"(<svg width="100%" height="100%" viewBox="0 0 50 60">)", true, {50, 60}},
        SvgSizeCase{R"(<svg width="100%" height="100%">)", false, {}},
        SvgSizeCase{R"(<svg width="0" height="10">)", false, {}},
        SvgSizeCase{R"(<svg viewBox="0 0 -3 4">)", false, {}},
        SvgSizeCase{R"(<svg viewBox="0 0 3">)", false, {}},
        SvgSizeCase{R"(<html></html>)", false, {}},
        SvgSizeCase{R"(<svg width="10" height="10")", false, {}}),
    [](const auto& info) { return CaseName(info.param.svg); });

TEST(SpriteTest, NativeSizeIsAHundredSvgUnitsPerWorldUnit) {
    const Sprite sprite("a.svg", "", {84, 52});
    EXPECT_FLOAT_EQ(sprite.NativeSize().x, 0.84f);
    EXPECT_FLOAT_EQ(sprite.NativeSize().y, 0.52f);
}

TEST(SpriteBucketTest, StepsUpInQuarterOctavesAndKeepsTheAspect) {
    const glm::vec2 tall(100, 200);
    // Every size within a bucket maps to the same texture; the bucket is never smaller.
    for (int px : {1, 16, 17, 19, 20, 64, 100, 101, 500, 1999, 2048, 5000}) {
        // The height is the longer side here, so px drives the result: at least px up to the 2048
        // cap, and at most one step above it. A quarter octave is a factor of 2^(1/4), about
        // 1.189, hence the 1.19; sizes below 16 may rise to 16.
        const glm::ivec2 b = RenderBackend::SpriteBucket(tall, {px / 2, px});
        EXPECT_GE(b.y, std::min(px, 2048)) << px;
        EXPECT_LE(b.y, std::max(16, static_cast<int>(std::ceil(px * 1.19f)))) << px;
        // Whole-pixel rounding can put the sides one pixel off the exact 1:2 ratio.
        EXPECT_NEAR(b.x * 2, b.y, 1) << "aspect kept at " << px;
    }
    EXPECT_EQ(RenderBackend::SpriteBucket(tall, {50, 100}), RenderBackend::SpriteBucket(tall, {52, 104}));
    // The longer side is capped and the other follows the aspect: 2048 wide gives 1024 high,
    // though 5000 was asked for both.
    EXPECT_EQ(RenderBackend::SpriteBucket({200, 100}, {5000, 5000}), glm::ivec2(2048, 1024));
}

// A 1 x 2 world-unit sprite seen through a 10 x 10 view centred at the origin on a
// 1000 x 1000 screen: 100 pixels per world unit, origin at pixel (500, 500).
class QuadProjectionTest : public ::testing::Test {
protected:
    Sprite sprite{"quad.svg", "", {100, 200}};
    SpriteQuad Project(const glm::mat4& m) {
        return SpriteRenderer::ProjectQuad(sprite, m, {0, 0}, {10, 10}, {1000, 1000});
    }
    // Scales first, then turns, then moves, so a scale acts along the sprite's own axes and the
    // position is not affected by either.
    static glm::mat4 Trs(glm::vec3 at, glm::vec3 eulerDegrees, glm::vec3 scale) {
        return glm::translate(glm::mat4(1), at) * glm::mat4_cast(Transform::FromEuler(eulerDegrees)) *
               glm::scale(glm::mat4(1), scale);
    }
    static void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    }
};

TEST_F(QuadProjectionTest, PlacesTheCornersAroundThePivot) {
    const SpriteQuad q = Project(Trs({1, -1, 0}, {0, 0, 0}, {1, 1, 1}));
    // The sprite reaches 0.5 and 1 units either side of its pivot, so this corner is at world
    // (0.5, -2): 500 + 50 and 500 - 200. Pixel y grows upwards here.
    ExpectNear(q.corners[0], {550, 300}, "bottom-left");
    ExpectNear(q.corners[2], {650, 500}, "top-right");
    EXPECT_EQ(q.rasterPixels, glm::ivec2(100, 200));
}

TEST_F(QuadProjectionTest, NegativeScaleMirrorsTheImage) {
    const SpriteQuad q = Project(Trs({0, 0, 0}, {0, 0, 0}, {-1, 1, 1}));
    // The image's left edge (corner 0) lands on the right.
    EXPECT_GT(q.corners[0].x, q.corners[1].x);
    EXPECT_EQ(q.rasterPixels, glm::ivec2(100, 200)) << "mirroring does not change the raster size";
}

TEST_F(QuadProjectionTest, RotationAboutZTurnsTheQuad) {
    const SpriteQuad q = Project(Trs({0, 0, 0}, {0, 0, 90}, {1, 1, 1}));
    // Counter-clockwise: the bottom-left corner (-0.5, -1) goes to (1, -0.5).
    ExpectNear(q.corners[0], {600, 450}, "bottom-left after 90 degrees");
}

TEST_F(QuadProjectionTest, TurningAboutYNarrowsTheQuadButNotItsTexture) {
    const SpriteQuad q = Project(Trs({0, 0, 0}, {0, 60, 0}, {1, 1, 1}));
    EXPECT_NEAR(q.corners[1].x - q.corners[0].x, 50.0f, 1e-2f) << "cos 60 of the width";
    EXPECT_NEAR(q.corners[3].y - q.corners[0].y, 200.0f, 1e-2f) << "height unchanged";
    // The raster size comes from the scale and not the turn, so a turning sprite keeps one texture
    // size.
    EXPECT_EQ(q.rasterPixels, glm::ivec2(100, 200));

    // Edge-on, the left and right corners fall on the same x, giving a quad of no width.
    const SpriteQuad edgeOn = Project(Trs({0, 0, 0}, {0, 90, 0}, {1, 1, 1}));
    EXPECT_NEAR(edgeOn.corners[1].x - edgeOn.corners[0].x, 0.0f, 1e-3f);

    const SpriteQuad back = Project(Trs({0, 0, 0}, {0, 180, 0}, {1, 1, 1}));
    EXPECT_GT(back.corners[0].x, back.corners[1].x) << "seen from behind, the image is mirrored";
}

TEST_F(QuadProjectionTest, TurningAboutXShortensTheHeight) {
    const SpriteQuad q = Project(Trs({0, 0, 0}, {60, 0, 0}, {2, 1, 1}));
    EXPECT_NEAR(q.corners[3].y - q.corners[0].y, 100.0f, 1e-2f);
    EXPECT_NEAR(q.corners[1].x - q.corners[0].x, 200.0f, 1e-2f);
    // Scale x of 2 doubles the 100 pixel width; the height stays at 200 although the turn shows
    // only 200 * cos 60 = 100 of it.
    EXPECT_EQ(q.rasterPixels, glm::ivec2(200, 200));
}

} // namespace
