/*
 * Draws small scenes on a null backend and counts the sprites rasterised per frame, to show that a
 * warm-up moves this work out of play. A test adds objects, asks the scene's RenderWorld for a
 * warm-up, and the next drawn frame carries it out; later frames should then cost nothing. The
 * last test checks directly on the texture cache which existing texture may stand in for a size
 * that has none.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/render/Camera.hpp"
#include "platform/render/NullRenderBackend.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/SpriteTextureCache.hpp"

#include "support/SceneFixture.hpp"

namespace {

// Registers a one-rectangle picture in the shared library under the key. The tests count one
// raster for each picture, so objects that are to be counted apart need keys of their own.
const Sprite* Square(const std::string& key) {
    return SpriteLibrary::Shared().Add(key, R"(<svg width="100" height="100"><rect width="100" height="100"/></svg>)");
}

// A camera 10 units high on a 1080 x 1920 null screen, and a renderer that draws it.
class SpriteWarmupTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The 5 is half the view's height, so 1920 pixels cover 10 units, 192 pixels to a unit.
        Camera::CreateMain(*scene, 5.0f);
    }
    GameObject* AddSprite(const std::string& name, const Sprite* sprite, float scale = 1.0f) {
        GameObject* o = Create(name);
        o->GetTransform().SetLocalScale({scale, scale, 1.0f});
        o->AddComponent<SpriteRenderer>()->SetSprite(sprite);
        return o;
    }
    // Draws a frame; the sprites rasterised while drawing it.
    std::uint64_t DrawFrame() {
        // The backend's counter keeps running, so a frame's own share is the difference before and
        // after.
        const std::uint64_t before = backend.SpriteRasters();
        renderer.Render(*scene, backend);
        backend.Present();
        return backend.SpriteRasters() - before;
    }
    NullRenderBackend backend{{1080, 1920}};
    SceneRenderer renderer;
};

TEST_F(SpriteWarmupTest, AWarmupRasterisesHiddenAndGroupedSpritesSoLaterFramesRasteriseNone) {
    AddSprite("shown", Square("warm/shown"));
    GameObject* pooled = AddSprite("pooled", Square("warm/pooled"));
    // An inactive object is not drawn, so its picture can only be rasterised early through the
    // warm-up.
    pooled->SetActive(false);
    // An animation: the renderer shows one frame now and the others later.
    const std::array<const Sprite*, 3> frames{Square("warm/frame0"), Square("warm/frame1"), Square("warm/frame2")};
    // The renderer holds just frames[0]; the group is what lets the warm-up reach the other two.
    SpriteLibrary::Shared().Group(frames);
    SpriteRenderer* animated = AddSprite("animated", frames[0])->GetComponent<SpriteRenderer>();

    scene->Service<RenderWorld>().RequestWarmup();
    EXPECT_EQ(DrawFrame(), 5u) << "shown, pooled and the three frames";
    // Both changes bring a picture on screen that the warm-up frame did not show: the pooled
    // object and the third animation frame.
    pooled->SetActive(true);
    animated->SetSprite(frames[2]);
    EXPECT_EQ(DrawFrame(), 0u) << "nothing is rasterised on first sight";
}

TEST_F(SpriteWarmupTest, WithoutARequestOnlyWhatIsDrawnIsRasterisedAndEachRequestWarmsOnce) {
    AddSprite("shown", Square("warm/menu"));
    GameObject* hidden = AddSprite("hidden", Square("warm/hidden"));
    hidden->SetActive(false);
    EXPECT_EQ(DrawFrame(), 1u) << "a menu draws and rasterises what it shows";
    GameObject* later = AddSprite("later", Square("warm/later"));
    later->SetActive(false);
    scene->Service<RenderWorld>().RequestWarmup();
    // Two and not three: the shown sprite got its texture on the first frame, so only "hidden" and
    // "later" are new.
    EXPECT_EQ(DrawFrame(), 2u) << "rasterised by the warm-up, though hidden";
    later->SetActive(true);
    EXPECT_EQ(DrawFrame(), 0u);
    EXPECT_EQ(DrawFrame(), 0u) << "a warm-up runs once per request";
}

TEST_F(SpriteWarmupTest, APictureShownSmallerThanItWasRasterisedReusesItsTexture) {
    // A pooled copy rasterised at its template's scale, then sized down when play uses it.
    GameObject* copy = AddSprite("copy", Square("warm/sized"), 1.0f);
    scene->Service<RenderWorld>().RequestWarmup();
    DrawFrame();
    // 1 / 0.7 is about 1.4, so the texture made at scale 1 is larger than needed but well within
    // the limit of four.
    copy->GetTransform().SetLocalScale({0.7f, 0.7f, 1.0f});
    EXPECT_EQ(DrawFrame(), 0u) << "the larger texture stands in";
    copy->GetTransform().SetLocalScale({0.3f, 0.3f, 1.0f});
    EXPECT_EQ(DrawFrame(), 0u) << "up to four times too large still stands in";
    // 1 / 0.3 was about 3.3 and still passed; 1 / 0.2 is 5, so the picture is rasterised again at
    // the small size.
    copy->GetTransform().SetLocalScale({0.2f, 0.2f, 1.0f});
    EXPECT_EQ(DrawFrame(), 1u) << "more than four times too large: a texture of its own";
    // Textures for scales 1 and 0.2 exist by now, and both are too small for 1.5.
    copy->GetTransform().SetLocalScale({1.5f, 1.5f, 1.0f});
    EXPECT_EQ(DrawFrame(), 1u) << "a smaller texture never stands in for a larger one";
}

// An effect that grows from nothing to `growth` times its resting size: a blast's wave
// to eight times, a magnet's ring to less than its size.
class GrowingEffectTest : public SpriteWarmupTest, public ::testing::WithParamInterface<float> {};

// By the four-times limit, a texture made for size 8 serves sizes down to 2 only, so a single one
// cannot cover the whole growth. The warm-up has to prepare for the sizes in between as well.
TEST_P(GrowingEffectTest, IsServedAtEverySizeOnTheWay) {
    const float growth = GetParam();
    GameObject* wave = AddSprite("wave", Square("warm/wave"));
    // Must be set before the warm-up, which otherwise has only the resting scale of 1 to go by.
    wave->GetComponent<SpriteRenderer>()->SetRasterGrowth(growth);
    wave->SetActive(false);
    scene->Service<RenderWorld>().RequestWarmup();
    DrawFrame();
    wave->SetActive(true);
    // Multiplying by 1.1 tests small sizes as closely as large ones: nearly ninety sizes up to 8,
    // about sixty up to 0.6.
    for (float scale = 0.002f; scale <= growth; scale *= 1.1f) {
        wave->GetTransform().SetLocalScale({scale, scale, 1.0f});
        EXPECT_EQ(DrawFrame(), 0u) << "at " << scale << " times its size";
    }
}

INSTANTIATE_TEST_SUITE_P(Growths, GrowingEffectTest, ::testing::Values(8.0f, 0.6f), [](const auto& info) {
    // Test names may hold only letters, digits and underscores, so the numbers are turned into
    // words.
    return info.param > 1.0f ? std::string("ToEightTimesItsSize") : std::string("ToLessThanItsSize");
});

TEST(SpriteTextureCacheTest, AStandInMustBeMadeLargerAndAtMostFourTimesTheSize) {
    const Sprite* sprite = Square("warm/cache");
    SpriteTextureCache cache;
    cache.Insert({sprite, {100, 100}}, 1);
    cache.Insert({sprite, {190, 190}}, 2);
    cache.Insert({sprite, {400, 400}}, 3);
    // The callback tells whether a texture has been rasterised already; this one says yes to all.
    const auto made = [](TextureId) { return true; };
    EXPECT_EQ(cache.Find({sprite, {100, 100}}), 1u);
    EXPECT_EQ(cache.Find({sprite, {120, 120}}), NoTexture);
    // 100 is too small for 120; 190 and 400 are both large enough and within four times, and the
    // nearer one wins.
    EXPECT_EQ(cache.FindStandIn({sprite, {120, 120}}, made), 2u) << "the smallest that is large enough";
    EXPECT_EQ(cache.FindStandIn({sprite, {90, 90}}, made), 1u);
    EXPECT_EQ(cache.FindStandIn({sprite, {40, 40}}, made), 1u) << "two and a half times the size";
    EXPECT_EQ(cache.FindStandIn({sprite, {20, 20}}, made), NoTexture) << "over four times the size";
    // 100 / 12 is over eight, yet it is accepted while 100 / 20 = 5 was not: very small sizes are
    // exempt from the limit.
    EXPECT_EQ(cache.FindStandIn({sprite, {12, 12}}, made), 1u) << "a first frame of growth from nothing takes any";
    EXPECT_EQ(cache.FindStandIn({sprite, {500, 500}}, made), NoTexture);
    // Only texture 1 counts as rasterised here, and it is too small; 2 and 3 would fit but are not
    // ready.
    EXPECT_EQ(cache.FindStandIn({sprite, {120, 120}}, [](TextureId id) { return id == 1; }), NoTexture)
        << "one not rasterised yet would be rasterised now, in play";
    EXPECT_EQ(cache.FindStandIn({Square("warm/other"), {100, 100}}, made), NoTexture);
}

} // namespace
