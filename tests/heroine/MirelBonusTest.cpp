/*
 * Checks what each bonus does to the heroine and to the screen, and that all of it is undone in
 * time. A test makes a bonus item by hand, passes it to ActivateBonus and steps frames, then reads
 * her speed and scale, the bubble, the post-processing profile or the last sound played. The same
 * checks run over a table of timed bonuses; further suites cover the textures drawn while she is
 * resized and two bonuses acting on one property. A bonus with a time is listed in ActiveBonuses
 * until it ends, while one with time 0 is not listed and stays on.
 */
#include <functional>
#include <string>

#include "foundation/AudioManager.hpp"
#include "foundation/PlayerData.hpp"
#include "platform/audio/NullAudioBackend.hpp"
#include "heroine/MirelFollower.hpp"
#include "platform/render/NullRenderBackend.hpp"
#include "platform/render/PostProcessing.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/input/Input.hpp"
#include "support/GameFixture.hpp"
#include "tunnel/items/BubbleBonus.hpp"
#include "tunnel/items/ClockBonus.hpp"
#include "tunnel/items/HeartBonus.hpp"
#include "tunnel/items/PotionBonus.hpp"
#include "tunnel/items/SweetBonus.hpp"
#include "tunnel/items/TeapotBonus.hpp"
#include "tunnel/items/UmbrellaBonus.hpp"

namespace {

constexpr int FramesPerSecond = 60;

// A level in play with the screen effects the bonuses switch: the camera's
// post-processing profile and the fast-fall streaks.
class MirelBonusTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The null backend plays nothing aloud but keeps the last clip and a count of plays, which
        // the sound checks read.
        AudioBackend::UseNull();
        profile = camera->GetGameObject().AddComponent<PostProcessing>();
        // The streak as the game builds it: her picture's length, following her size.
        manager->FastFallEffect = Create("Fast Fall");
        manager->FastFallEffect->AddComponent<SpriteRenderer>()->SetSprite(
            SpriteLibrary::Shared().Get("sprites/mirel/mirel_fastfall.svg"));
        manager->FastFallEffect->AddComponent<MirelFollower>();
        // Hidden until a bonus makes her fall fast, so that its being active means that bonus is
        // on.
        manager->FastFallEffect->SetActive(false);
        StartLevel();
        mirel = manager->Mirel;
    }
    void TearDown() override {
        // The game goes first and the audio backend after it, so objects that are being destroyed
        // still find a backend.
        GameFixture::TearDown();
        AudioBackend::Close();
    }

    template <class Kind>
    BaseBonus& Bonus(float time, float effectValue) {
        auto* bonus = Create("bonus")->AddComponent<Kind>();
        bonus->BonusTime = time;
        bonus->BonusEffectValue = effectValue;
        return *bonus;
    }
    BaseBonus& BonusOf(BonusType type, float time, float effectValue);
    // Rounds to the nearest frame. Without the added half, a product just below a whole number, as
    // float arithmetic can give, would lose a frame.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * FramesPerSecond + 0.5f)); }
    NullAudioBackend& Backend() const { return static_cast<NullAudioBackend&>(AudioBackend::Current()); }
    const AudioClip* Clip(SoundType sound) const { return audio->sounds[static_cast<std::size_t>(EnumValue(sound))]; }
    float Scale() const { return mirel->GetTransform().LocalScale().x; }
    float Speed() const { return mirel->MaxVerticalSpeed(); }
    float BaseSpeed() const { return mirel->BaseVerticalSpeed(); }

    PostProcessing* profile = nullptr;
    Mirel* mirel = nullptr;
};

// Turns a type known only at run time into the matching item class, which lets the tables name
// their bonuses by type. A heart leaves the switch and is made by the last line.
BaseBonus& MirelBonusTest::BonusOf(BonusType type, float time, float effectValue) {
    switch (type) {
    case BonusType::Clock: return Bonus<ClockBonus>(time, effectValue);
    case BonusType::Umbrella: return Bonus<UmbrellaBonus>(time, effectValue);
    case BonusType::Bubble: return Bonus<BubbleBonus>(time, effectValue);
    case BonusType::Teapot: return Bonus<TeapotBonus>(time, effectValue);
    case BonusType::Potion: return Bonus<PotionBonus>(time, effectValue);
    case BonusType::Sweet: return Bonus<SweetBonus>(time, effectValue);
    case BonusType::Heart: break;
    }
    return Bonus<HeartBonus>(time, effectValue);
}

