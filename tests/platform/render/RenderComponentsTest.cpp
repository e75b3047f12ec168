/*
 * Checks how sprites, cameras, post-processing and sprite animation behave, using a null backend
 * whose draw calls, triangles and texture sizes can be counted without a GPU. A test places sprite
 * renderers in a fixture scene, then either asks one for its bounds or vertices directly or has
 * the scene renderer draw the whole scene into the backend and reads the counters. Draw order
 * comes from the scene's render world, which the tests also query on its own. The animation tests
 * build on the same fixture, advancing time in 60 Hz steps and looking at which sprite the
 * renderer then holds.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.hpp"
#include "platform/render/NullRenderBackend.hpp"
#include "platform/render/PostProcessing.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/ScreenDrawer.hpp"
#include "platform/render/SpriteAnimator.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/Tweener.hpp"

#include "support/SceneFixture.hpp"

namespace {

// Side is in SVG units, 100 of which make one world unit, so the default square is 1 x 1 and a
// side of 200 gives 2 x 2. The library is shared by the whole process, so tests use keys of their
// own; sprites with different keys also count as different textures when draws are batched, even
// if they look the same.
const Sprite* Square(const std::string& key, int side = 100) {
    const std::string s = std::to_string(side);
    return SpriteLibrary::Shared().Add(
        key, "<svg width=\"" + s + "\" height=\"" + s + "\"><rect width=\"" + s + "\" height=\"" + s + "\"/></svg>");
}

// A scene with a main camera (10 world units high) on a 1080 x 1920 null screen.
class RenderFixture : public SceneFixture {
protected:
    // The base set-up has to run first, because the camera is created in its scene. The 5 is half
    // the view's height: 10 units over 1920 pixels gives the 192 pixels per unit that the raster
    // tests count on.
    void SetUp() override {
        SceneFixture::SetUp();
        camera = &Camera::CreateMain(*scene, 5.0f);
    }
    // The order of calls matters to callers: renderers with equal layer and order are drawn in the
    // order they were created. A null sprite is allowed and gives a renderer that draws nothing.
    SpriteRenderer* AddSprite(const std::string& name, const Sprite* sprite, glm::vec3 at = glm::vec3(0)) {
        GameObject* o = Create(name);
        o->GetTransform().SetLocalPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(sprite);
        return r;
    }
    Camera* camera = nullptr;
    NullRenderBackend backend{{1080, 1920}};
    SceneRenderer renderer;
};

TEST_F(RenderFixture, BoundsFollowPivotParentAndRotation) {
    const Sprite* s = Square("test/bounds", 200);  // 2 x 2 world units
    SpriteRenderer* r = AddSprite("Box", s, {1, 1, 0});
    EXPECT_EQ(r->LocalBounds(), (Rect{-1, -1, 2, 2}));
    // The local rectangle runs from -1 to 1 around a centred pivot, so moving it by (1, 1) puts
    // its lower corner at 0.
    EXPECT_EQ(r->Bounds(), (Rect{0, 0, 2, 2}));

    GameObject* parent = Create("Parent");
    parent->GetTransform().SetLocalScale({2, 2, 1});
    // With false the local position (1, 1) is kept rather than the world one, so the parent's
    // scale moves the centre to (2, 2) and the 4 x 4 box still starts at 0.
    r->GetTransform().SetParent(&parent->GetTransform(), false);
    EXPECT_EQ(r->Bounds(), (Rect{0, 0, 4, 4})) << "parent scale doubles position and size";

    r->GetTransform().SetParent(nullptr, false);
    r->GetTransform().SetLocalEulerAngles({0, 0, 45});
    // Bounds stay axis-aligned, so a 2 x 2 square turned by 45 degrees needs a box as wide as its
    // diagonal, 2 * sqrt(2) or about 2.83, around an unmoved centre.
    const Rect rotated = r->Bounds();
    EXPECT_NEAR(rotated.width, 2.0f * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(rotated.Center().x, 1.0f, 1e-4f);
}

TEST_F(RenderFixture, DrawsByLayerThenOrderThenCreation) {
    SpriteRenderer* a = AddSprite("A", Square("test/a"));
    SpriteRenderer* b = AddSprite("B", Square("test/b"));
    SpriteRenderer* c = AddSprite("C", Square("test/c"));
    SpriteRenderer* d = AddSprite("D", Square("test/d"));
    // Layer outranks order: a goes last on layer 1 although its order is lower than that of b and
    // d, and c leads layer 0 with the default order.
    a->SetSortingLayer(1);
    b->SetSortingOrder(5);
    d->SetSortingOrder(5);  // same as b: creation breaks the tie
    auto& world = scene->Service<RenderWorld>();
    EXPECT_EQ(world.SortedRenderers(), (std::vector<SpriteRenderer*>{c, b, d, a}));

    a->SetSortingLayer(-1);
    EXPECT_EQ(world.SortedRenderers().front(), a) << "a changed layer re-sorts";

    c->GetGameObject().SetActive(false);
    EXPECT_EQ(world.SortedRenderers(), (std::vector<SpriteRenderer*>{a, b, d})) << "inactive objects leave";
    c->GetGameObject().SetActive(true);
    EXPECT_EQ(world.SortedRenderers().size(), 4u);
    scene->Destroy(&b->GetGameObject());
    Step();
    EXPECT_EQ(world.RendererCount(), 3u) << "destroyed renderers leave";
}

TEST_F(RenderFixture, SameTextureNeighboursShareOneDrawCall) {
    const Sprite* one = Square("test/batch1");
    const Sprite* two = Square("test/batch2");
    AddSprite("1a", one, {-1, 0, 0});
    AddSprite("1b", one, {1, 0, 0});
    AddSprite("2", two);
    // Same texture as 1a and 1b, but sprite 2 comes between them in draw order. Merging it into
    // their batch would change what covers what, so it costs a third call.
    AddSprite("1c", one, {0, 2, 0});
    // The view is 1080 / 192 = 5.625 units wide, so x = 100 is far outside. This sprite and the
    // next two must be left out of the sprite count as well as the draw calls.
    AddSprite("Off screen", one, {100, 0, 0});
    AddSprite("Transparent", one)->SetOpacity(0.0f);
    AddSprite("No sprite", nullptr);
    renderer.Render(*scene, backend);
    EXPECT_EQ(renderer.WorldSprites(), 4);
    EXPECT_EQ(backend.DrawCalls(), 3) << "1a+1b, 2, 1c";
    // Four visible sprites at two triangles each.
    EXPECT_EQ(backend.Triangles(), 8);
}

TEST_F(RenderFixture, RasterSizeFollowsTheShownSize) {
    const Sprite* s = Square("test/raster");  // 1 world unit = 192 pixels here
    SpriteRenderer* r = AddSprite("R", s);
    std::array<RenderVertex, 4> quad;
    const TextureId small = r->BuildVertices(backend, *camera, {1080, 1920}, quad);
    // At least rather than exactly 192, because textures are made in size buckets that may be
    // larger than the size asked for.
    EXPECT_GE(backend.TextureSize(small).x, 192);
    r->GetTransform().SetLocalScale({2, 2, 1});
    const TextureId large = r->BuildVertices(backend, *camera, {1080, 1920}, quad);
    EXPECT_NE(small, large);
    EXPECT_GE(backend.TextureSize(large).x, 384);
    // Going back to the first scale must find the first texture again; a new id here would mean
    // that the sprite is rasterised anew whenever its size changes back.
    r->GetTransform().SetLocalScale({1, 1, 1});
    EXPECT_EQ(r->BuildVertices(backend, *camera, {1080, 1920}, quad), small) << "cached per bucket";
}

TEST_F(RenderFixture, RasterScaleShrinksTheTextureTheWarmupAndTheDrawBothAskFor) {
    const Sprite* s = Square("test/raster_scale");  // shown at 192 x 192 pixels
    SpriteRenderer* r = AddSprite("Soft", s);
    r->SetRasterScale(0.25f);
    // 192 shown pixels times 0.25 gives 48. The scale lowers only the texture's resolution, not
    // the area covered on screen.
    EXPECT_EQ(r->RasterPixels(*s, *camera, {1080, 1920}), glm::ivec2(48, 48));
    std::array<RenderVertex, 4> quad;
    const TextureId drawn = r->BuildVertices(backend, *camera, {1080, 1920}, quad);
    EXPECT_EQ(backend.TextureSize(drawn), RenderBackend::SpriteBucket(s->SvgSize(), {48, 48}));
    EXPECT_NEAR(quad[1].position.x - quad[0].position.x, 192.0f, 0.5f) << "drawn at its full size all the same";

    // 192 * 0.001 * 0.25 is about 0.05 pixels, which would round to an empty texture without the
    // lower limit of one.
    r->GetTransform().SetLocalScale({0.001f, 0.001f, 1.0f});
    EXPECT_EQ(r->RasterPixels(*s, *camera, {1080, 1920}), glm::ivec2(1, 1)) << "a picture still shown keeps a texel";
}

TEST_F(RenderFixture, FlipsSwapTextureCoordinatesAndColourCarriesOpacity) {
    SpriteRenderer* r = AddSprite("R", Square("test/flip"));
    r->SetColor({1, 0.5f, 0.25f, 0.8f});
    std::array<RenderVertex, 4> plain, flipped;
    r->BuildVertices(backend, *camera, {1080, 1920}, plain);
    r->SetFlipX(true);
    r->SetFlipY(true);
    r->BuildVertices(backend, *camera, {1080, 1920}, flipped);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(plain[i].position, flipped[i].position);
        // Flipping mirrors the texture coordinates and leaves the corners in place, so bounds and
        // vertex order do not change: the corner with (0, 1) gets (1, 0) when both axes are
        // flipped.
        EXPECT_EQ(flipped[i].uv, glm::vec2(1.0f) - plain[i].uv);
        EXPECT_EQ(flipped[i].color, (Color{1, 0.5f, 0.25f, 0.8f}));
    }
    EXPECT_EQ(plain[0].uv, glm::vec2(0, 1)) << "bottom-left of the quad samples the image's bottom-left";
}

TEST_F(RenderFixture, SeamlessTilesOverlapByAPixelAndSampleInsideTheirBorder) {
    SpriteRenderer* r = AddSprite("Tile", Square("test/tile"));
    // A quarter turn makes the quad's own edges differ from the screen axes, so growth along fixed
    // screen directions would push corners the wrong way and fail the outward check below.
    r->GetTransform().SetLocalEulerAngles({0, 0, 90});
    std::array<RenderVertex, 4> plain, seamless;
    r->BuildVertices(backend, *camera, {1080, 1920}, plain);
    r->SetSeamless(true);
    r->SetFlipX(true);
    r->BuildVertices(backend, *camera, {1080, 1920}, seamless);
    // Vertices 0 and 2 are opposite corners, so their midpoint is the centre whatever the
    // rotation.
    const glm::vec2 centre = (plain[0].position + plain[2].position) * 0.5f;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 out = seamless[i].position - plain[i].position;
        EXPECT_NEAR(glm::length(out), std::sqrt(2.0f), 1e-3f) << "one pixel along each edge";
        EXPECT_GT(glm::dot(out, plain[i].position - centre), 0.0f) << "outward, also when rotated";
        EXPECT_GT(seamless[i].uv.x, 0.0f);
        EXPECT_LT(seamless[i].uv.x, 1.0f);
        EXPECT_GT(seamless[i].uv.y, 0.0f);
        EXPECT_LT(seamless[i].uv.y, 1.0f);
    }
    // Vertex 0 samples u = 0 when unflipped. Mirrored and pulled in from the border it lies just
    // below 1, so the inset must not undo the flip.
    EXPECT_GT(seamless[0].uv.x, 0.5f) << "the flip still applies";
}

TEST_F(RenderFixture, TweenerFadesSpriteRenderers) {
    SpriteRenderer* r = AddSprite("Fading", Square("test/fade"));
    r->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    scene->Service<Tweener>().Fade(r->GetGameObject(), 0.0f, 0.5f, FadeScope::Self);
    // The fade lasts 0.5 s, which is 30 steps at 60 Hz; the ten extra steps show that the value
    // stays at its end.
    Step(40);
    EXPECT_FLOAT_EQ(r->Opacity(), 0.0f);
    EXPECT_EQ(r->GetColor(), (Color{0.2f, 0.4f, 0.6f, 0.0f})) << "only the alpha fades";
}

// Writes its id to a log shared with the other drawers, so the log's contents give the order of
// the calls. The log is borrowed and must outlive the drawer.
struct RecordingDrawer : ScreenDrawer {
    RecordingDrawer(std::vector<int>& log, int id, int order) : log(&log), id(id), order(order) {}
    int ScreenDrawOrder() const override { return order; }
    void DrawScreen(RenderBackend&) override { log->push_back(id); }
    std::vector<int>* log;
    int id, order;
};

TEST_F(RenderFixture, ScreenDrawersRunAfterTheWorldByOrderThenRegistration) {
    std::vector<int> log;
    RecordingDrawer first(log, 1, 10), second(log, 2, 0), third(log, 3, 10);
    auto& world = scene->Service<RenderWorld>();
    world.AddScreenDrawer(&first);
    world.AddScreenDrawer(&second);
    world.AddScreenDrawer(&third);
    // The repeated registration must neither add a second call nor move the drawer behind the
    // third one, which has the same order of 10.
    world.AddScreenDrawer(&first);  // twice is once
    renderer.Render(*scene, backend);
    EXPECT_EQ(log, (std::vector<int>{2, 1, 3}));
    world.RemoveScreenDrawer(&second);
    log.clear();
    renderer.Render(*scene, backend);
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
}

TEST_F(RenderFixture, PostProcessingUsesATargetOnlyWhileAnEffectIsOn) {
    auto* post = camera->GetGameObject().AddComponent<PostProcessing>();
    AddSprite("S", Square("test/post"));
    renderer.Render(*scene, backend);
    EXPECT_EQ(backend.DrawCalls(), 1) << "no effect: the world goes straight to the screen";

    // Draw calls add up across renders, so each measurement starts from zero.
    backend.ResetCounters();
    post->SetColorGradingEnabled(true);
    renderer.Render(*scene, backend);
    EXPECT_EQ(backend.DrawCalls(), 1 + 1) << "world, then the tinted copy (contrast 1 costs nothing)";
    EXPECT_EQ(backend.CurrentTarget(), NoTexture) << "ends on the screen";

    const std::pair<float, int> contrasts[] = {{1.3f, 3}, {0.5f, 2}};
    for (const auto& [contrast, passes] : contrasts) {
        backend.ResetCounters();
        post->ColorGrading().contrast = contrast;
        renderer.Render(*scene, backend);
        EXPECT_EQ(backend.DrawCalls(), 1 + passes) << "contrast " << contrast;
    }

    backend.ResetCounters();
    // Colour grading is still enabled here but adds no pass of its own: with contrast back at 1,
    // the tint fits into the two passes that motion blur needs.
    post->ColorGrading().contrast = 1.0f;
    post->SetMotionBlurEnabled(true);
    renderer.Render(*scene, backend);
    EXPECT_EQ(backend.DrawCalls(), 1 + 2) << "world, blend into history, history to screen";
}

TEST_F(RenderFixture, PostProcessingLetsGoOfItsScreenTargetsWhenItsEffectsEnd) {
    auto* post = camera->GetGameObject().AddComponent<PostProcessing>();
    AddSprite("S", Square("test/post_release"));
    renderer.Render(*scene, backend);
    // Taken after a first render, so the sprite's own texture is already in the baseline and later
    // differences come from screen targets alone.
    const std::size_t without = backend.TexturesHeld();

    post->SetColorGradingEnabled(true);
    post->SetMotionBlurEnabled(true);
    renderer.Render(*scene, backend);
    EXPECT_EQ(backend.TexturesHeld(), without + 2) << "the world and the blur's history";

    post->SetMotionBlurEnabled(false);
    renderer.Render(*scene, backend);
    EXPECT_EQ(backend.TexturesHeld(), without + 1) << "grading alone keeps no history";

    post->SetColorGradingEnabled(false);
    renderer.Render(*scene, backend);
    EXPECT_EQ(backend.TexturesHeld(), without);

    backend.ResetCounters();
    post->SetMotionBlurEnabled(true);
    renderer.Render(*scene, backend);
    // Blur alone needs both targets, since the world has to be drawn into a texture before it can
    // be blended into the history.
    EXPECT_EQ(backend.TexturesHeld(), without + 2);
    EXPECT_EQ(backend.DrawCalls(), 1 + 2) << "drawn through targets made afresh";
}

// An animator with three one-sprite-a-frame clips over named frame sprites.
class AnimatorFixture : public RenderFixture {
protected:
    // The clips' numbers are frames per second, followed by whether the clip loops. A rule holds
    // only when all its conditions do, and idle, named by no rule, is what plays when none holds.
    void SetUp() override {
        RenderFixture::SetUp();
        for (int i = 0; i < 6; ++i) frames.push_back(Square("test/anim" + std::to_string(i)));
        renderer = AddSprite("Heroine", nullptr);
        scene->BeginBuild();
        animator = renderer->GetGameObject().AddComponent<SpriteAnimator>();
        animator->AddClip({"idle", {frames[0], frames[1], frames[2]}, 10.0f, true});
        animator->AddClip({"left", {frames[3], frames[4]}, 10.0f, false});
        animator->AddClip({"umbrella", {frames[5]}, 10.0f, true});
        animator->AddRule({{"State", 1}, {"Umbrella", 0}}, "left");
        animator->AddRule({{"Umbrella", 1}}, "umbrella");
        scene->EndBuild();
    }
    std::vector<const Sprite*> frames;
    // Hides the scene renderer of the same name in the base fixture, so in these tests the name
    // means the sprite renderer that the animator drives.
    SpriteRenderer* renderer = nullptr;
    SpriteAnimator* animator = nullptr;
};

TEST_F(AnimatorFixture, ParametersPickTheClipAndAChangeRestartsIt) {
    EXPECT_EQ(animator->CurrentClip()->name, "idle") << "default clip when no rule holds";
    EXPECT_EQ(renderer->GetSprite(), frames[0]);
    Step(7);  // 10 frames a second at 60 Hz: frame 1 from the 6th game frame
    EXPECT_EQ(animator->CurrentFrame(), 1);
    // Umbrella has not been set yet, but an unset parameter reads as 0, so the rule asking for
    // State 1 and Umbrella 0 already holds.
    animator->SetInteger("State", 1);
    EXPECT_EQ(animator->CurrentClip()->name, "left");
    EXPECT_EQ(renderer->GetSprite(), frames[3]) << "a new clip starts at its first frame at once";
    animator->SetInteger("Umbrella", 1);
    EXPECT_EQ(animator->CurrentClip()->name, "umbrella") << "first rule no longer holds";
    animator->SetInteger("Umbrella", 0);
    Step(2);
    animator->SetInteger("State", 1);  // unchanged value: no restart
    EXPECT_EQ(animator->CurrentFrame(), 0);
    EXPECT_EQ(animator->GetInteger("Missing"), 0);
}

TEST_F(AnimatorFixture, LoopingWrapsAndOneShotHoldsItsLastFrame) {
    Step(18);  // 0.3 s: back at frame 0 of three
    EXPECT_EQ(animator->CurrentFrame(), 0);
    EXPECT_FALSE(animator->IsFinished());
    animator->SetInteger("State", 1);
    // The clip has two frames and lasts 0.2 s; after 0.5 s a looping clip would have wrapped,
    // while this one stays on its second frame.
    Step(30);
    EXPECT_EQ(animator->CurrentFrame(), 1);
    EXPECT_EQ(renderer->GetSprite(), frames[4]);
    EXPECT_TRUE(animator->IsFinished());
}

TEST_F(AnimatorFixture, RuleForAnUnknownClipIsLogged) {
    // State never becomes 9 here, so the error has to come from adding the rule, not from trying
    // to play the clip.
    animator->AddRule({{"State", 9}}, "nope");
    EXPECT_EQ(log->Texts(LogLevel::Error).size(), 1u);
}

} // namespace
