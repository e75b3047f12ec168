/*
 * Checks how an image turns its rectangle, fill, colour and sprite into vertices and textures. Two
 * parameterised suites call the static FilledQuad and CoverQuad on plain numbers, without a scene.
 * The fixture tests build elements on a canvas, draw it and read the result back from the
 * backend's recorded draws. Several also compare the sizes listed for rasterising ahead with the
 * textures drawing really uses, since the two must agree. The last tests step the tweener and read
 * the values it has written.
 */
#include "platform/render/SpriteLibrary.hpp"
#include "platform/tween/Tweener.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UiTweens.hpp"
#include "UiFixture.hpp"

namespace {

using M = Image::FillMethod;
using O = Image::FillOrigin;

// One fill and the quad it should leave. The amount may lie outside 0..1, as the clamping cases
// need.
struct FillCase {
    const char* name;
    M method;
    O origin;
    float amount;
    Image::Quad expected;
};

// The full quad: 0..200 across, 0..100 up, uv (0, 1) at the lower left, (1, 0) at the upper right.
const Image::Quad Full{{0, 0}, {200, 100}};

class FillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTest, CutsPositionsAndTextureCoordinatesTogether) {
    const FillCase& c = GetParam();
    // The expected values are whole numbers, quarters and halves, which floats hold exactly, so
    // the checks can use plain equality.
    const Image::Quad q = Image::FilledQuad(Full, c.method, c.origin, c.amount);
    EXPECT_EQ(q.min, c.expected.min);
    EXPECT_EQ(q.max, c.expected.max);
    EXPECT_EQ(q.uvMin, c.expected.uvMin);
    EXPECT_EQ(q.uvMax, c.expected.uvMax);
}