// One row per timed kind: how to tell that its effect is on, and what it sounds like.
struct BonusCase {
    BonusType type;
    float effectValue;
    SoundType sound;
    // Gets the row's effect value, because speed and size are checked as the base multiplied by
    // it: an umbrella of 0.5 must halve the fall speed.
    std::function<bool(const Mirel&, const PostProcessing&, float value)> isOn;
};

class EachBonusTest : public MirelBonusTest, public ::testing::WithParamInterface<BonusCase> {
protected:
    bool On() const { return GetParam().isOn(*mirel, *profile, GetParam().effectValue); }
    // Size bonuses ease in and out over 0.2 s; the others switch at once.
    static constexpr float Settle = 0.25f;
};

// Allows for the rounding that is left when an eased size reaches its end.
bool Near(float a, float b) { return std::abs(a - b) < 1e-4f; }

// A heart has no row, since it starts no timed effect. Where a bonus shows in two places, such as
// the clock's reversed fall and its colour grading, both must be on, so the check that it ended
// passes as soon as either is off.
const BonusCase Cases[] = {
    {BonusType::Clock, 1.0f, SoundType::ClockCollect,
     [](const Mirel& m, const PostProcessing& p, float) {
         return m.IsReverseMove() && p.ColorGrading().enabled;
     }},
    {BonusType::Umbrella, 0.5f, SoundType::UmbrellaCollect,
     [](const Mirel& m, const PostProcessing&, float v) {
         return Near(m.MaxVerticalSpeed(), m.BaseVerticalSpeed() * v) &&
                m.UmbrellaRenderer->GetGameObject().ActiveSelf();
     }},
    {BonusType::Bubble, 1.0f, SoundType::BubbleCollect,
     [](const Mirel& m, const PostProcessing&, float) {
         return m.IsBubbleActive() && m.BubbleRenderer->GetGameObject().ActiveSelf();
     }},
    {BonusType::Teapot, 1.7f, SoundType::TeapotCollect,
     [](const Mirel& m, const PostProcessing& p, float v) {
         return Near(m.MaxVerticalSpeed(), m.BaseVerticalSpeed() * v) && p.MotionBlur().enabled;
     }},
    {BonusType::Potion, 0.6f, SoundType::RoseCollect,
     [](const Mirel& m, const PostProcessing&, float v) {
         return Near(m.GetTransform().LocalScale().x, m.BaseScale() * v);
     }},
    {BonusType::Sweet, 1.5f, SoundType::RoseCollect,
     [](const Mirel& m, const PostProcessing&, float v) {
         return Near(m.GetTransform().LocalScale().x, m.BaseScale() * v);
     }},
};

// With a time of 3 seconds the effect is looked at after 0.25, 2.75 and 3.25 seconds. The last
// wait leaves room for a size bonus to ease out after its time is up.
TEST_P(EachBonusTest, StartsWithItsSoundAndEndsWhenItsTimeIsUp) {
    ASSERT_FALSE(On());
    mirel->ActivateBonus(BonusOf(GetParam().type, 3.0f, GetParam().effectValue));
    EXPECT_EQ(Backend().LastPlayed(), Clip(GetParam().sound));
    StepSeconds(Settle);
    EXPECT_TRUE(On());
    StepSeconds(2.5f);
    EXPECT_TRUE(On()) << "still on shortly before its 3 seconds";
    EXPECT_EQ(mirel->ActiveBonuses().count(GetParam().type), 1u);
    StepSeconds(0.25f + Settle);
    EXPECT_FALSE(On());
    EXPECT_TRUE(mirel->ActiveBonuses().empty());
    // Speed and scale are checked for each kind, also for those that should not touch them, so a
    // side effect left behind would show.
    EXPECT_NEAR(Speed(), BaseSpeed(), 1e-5f);
    EXPECT_NEAR(Scale(), mirel->BaseScale(), 1e-5f);
}

