/*
 * Checks particles from the curves that shape them, through a single emitter, up to a system
 * inside a scene's frame. A look is filled in first and given to an emitter with a pool size and a
 * random generator; bursts and a rate then add particles, steps move and age them, and the emitter
 * turns the living ones into quads. Most looks pin their random ranges to one value, so positions
 * and counts can be worked out by hand. Drawing goes to a backend that counts calls and triangles,
 * which shows batching and layer order without a window.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Random.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/NullRenderBackend.hpp"
#include "platform/render/ParticleCurve.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/render/SpriteRenderer.hpp"

#include "support/SceneFixture.hpp"

namespace {

constexpr float Frame = 1.0f / 60.0f;

// Twice as wide as high, so a quad that is turned or loses its proportions shows in its box. The
// warm-up test compares the pointer, so a later call must return the same sprite as an earlier
// one.
const Sprite* Dot() {
    return SpriteLibrary::Shared().Add("test/particle-dot",
                                       "<svg width=\"40\" height=\"20\"><rect width=\"40\" height=\"20\"/></svg>");
}

// A still look: born at rest where they are emitted, living exactly one second.
ParticleLook Still() {
    ParticleLook look;
    look.Picture = Dot();
    // Setting both ends of a range to one value takes chance out of the result. Tests that need
    // motion or spread widen a range again in their own copy.
    look.LifetimeMin = look.LifetimeMax = 1.0f;
    look.SpeedMin = look.SpeedMax = 0.0f;
    look.SizeMin = look.SizeMax = 1.0f;
    look.RandomRotation = false;
    return look;
}

struct CurveCase {
    std::string name;
    ParticleCurve<float> curve;
    float t;
    float expected;
};

class ParticleCurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(ParticleCurveTest, EvaluatesPiecewiseLinearly) {
    EXPECT_NEAR(GetParam().curve.Evaluate(GetParam().t), GetParam().expected, 1e-5f);
}

// Between two keys the value follows a straight line. At 0.4, halfway from 0.2 to 0.6, it is 1 +
// 0.5 * 2 = 2; at 0.7, a quarter of the way from 0.6 to 1, it is 3 - 0.25 * 3 = 2.25.
const ParticleCurve<float> Rise{{0.2f, 1.0f}, {0.6f, 3.0f}, {1.0f, 0.0f}};

// Outside the keys the nearest one holds, with no extrapolation. In the last case the fifth key, 9
// at 0.4, is dropped, so 0.9 lies past the fourth key and reads its 3.
INSTANTIATE_TEST_SUITE_P(
    Keys, ParticleCurveTest,
    ::testing::Values(CurveCase{"Constant", ParticleCurve<float>(2.5f), 0.7f, 2.5f},
                      CurveCase{"BeforeTheFirstKeyHoldsIt", Rise, 0.0f, 1.0f},
                      CurveCase{"OnAKey", Rise, 0.6f, 3.0f},
                      CurveCase{"HalfwayBetweenKeys", Rise, 0.4f, 2.0f},
                      CurveCase{"QuarterIntoTheLastSpan", Rise, 0.7f, 2.25f},
                      CurveCase{"AfterTheLastKeyHoldsIt", Rise, 1.5f, 0.0f},
                      CurveCase{"KeysPastFourAreIgnored",
                                ParticleCurve<float>{{0.0f, 0.0f}, {0.1f, 1.0f}, {0.2f, 2.0f}, {0.3f, 3.0f}, {0.4f, 9.0f}},
                                0.9f, 3.0f}),
    [](const auto& info) { return info.param.name; });

TEST(ParticleCurveColour, BlendsEveryChannel) {
    const ParticleCurve<Color> fade{{0.0f, {1.0f, 0.0f, 0.5f, 1.0f}}, {1.0f, {0.0f, 1.0f, 0.5f, 0.0f}}};
    // A quarter of the way, red has fallen to 0.75, green has risen to 0.25, blue is equal at both
    // ends and alpha follows red. These numbers are exact in binary, so plain equality will do.
    EXPECT_EQ(fade.Evaluate(0.25f), (Color{0.75f, 0.25f, 0.5f, 0.75f}));
}

class ParticleEmitterTest : public ::testing::Test {
protected:
    // Lists the living particles in the emitter's own order, so two lists are equal when the same
    // particles come in the same order. The callback's second value is not used.
    std::vector<glm::vec2> Positions(const ParticleEmitter& emitter) const {
        std::vector<glm::vec2> out;
        emitter.ForEachParticle([&](glm::vec2 at, float) { out.push_back(at); });
        return out;
    }
    void Run(ParticleEmitter& emitter, int frames) const {
        for (int i = 0; i < frames; ++i) emitter.Step(Frame);
    }
    // A fixed seed makes each run of a test draw the same numbers.
    ParticleRandom random{7};
};

TEST_F(ParticleEmitterTest, ABurstLivesItsLifetimeThenIsGone) {
    ParticleEmitter emitter(Still(), 64, random);
    emitter.Burst({1.0f, 2.0f}, 10);
    EXPECT_EQ(emitter.LiveCount(), 10);
    // 59 frames are 0.983 seconds and the two after them reach 1.017. Neither check falls on frame
    // 60, where the rounding of summed sixtieths could decide either way.
    Run(emitter, 59);
    EXPECT_EQ(emitter.LiveCount(), 10) << "still alive just before one second";
    Run(emitter, 2);
    EXPECT_EQ(emitter.LiveCount(), 0);
}

TEST_F(ParticleEmitterTest, AFullPoolBirthsOnlyWhatFits) {
    ParticleEmitter emitter(Still(), 8, random);
    emitter.Burst({}, 5);
    // Three of these five fit into the pool of eight. The other two are dropped, and no living
    // particle is replaced to make room.
    emitter.Burst({}, 5);
    EXPECT_EQ(emitter.LiveCount(), 8);
}

TEST_F(ParticleEmitterTest, GravityAndDragShapeTheFlight) {
    ParticleLook look = Still();
    look.SpeedMin = look.SpeedMax = 4.0f;
    look.AngleMin = look.AngleMax = 0.0f;  // along +x
    look.Gravity = {0.0f, -10.0f};
    ParticleEmitter free(look, 4, random);
    // Set after the first emitter was built. That emitter must go on without drag, so a change to
    // the look may not reach an emitter that already exists.
    look.Drag = 3.0f;
    ParticleEmitter dragged(look, 4, random);
    free.Burst({}, 1);
    dragged.Burst({}, 1);
    Run(free, 30);
    Run(dragged, 30);
    const glm::vec2 f = Positions(free).at(0), d = Positions(dragged).at(0);
    // Half a second: x = 4 * 0.5, y = -10 * 0.5^2 / 2 (the step is semi-implicit, so a little more).
    EXPECT_NEAR(f.x, 2.0f, 1e-3f);
    // Updating speed before position gives 10 / 3600 * (1 + 2 + ... + 30) = 1.29 units of fall
    // instead of 1.25, well within the tolerance.
    EXPECT_NEAR(f.y, -1.25f, 0.1f);
    EXPECT_LT(d.x, 0.75f * f.x) << "drag slows the flight";
    // Both heights are negative, so the greater one has fallen less.
    EXPECT_GT(d.y, f.y) << "and the fall";
}

TEST_F(ParticleEmitterTest, AStreamBirthsItsRateOverTime) {
    ParticleEmitter emitter(Still(), 256, random);
    // 30 a second is half a particle a frame. The fraction must carry over from frame to frame: 30
    // frames make 15, while rounding in each frame would give 0 or 30.
    emitter.SetRate(30.0f);
    Run(emitter, 30);
    EXPECT_EQ(emitter.LiveCount(), 15);
    emitter.SetRate(0.0f);
    // The oldest particles are now 40 frames old, two thirds of their one second, so none has died
    // of age.
    Run(emitter, 10);
    EXPECT_EQ(emitter.LiveCount(), 15) << "stopping the stream leaves those in flight";
}

struct ShareCase {
    std::string name;
    float share;
    int expected;
};

class ReducedMotionTest : public ::testing::TestWithParam<ShareCase> {};

// Ten bursts of seven: the share is kept over the bursts, not rounded away in each.
TEST_P(ReducedMotionTest, KeepsTheLooksShareOfTheBirths) {
    ParticleRandom random(1);
    ParticleLook look = Still();
    look.ReducedMotionShare = GetParam().share;
    // The pool is larger than the 77 births asked for at most, so the share alone limits the
    // count.
    ParticleEmitter emitter(look, 256, random);
    emitter.SetReducedMotion(true);
    // With a share of 0.1 each burst is worth 0.7 of a particle. Carried over, ten bursts give 7;
    // rounded one by one they would give 0 or 10.
    for (int i = 0; i < 10; ++i) emitter.Burst({}, 7);
    EXPECT_EQ(emitter.LiveCount(), GetParam().expected);
    emitter.SetReducedMotion(false);
    emitter.Burst({}, 7);
    EXPECT_EQ(emitter.LiveCount(), GetParam().expected + 7) << "full motion again";
}

INSTANTIATE_TEST_SUITE_P(Shares, ReducedMotionTest,
                         ::testing::Values(ShareCase{"None", 0.0f, 0}, ShareCase{"Tenth", 0.1f, 7},
                                           ShareCase{"ThreeTenths", 0.3f, 21}, ShareCase{"All", 1.0f, 70}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ParticleEmitterTest, TheSameSeedDrawsTheSameParticlesWithoutTouchingTheGamesRandom) {
    ParticleLook look = Still();
    look.SpeedMin = 1.0f;
    look.SpeedMax = 3.0f;
    look.SpreadRadius = 0.5f;
    Random::Seed(42);
    // Notes the first value that the game's generator gives after seed 42. It is seeded again
    // below, so the emitters run between that seeding and the final draw, and one number taken by
    // them would change that draw.
    const float gameDraw = [] {
        Random::Seed(42);
        return Random::Value();
    }();
    Random::Seed(42);
    ParticleRandom a(5), b(5), c(6);
    ParticleEmitter first(look, 32, a), second(look, 32, b), other(look, 32, c);
    for (ParticleEmitter* e : {&first, &second, &other}) {
        // All 20 fit in the pool and 20 frames are less than their lifetime, so whole bursts are
        // compared.
        e->Burst({}, 20);
        Run(*e, 20);
    }
    EXPECT_EQ(Positions(first), Positions(second));
    EXPECT_NE(Positions(first), Positions(other));
    EXPECT_EQ(Random::Value(), gameDraw) << "the game's generator is where it was";
}

// A screen of 100 x 100 pixels over 10 x 10 world units centred on the origin.
const ParticleView TenByTen{{0.0f, 0.0f}, {10.0f, 10.0f}, {50.0f, 50.0f}};

TEST_F(ParticleEmitterTest, QuadsKeepTheSpritesShapeAndSkipWhatIsOffScreen) {
    ParticleEmitter emitter(Still(), 8, random);
    emitter.Burst({1.0f, 0.0f}, 1);
    // At 10 pixels a unit this one lies at x = 50 + 20 * 10 = 250 on a screen 100 wide. It stays
    // alive but gets no quad.
    emitter.Burst({20.0f, 0.0f}, 1);  // far off the right edge
    QuadBatch batch;
    emitter.AppendQuads(TenByTen, {100.0f, 100.0f}, batch);
    ASSERT_EQ(batch.QuadCount(), 1);
    NullRenderBackend backend{{100, 100}};
    emitter.Draw(backend, TenByTen, {100.0f, 100.0f});
    EXPECT_EQ(backend.DrawCalls(), 1);
    EXPECT_EQ(backend.Triangles(), 2);
    // The dot is twice as wide as it is high: 1 unit by 0.5 at size 1.
    EXPECT_EQ(emitter.RasterSize(), (glm::ivec2{48, 24}));
}

// The pixel box of a batch's quads.
Rect Extent(const QuadBatch& batch) {
    // The starting values are beyond any position used here, so the first vertex replaces them. An
    // empty batch would give a negative width and height.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const RenderVertex& v : batch.Vertices()) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

TEST_F(ParticleEmitterTest, AStreakIsLaidAlongItsFlight) {
    ParticleLook look = Still();
    look.SpeedMin = look.SpeedMax = 10.0f;
    look.AngleMin = look.AngleMax = 90.0f;  // straight up
    look.StretchSeconds = 0.2f;
    ParticleEmitter streak(look, 4, random);
    streak.Burst({}, 1);
    QuadBatch batch;
    // Drawn without a step, so the streak must take its length and direction from the speed at
    // birth.
    streak.AppendQuads(TenByTen, {100.0f, 100.0f}, batch);
    // Two seconds' tenth of 10 units a second is 2 units long; the dot's width (1 unit) across.
    const Rect box = Extent(batch);
    EXPECT_NEAR(box.height, 20.0f, 0.01f);
    EXPECT_NEAR(box.width, 10.0f, 0.01f);
    // The flight goes straight up, so a quad that is centred across it stays at the middle of the
    // screen.
    EXPECT_NEAR(box.Center().x, 50.0f, 0.01f);
}

TEST_F(ParticleEmitterTest, ASpinningParticleTurnsItsQuad) {
    ParticleLook look = Still();
    look.SpinMin = look.SpinMax = 90.0f;
    ParticleEmitter emitter(look, 4, random);
    emitter.Burst({}, 1);
    // 59 frames at 1.5 degrees turn it by 88.5 degrees; a sixtieth could end its one second of
    // life. The missing 1.5 degrees make the box 5.26 wide instead of 5, which the tolerance below
    // allows for.
    Run(emitter, 60 - 1);  // a quarter turn less a frame's
    QuadBatch batch;
    emitter.AppendQuads(TenByTen, {100.0f, 100.0f}, batch);
    const Rect box = Extent(batch);
    EXPECT_NEAR(box.width, 5.0f, 0.3f) << "the long side now stands upright";
    EXPECT_NEAR(box.height, 10.0f, 0.3f);
}

// The scene's frame: the system steps on the frame time and draws after its layer.
class ParticleSystemTest : public SceneFixture {
protected:
    void SetUp() override {
        // Runs first, because the lines after it put a camera and an object into the scene.
        SceneFixture::SetUp();
        Camera::CreateMain(*scene, 5.0f);
        system = Create("Particles")->AddComponent<ParticleSystem>();
        // Between the sprite layers 0 and 2 that the drawing test adds.
        system->SortingLayer = 1;
    }
    void AddSprite(int layer) {
        auto* r = Create("Sprite " + std::to_string(layer))->AddComponent<SpriteRenderer>();
        r->SetSprite(Dot());
        r->SetSortingLayer(layer);
    }
    ParticleSystem* system = nullptr;
    NullRenderBackend backend{{540, 960}};
    SceneRenderer renderer;
};

TEST_F(ParticleSystemTest, StepsWithTheGameFrameAndClears) {
    ParticleEmitter& emitter = system->AddEmitter(Still(), 64);
    emitter.Burst({}, 4);
    emitter.SetRate(60.0f);
    Step(30);
    // The burst's 4 and one birth a frame for 30 frames. None of them has reached one second yet.
    EXPECT_EQ(system->LiveCount(), 34);
    system->Clear();
    // At 60 a second a stream still running would add a particle in this frame, so 0 here shows
    // more than an emptied pool.
    Step(1);
    EXPECT_EQ(system->LiveCount(), 0) << "cleared, the stream stopped too";
}

// Sprites of layers 0 and 2 around particles of layer 1: the particles break the batch
// of the two sprites (same texture) and draw between them, one call per live emitter.
TEST_F(ParticleSystemTest, DrawsBetweenTheLayersOneCallPerLiveEmitter) {
    AddSprite(0);
    AddSprite(2);
    system->AddEmitter(Still(), 16).Burst({}, 5);
    // Has no burst and no rate, so it has nothing alive and must cost no draw call.
    system->AddEmitter(Still(), 16);
    renderer.Render(*scene, backend);
    EXPECT_EQ(backend.DrawCalls(), 3);
    // Two triangles a quad: a sprite, five particles, a sprite.
    EXPECT_EQ(backend.Triangles(), 2 + 10 + 2);

    system->GetGameObject().SetActive(false);
    // The counters add up over renders, so they are cleared to count the second one alone.
    backend.ResetCounters();
    renderer.Render(*scene, backend);
    EXPECT_EQ(backend.DrawCalls(), 1) << "without the particles the two sprites batch";
}

TEST_F(ParticleSystemTest, ListsItsSpritesForWarmup) {
    // Nothing has been emitted yet, so the list must come from the emitter's look and not from
    // living particles.
    system->AddEmitter(Still(), 4);
    std::vector<SpriteRasterRequest> requests;
    system->ListRasters(requests);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].sprite, Dot());
    EXPECT_EQ(requests[0].shownPixels, (glm::ivec2{48, 24}));
}

} // namespace