INSTANTIATE_TEST_SUITE_P(
    Image, FillTest,
    ::testing::Values(
        FillCase{"VerticalBottomFull", M::Vertical, O::LeftOrBottom, 1.0f, Full},
        FillCase{"VerticalBottomQuarter", M::Vertical, O::LeftOrBottom, 0.25f, {{0, 0}, {200, 25}, {0, 1}, {1, 0.75f}}},
        FillCase{"VerticalBottomHalf", M::Vertical, O::LeftOrBottom, 0.5f, {{0, 0}, {200, 50}, {0, 1}, {1, 0.5f}}},
        FillCase{"VerticalBottomEmpty", M::Vertical, O::LeftOrBottom, 0.0f, {{0, 0}, {200, 0}, {0, 1}, {1, 1}}},
        FillCase{"VerticalTopQuarter", M::Vertical, O::RightOrTop, 0.25f, {{0, 75}, {200, 100}, {0, 0.25f}, {1, 0}}},
        FillCase{"HorizontalLeftQuarter", M::Horizontal, O::LeftOrBottom, 0.25f, {{0, 0}, {50, 100}, {0, 1}, {0.25f, 0}}},
        FillCase{"HorizontalRightHalf", M::Horizontal, O::RightOrTop, 0.5f, {{100, 0}, {200, 100}, {0.5f, 1}, {1, 0}}},
        FillCase{"AboveOneClamps", M::Vertical, O::LeftOrBottom, 1.7f, Full},
        FillCase{"BelowZeroClamps", M::Horizontal, O::LeftOrBottom, -0.3f, {{0, 0}, {0, 100}, {0, 1}, {0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A rectangle to cover, the picture's own size and the part of the texture that should remain
// visible.
struct CoverCase {
    const char* name;
    glm::vec2 rect;
    glm::vec2 picture;
    glm::vec2 uvMin, uvMax;
};

class CoverTest : public ::testing::TestWithParam<CoverCase> {};

// A 9 : 16 picture (the menu backdrop) on screens of other shapes.
TEST_P(CoverTest, KeepsThePicturesProportionsAndShowsItsMiddle) {
    const CoverCase& c = GetParam();
    const Image::Quad full{{0, 0}, c.rect};
    const Image::Quad q = Image::CoverQuad(full, c.picture);
    // Covering crops through the texture coordinates alone; the positions must come back
    // untouched.
    EXPECT_EQ(q.min, full.min) << "the whole rectangle is covered";
    EXPECT_EQ(q.max, full.max);
    EXPECT_NEAR(q.uvMin.x, c.uvMin.x, 1e-5f);
    EXPECT_NEAR(q.uvMin.y, c.uvMin.y, 1e-5f);
    EXPECT_NEAR(q.uvMax.x, c.uvMax.x, 1e-5f);
    EXPECT_NEAR(q.uvMax.y, c.uvMax.y, 1e-5f);
    // Shown proportions: the rectangle's shape in the picture's units.
    const glm::vec2 shown = glm::abs(q.uvMax - q.uvMin) * c.picture;
    // uvMax.y is below uvMin.y, so the difference is made positive before it is scaled to picture
    // units. For the tablet this gives 1080 x 1440, the same 3 : 4 shape as the rectangle.
    EXPECT_NEAR(shown.x / shown.y, c.rect.x / c.rect.y, 1e-4f);
}

// On the tablet the width fits and 1440 / 1920 = 0.75 of the height shows, so 0.125 goes from each
// end. On the tall phone the picture grows by 2400 / 1920 = 1.25, so 1 / 1.25 = 0.8 of its width
// shows and 0.1 goes from each side.
INSTANTIATE_TEST_SUITE_P(
    Screens, CoverTest,
    ::testing::Values(CoverCase{"SameShapeShowsItAll", {1080, 1920}, {1080, 1920}, {0, 1}, {1, 0}},
                      CoverCase{"TabletCutsTopAndBottom", {1080, 1440}, {1080, 1920}, {0, 0.875f}, {1, 0.125f}},
                      CoverCase{"TallPhoneCutsTheSides", {1080, 2400}, {1080, 1920}, {0.1f, 1}, {0.9f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

class ImageDrawTest : public UiFixture {};

TEST_F(ImageDrawTest, FilledImageDrawsItsAmountOfTheRectangleOnScreen) {
    const Sprite* sprite = SpriteLibrary::Shared().Add(
        "test/ui/bar", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="400"><rect width="100" height="400"/></svg>)");
    // A bar 100 x 400 at the lower left corner, on a half-size screen (scale 0.5).
    Screen::SetSize(540, 960);
    // Anchors and pivot are all at the lower left, so the bar's lower corner stays at (0, 0)
    // whatever its fill.
    auto* image = Element("Bar", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 400})->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Vertical);
    for (float amount : {1.0f, 0.75f, 0.25f}) {
        image->SetFillAmount(amount);
        DrawScreen();
        ASSERT_EQ(backend.draws.size(), 1u) << amount;
        const auto& v = backend.draws[0].vertices;
        ASSERT_EQ(v.size(), 4u);
        EXPECT_EQ(v[0].position, glm::vec2(0, 0));
        // Vertex 0 is the lower left corner and vertex 2 the upper right. The bar is 400 units
        // high, 200 pixels at scale 0.5, so an amount of 0.25 ends at y 50 with v 0.75.
        EXPECT_EQ(v[2].position, glm::vec2(50, 200 * amount));
        EXPECT_FLOAT_EQ(v[2].uv.y, 1.0f - amount);
        // The texture is made for the whole bar, whatever the fill.
        EXPECT_EQ(backend.TextureSize(backend.draws[0].texture), RenderBackend::SpriteBucket({100, 400}, {50, 200}));
    }
    // An empty fill must produce no draw at all, not a quad without area.
    image->SetFillAmount(0.0f);
    DrawScreen();
    EXPECT_TRUE(backend.draws.empty());
}

TEST_F(ImageDrawTest, RasterScaleShrinksTheTextureButNotThePicture) {
    const Sprite* sprite = SpriteLibrary::Shared().Add(
        "test/ui/soft", R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="800"><rect width="400" height="800"/></svg>)");
    auto* image = Element("Soft", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 800})->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetRasterScale(0.5f);
    DrawScreen();
    ASSERT_EQ(backend.draws.size(), 1u);
    EXPECT_EQ(backend.draws[0].vertices[2].position, glm::vec2(400, 800)) << "drawn at its full size";
    // The element covers 400 x 800 pixels, but a raster scale of 0.5 asks for 200 x 400 before the
    // size is bucketed.
    const glm::ivec2 halved = RenderBackend::SpriteBucket({400, 800}, {200, 400});
    EXPECT_EQ(backend.TextureSize(backend.draws[0].texture), halved);
    std::vector<SpriteRasterRequest> listed;
    // The list must apply the same raster scale as drawing does, or the work done ahead would be
    // for a different texture size.
    image->ListRasters(listed);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(RenderBackend::SpriteBucket({400, 800}, listed[0].shownPixels), halved)
        << "rasterised ahead at the size it is drawn with";
}

TEST_F(ImageDrawTest, AnImageThatArrivesLargerIsRasterisedAheadAtItsLargestSize) {
    // A regained life: shown at three times its size, then shrinking into place.
    const Sprite* sprite = SpriteLibrary::Shared().Add(
        "test/ui/life", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="90"><rect width="100" height="90"/></svg>)");
    GameObject* life = Box("Life", {0, 0}, {100, 90});
    auto* image = life->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetRasterGrowth(3.0f);
    std::vector<SpriteRasterRequest> listed;
    canvas->ListRasters(listed);
    ASSERT_EQ(listed.size(), 1u);
    // The growth factor alone gives 3 x 100 by 3 x 90; the object's own scale is still 1 when the
    // list is made.
    EXPECT_EQ(listed[0].shownPixels, glm::ivec2(300, 270));
    life->GetTransform().SetLocalScale({3.0f, 3.0f, 1.0f});
    DrawScreen();
    ASSERT_EQ(backend.draws.size(), 1u);
    EXPECT_EQ(backend.TextureSize(backend.draws[0].texture), RenderBackend::SpriteBucket({100, 90}, listed[0].shownPixels))
        << "drawn at its largest from the texture listed";
}

TEST_F(ImageDrawTest, AHiddenButtonListsEveryFaceItMayShowAtItsSize) {
    // A popup's button waits hidden in its disabled face; shown, it turns to its normal one.
    const auto face = [](const std::string& key) {
        return SpriteLibrary::Shared().Add(key, R"(<svg width="300" height="100"><rect width="300" height="100"/></svg>)");
    };
    const std::array<const Sprite*, 2> faces{face("test/ui/face_disabled"), face("test/ui/face_normal")};
    // Grouping is what links the faces: the image holds only the first sprite, yet the second must
    // be listed too.
    SpriteLibrary::Shared().Group(faces);
    GameObject* button = Box("Button", {0, 0}, {300, 100});
    button->AddComponent<Image>()->SetSprite(faces[0]);
    // Drawing skips inactive objects, but listing must not, or a hidden button's faces would be
    // missed.
    button->SetActive(false);

    std::vector<SpriteRasterRequest> listed;
    canvas->ListRasters(listed);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].sprite, faces[0]);
    EXPECT_EQ(listed[1].sprite, faces[1]);
    EXPECT_EQ(listed[1].shownPixels, listed[0].shownPixels);
    EXPECT_EQ(listed[0].shownPixels, glm::ivec2(300, 100));
}

TEST_F(ImageDrawTest, HierarchyOrderIsDrawOrderAndBatchesShareTextures) {
    auto* back = Box("Back", {0, 0}, {400, 400})->AddComponent<Image>();
    auto* front = Box("Front", {0, 0}, {100, 100})->AddComponent<Image>();
    // The colours differ on purpose: colour is stored in each vertex, so it does not split the
    // batch.
    front->SetColor(Color::Black());
    DrawScreen();
    // Two flat quads: one batch, the back first.
    ASSERT_EQ(backend.draws.size(), 1u);
    ASSERT_EQ(backend.draws[0].vertices.size(), 8u);
    // Each quad adds four vertices, so index 0 belongs to the back image and index 4 to the front
    // one.
    EXPECT_EQ(backend.draws[0].vertices[0].color, back->GetColor());
    EXPECT_EQ(backend.draws[0].vertices[4].color, Color::Black());
}

TEST_F(ImageDrawTest, CanvasGroupOpacityMultipliesDownAndInactiveObjectsAreSkipped) {
    GameObject* outer = Box("Outer", {0, 0}, {400, 400});
    outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    GameObject* inner = Box("Inner", {0, 0}, {200, 200}, outer);
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* image = Box("Dot", {0, 0}, {50, 50}, inner)->AddComponent<Image>();
    image->SetColor(Color::White().WithAlpha(0.8f));
    auto* hidden = Box("Hidden", {0, 0}, {50, 50}, inner)->AddComponent<Image>();
    hidden->GetGameObject().SetActive(false);

    DrawScreen();
    ASSERT_EQ(backend.draws.size(), 1u);
    // Four vertices are one quad: the inactive image added nothing.
    ASSERT_EQ(backend.draws[0].vertices.size(), 4u);
    // The image's 0.8 is multiplied by both groups: 0.8 x 0.5 x 0.5 = 0.2. Once the inner group
    // ignores its parents, 0.8 x 0.5 = 0.4 is left.
    EXPECT_FLOAT_EQ(backend.draws[0].vertices[0].color.a, 0.2f);

    inner->GetComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    DrawScreen();
    EXPECT_FLOAT_EQ(backend.draws[0].vertices[0].color.a, 0.4f);

    outer->GetComponent<CanvasGroup>()->SetAlpha(0.0f);
    // The inner group has to listen to its parents again, otherwise the outer alpha of 0 would not
    // reach the image and it would still be drawn.
    inner->GetComponent<CanvasGroup>()->SetIgnoreParentGroups(false);
    DrawScreen();
    EXPECT_TRUE(backend.draws.empty());
}

TEST_F(ImageDrawTest, FadesReachImagesAndGroupsThroughTheTweener) {
    GameObject* panel = Box("Panel", {0, 0}, {400, 400});
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* child = Box("Child", {0, 0}, {100, 100}, panel)->AddComponent<Image>();
    auto& tweener = scene->Service<Tweener>();

    tweener.Fade(*panel, 0.0f, 0.5f, FadeScope::Self);
    // Enough steps to run past the half-second fade, so the end value can be checked exactly.
    Step(31);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(child->GetColor().a, 1.0f);  // the group, not the child's colour

    group->SetAlpha(1.0f);
    // The child has no CanvasGroup, so this fade lands on the alpha of its image colour and leaves
    // the red channel alone.
    tweener.Fade(child->GetGameObject(), 0.25f, 0.5f, FadeScope::Self);
    Step(31);
    EXPECT_FLOAT_EQ(child->GetColor().a, 0.25f);
    EXPECT_FLOAT_EQ(child->GetColor().r, 1.0f);
}

TEST_F(ImageDrawTest, AnchoredYTweensFromWhereTheElementIs) {
    GameObject* panel = Element("Panel", {.5f, 1}, {.5f, 1}, {.5f, .5f}, {0, -1360}, {800, 800});
    RectTransform* rt = panel->GetComponent<RectTransform>();
    UiTweens::AnchoredY(scene->Service<Tweener>(), *rt, 100.0f, 0.3f).SetEase(Ease::EaseOutCirc);
    Step(1);
    // The tween is given only a target and a duration, so the start must be read from the element.
    // One step should already have moved it up from -1360.
    EXPECT_GT(rt->AnchoredY(), -1360.0f);
    Step(20);
    EXPECT_FLOAT_EQ(rt->AnchoredY(), 100.0f);
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalPosition().y, 1060.0f);  // 960 from the top anchor
}

} // namespace