// The first bonus would end at 3 seconds. Collected again at 2 with a time of 2, it now ends at 4,
// so it is on at 3.5 and off at 4.25. Adding the times would leave 3 seconds on the clock where 2
// are expected.
TEST_P(EachBonusTest, CollectedAgainItReplaysItsStartAndItsTimeRestarts) {
    mirel->ActivateBonus(BonusOf(GetParam().type, 3.0f, GetParam().effectValue));
    StepSeconds(2.0f);
    const int plays = Backend().PlayCount();
    mirel->ActivateBonus(BonusOf(GetParam().type, 2.0f, GetParam().effectValue));
    EXPECT_EQ(Backend().PlayCount(), plays + 1);
    EXPECT_EQ(Backend().LastPlayed(), Clip(GetParam().sound));
    EXPECT_FLOAT_EQ(mirel->ActiveBonuses().at(GetParam().type), 2.0f) << "replaced, not added";
    StepSeconds(1.5f);
    EXPECT_TRUE(On()) << "past the first bonus's end";
    StepSeconds(0.5f + Settle);
    EXPECT_FALSE(On());
}

TEST_P(EachBonusTest, WithoutATimeItLastsTheWholeLevel) {
    mirel->ActivateBonus(BonusOf(GetParam().type, 0.0f, GetParam().effectValue));
    // It is not listed as active, so no timer runs that could end it.
    EXPECT_TRUE(mirel->ActiveBonuses().empty());
    StepSeconds(20.0f);
    EXPECT_TRUE(On());
}

TEST_P(EachBonusTest, PausedTimeDoesNotCount) {
    mirel->ActivateBonus(BonusOf(GetParam().type, 1.0f, GetParam().effectValue));
    StepSeconds(Settle);
    // A quarter of a second has been used when the pause begins. The five paused seconds would end
    // the bonus several times over if they counted; after resuming, the remaining 0.75 seconds run
    // out within the last wait.
    manager->PauseLevel();
    StepSeconds(5.0f);
    EXPECT_TRUE(On());
    manager->ResumeLevel();
    StepSeconds(1.0f + Settle);
    EXPECT_FALSE(On());
}

INSTANTIATE_TEST_SUITE_P(Kinds, EachBonusTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(EnumName(info.param.type)); });

// A size bonus through its whole course (easing in, held, easing out): the longest side
// of the texture her body, her bubble and the fast fall's streak are each drawn with,
// never above the one of her usual size.
class SizeBonusTest : public MirelBonusTest, public ::testing::WithParamInterface<std::pair<BonusType, float>> {
protected:
    int TextureSide(const SpriteRenderer& renderer) {
        std::array<RenderVertex, 4> quad;
        const TextureId id = renderer.BuildVertices(backend, *camera, backend.OutputSize(), quad);
        // A sprite that has nothing to draw counts as 0, so it can never raise the largest side
        // found.
        return id == NoTexture ? 0 : std::max(backend.TextureSize(id).x, backend.TextureSize(id).y);
    }
    // Draws the whole scene; the sprites rasterised while drawing it.
    std::uint64_t DrawFrame() {
        // The backend's count only grows, so the difference is what this one frame rasterised.
        const std::uint64_t before = backend.SpriteRasters();
        sceneRenderer.Render(*scene, backend);
        backend.Present();
        return backend.SpriteRasters() - before;
    }
    const SpriteRenderer* Streak() const { return manager->FastFallEffect->GetComponent<SpriteRenderer>(); }
    NullRenderBackend backend{{1080, 1920}};
    SceneRenderer sceneRenderer;
};

TEST_P(SizeBonusTest, DrawsHerFromTheTexturesOfHerUsualSize) {
    // Bubble and teapot have no time, so both stay on through the whole size bonus and keep the
    // bubble and the streak drawn. The second that follows lets the bubble's pop-in settle, so the
    // usual sizes are not measured in the middle of it.
    mirel->ActivateBonus(BonusOf(BonusType::Bubble, 0.0f, 1.0f));
    mirel->ActivateBonus(BonusOf(BonusType::Teapot, 0.0f, 2.0f));
    StepSeconds(1.0f);
    const std::array<const SpriteRenderer*, 3> renderers{mirel->Renderer, mirel->BubbleRenderer, Streak()};
    std::array<int, 3> usual{}, largest{};
    for (std::size_t i = 0; i < renderers.size(); ++i) usual[i] = TextureSide(*renderers[i]);
    ASSERT_GT(usual[0], 0);
    ASSERT_GT(usual[1], 0);
    const auto [type, value] = GetParam();
    mirel->ActivateBonus(BonusOf(type, 1.0f, value));
    // Ninety frames are 1.5 seconds: the one second of the bonus, its easing out and some frames
    // at her usual size again. The largest side over all of them is kept, so a single frame with a
    // bigger texture is enough to fail.
    for (int frame = 0; frame < 90; ++frame) {
        Step(1);
        for (std::size_t i = 0; i < renderers.size(); ++i) largest[i] = std::max(largest[i], TextureSide(*renderers[i]));
    }
    EXPECT_NEAR(Scale(), mirel->BaseScale(), 1e-4f) << "the bonus is over";
    EXPECT_LE(largest[0], usual[0]) << "her body";
    EXPECT_LE(largest[1], usual[1]) << "her bubble";
    EXPECT_LE(largest[2], usual[2]) << "the streak";
}

// The streak shows only while she falls fast, so the level's warm-up sees it hidden: it
// must be rasterised there at the size it is drawn at, resized or not.
TEST_P(SizeBonusTest, AFastFallAfterTheResizeDrawsFromTheLevelsWarmUp) {
    scene->Service<RenderWorld>().RequestWarmup();
    // The warm-up frame must rasterise something, otherwise the zeros expected below would prove
    // nothing.
    ASSERT_GT(DrawFrame(), 0u);
    const auto [type, value] = GetParam();
    // Without a time she keeps the new size. The second after it lets the easing finish before the
    // teapot brings the streak out.
    mirel->ActivateBonus(BonusOf(type, 0.0f, value));
    StepSeconds(1.0f);
    mirel->ActivateBonus(BonusOf(BonusType::Teapot, 0.0f, 2.0f));
    for (int frame = 0; frame < 30; ++frame) {
        Step(1);
        EXPECT_EQ(DrawFrame(), 0u) << "frame " << frame << " of the fast fall";
    }
}

INSTANTIATE_TEST_SUITE_P(Bonuses, SizeBonusTest,
                         ::testing::Values(std::pair{BonusType::Sweet, 1.5f}, std::pair{BonusType::Potion, 0.6f}),
                         [](const auto& info) { return std::string(EnumName(info.param.first)); });

// Her side of a heart is empty: the life or the points it gives come from the manager, and
// ActivateBonus must neither play a sound nor list it.
TEST_F(MirelBonusTest, AHeartStartsNothing) {
    const int plays = Backend().PlayCount();
    mirel->ActivateBonus(Bonus<HeartBonus>(0.0f, 1.0f));
    EXPECT_EQ(Backend().PlayCount(), plays);
    EXPECT_TRUE(mirel->ActiveBonuses().empty());
}

TEST_F(MirelBonusTest, TheBubblePopsInPastItsSizeThenSettles) {
    mirel->ActivateBonus(Bonus<BubbleBonus>(5.0f, 1.0f));
    Transform& bubble = mirel->BubbleRenderer->GetTransform();
    EXPECT_EQ(bubble.LocalScale().x, 0.0f);
    // After 12 frames, 0.2 seconds, the bubble is at its widest, a fifth above its size. Four
    // frames later it has settled.
    Step(12);
    EXPECT_NEAR(bubble.LocalScale().x, 1.2f, 1e-4f);
    Step(4);
    EXPECT_NEAR(bubble.LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(MirelBonusTest, ABubbleRunningOutBreaksOnceWithItsEffectAndSound) {
    mirel->ActivateBonus(Bonus<BubbleBonus>(1.0f, 1.0f));
    // Taken after the start, so the bubble's own collecting sound is not counted and the one
    // further play is the break.
    const int plays = Backend().PlayCount();
    StepSeconds(1.1f);
    EXPECT_EQ(Backend().PlayCount(), plays + 1);
    EXPECT_EQ(Backend().LastPlayed(), Clip(SoundType::BubbleBreak));
    EXPECT_TRUE(mirel->BubbleDisableEffect->ActiveSelf());
    EXPECT_FALSE(mirel->BubbleRenderer->GetGameObject().ActiveSelf());
    // Now 2.1 seconds in: the break came at 1 and its effect has had its second. The play count
    // must not have moved again.
    StepSeconds(1.0f);
    EXPECT_FALSE(mirel->BubbleDisableEffect->ActiveSelf()) << "the break effect shows for a second";
    EXPECT_EQ(Backend().PlayCount(), plays + 1);
}

TEST_F(MirelBonusTest, ACardBreakingTheBubbleStopsItsTimer) {
    mirel->ActivateBonus(Bonus<BubbleBonus>(2.0f, 1.0f));
    Step();
    mirel->DeactivateBonus(BonusType::Bubble);
    // Ending the effect and removing the timer are two separate calls. The test makes both, so
    // that no timer is left to break the bubble a second time.
    mirel->RemoveActiveBonus(BonusType::Bubble);
    // Counted after the bubble was broken, so only a further sound during the three seconds would
    // change it.
    const int plays = Backend().PlayCount();
    StepSeconds(3.0f);
    EXPECT_EQ(Backend().PlayCount(), plays) << "no second break when the time would have run out";
    EXPECT_FALSE(mirel->IsBubbleActive());
}

// Two bonuses on the same property: the later one sets it; the first to end restores
// the base value although the other still runs.
struct OverlapCase {
    BonusType first;
    BonusType second;
    std::function<float(const Mirel&)> value;
    std::function<float(const Mirel&)> base;
};

class OverlapTest : public MirelBonusTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, TheLaterSetsTheValueAndTheFirstToEndRestoresTheBase) {
    const OverlapCase& c = GetParam();
    mirel->ActivateBonus(BonusOf(c.first, 1.0f, 0.5f));
    // Three frames are less than the 0.2 seconds a size bonus needs to ease in, so the second
    // bonus starts while the first is still changing her size. That unfinished change must not
    // pull the value back.
    Step(3);
    mirel->ActivateBonus(BonusOf(c.second, 3.0f, 1.6f));
    StepSeconds(0.3f);
    EXPECT_NEAR(c.value(*mirel), c.base(*mirel) * 1.6f, 1e-4f);
    // 81 frames since the start. The first bonus ended at frame 60 and its easing is over as well,
    // so the value is back at the base. The second began at frame 3 and runs until 183, so it is
    // still listed.
    StepSeconds(1.0f);
    EXPECT_NEAR(c.value(*mirel), c.base(*mirel), 1e-4f);
    EXPECT_EQ(mirel->ActiveBonuses().count(c.second), 1u);
}

// Each pair acts on one property, umbrella and teapot on the fall speed, potion and sweet on her
// size. The first is given a factor of 0.5 and the second 1.6, so the two cannot be confused.
INSTANTIATE_TEST_SUITE_P(
    Pairs, OverlapTest,
    ::testing::Values(OverlapCase{BonusType::Umbrella, BonusType::Teapot, [](const Mirel& m) { return m.MaxVerticalSpeed(); },
                                  [](const Mirel& m) { return m.BaseVerticalSpeed(); }},
                      OverlapCase{BonusType::Potion, BonusType::Sweet,
                                  [](const Mirel& m) { return m.GetTransform().LocalScale().x; },
                                  [](const Mirel& m) { return m.BaseScale(); }}),
    [](const auto& info) {
        return std::string(EnumName(info.param.first)) + "Then" + std::string(EnumName(info.param.second));
    });

TEST_F(MirelBonusTest, TheClockReversesOnlyTheFall) {
    const float y = mirel->GetTransform().Position().y;
    mirel->ActivateBonus(Bonus<ClockBonus>(2.0f, 1.0f));
    FrameWithInput([] { Input::KeyDown(KeyCode::RightArrow); });
    // With the input frame this makes 30 frames, half a second, hence half the base speed as the
    // distance risen. The key is not let go, so she steers right throughout.
    Step(29);
    EXPECT_NEAR(mirel->GetTransform().Position().y, y + BaseSpeed() * 0.5f, 1e-3f) << "rises at the fall speed";
    EXPECT_GT(mirel->CurrentHorizontalSpeed(), 0.0f) << "steering right still goes right";
}

TEST_F(MirelBonusTest, TheSplashTakesTheBonusColourAndFadesAway) {
    const Color colour{0.45f, 0.7f, 1.0f, 0.9f};
    mirel->ShowBonusSplash(colour);
    SpriteRenderer& splash = *mirel->BonusSplashRenderer;
    EXPECT_TRUE(splash.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(splash.GetColor().b, 1.0f);
    // The opacity is half at frame 6 and still above zero at 36. By 67 frames, a little over a
    // second, the splash is switched off.
    Step(6);
    EXPECT_NEAR(splash.Opacity(), 0.5f, 1e-3f);
    Step(30);
    EXPECT_GT(splash.Opacity(), 0.0f);
    Step(31);
    EXPECT_FALSE(splash.GetGameObject().ActiveSelf());
}

TEST_F(MirelBonusTest, ASecondSplashRestartsInsteadOfBeingHiddenByTheFirst) {
    mirel->ShowBonusSplash(Color::White());
    // The first splash would be switched off by frame 67 at the latest. The second starts at 50,
    // and at frame 80 it must still show, which fails if the first one's ending is left to run.
    Step(50);
    mirel->ShowBonusSplash(Color::White());
    Step(30);
    EXPECT_TRUE(mirel->BonusSplashRenderer->GetGameObject().ActiveSelf());
}

TEST_F(MirelBonusTest, TheRoseShowerEffectShowsForThreeSeconds) {
    mirel->PlayCheshirRosesActivationEffect();
    EXPECT_TRUE(mirel->CheshirRosesActivationEffect->ActiveSelf());
    StepSeconds(2.9f);
    EXPECT_TRUE(mirel->CheshirRosesActivationEffect->ActiveSelf());
    // Brings the total to 3.1 seconds, just past the effect's end.
    StepSeconds(0.2f);
    EXPECT_FALSE(mirel->CheshirRosesActivationEffect->ActiveSelf());
}

TEST_F(MirelBonusTest, WithReducedMotionTheTeapotHurriesHerWithoutBlur) {
    // Set before the bonus starts. Only the blur is dropped; the higher speed belongs to the rules
    // of play and stays.
    PlayerData::SetReducedMotion(true);
    mirel->ActivateBonus(Bonus<TeapotBonus>(2.0f, 1.7f));
    Step();
    EXPECT_FALSE(profile->MotionBlur().enabled);
    EXPECT_TRUE(manager->FastFallEffect->ActiveSelf()) << "the streaks stay";
    EXPECT_NEAR(Speed(), BaseSpeed() * 1.7f, 1e-4f);
}

TEST_F(MirelBonusTest, NoScreenEffectOutlivesHer) {
    // Neither bonus has a time, so nothing but the clearing of the level can switch their screen
    // effects off. Both are seen to be on first.
    mirel->ActivateBonus(Bonus<ClockBonus>(0.0f, 1.0f));
    mirel->ActivateBonus(Bonus<TeapotBonus>(0.0f, 1.7f));
    Step();
    ASSERT_TRUE(profile->AnyEffect());
    ASSERT_TRUE(manager->FastFallEffect->ActiveSelf());
    manager->ClearResources();
    Step();
    EXPECT_FALSE(profile->AnyEffect());
    EXPECT_FALSE(manager->FastFallEffect->ActiveSelf());
}

} // namespace
