/*
 * Drives the game manager through a level's life: preparing, playing, pausing, the offer to
 * continue, success or failure, and clearing up for the next level. The tests change the default
 * parameters first, start the level, then step frames and compare positions with values worked out
 * from speed and time. Clearing comes before a second start in the same test. The last group
 * repeats the motion checks at each selectable game speed.
 */
#include <cmath>

#include "foundation/GameSpeed.hpp"
#include "foundation/SceneLink.hpp"
#include "foundation/PlayerData.hpp"
#include "platform/tween/Tweener.hpp"
#include "scenes/TunnelWorld.hpp"
#include "support/GameFixture.hpp"
#include "tunnel/TunnelGenerator.hpp"
#include "tunnel/items/TunnelItem.hpp"
#include "tunnel/movers/TunnelItemVerticalMover.hpp"
#include "foundation/ObjectsPool.hpp"
#include "foundation/GameData.hpp"
#include "platform/input/Input.hpp"

namespace {

using GameManagerTest = GameFixture;

// The heroine and the items find the level in play only through these links: a manager
// that stops answering when disabled leaves nothing pointing at it.
TEST_F(GameManagerTest, AnswersTheHeroineAndTheItemsWhileEnabled) {
    EXPECT_EQ(SceneLink<LevelPlay>::Of(*scene), manager);
    EXPECT_EQ(SceneLink<CheshirBonuses>::Of(*scene), manager);
    EXPECT_EQ(SceneLink<ItemCollector>::Of(*scene), manager);
    // Disabling must take down all three links, as each interface is linked separately. Enabling
    // again has to put them back, or a re-enabled manager would stay unreachable.
    manager->SetEnabled(false);
    EXPECT_EQ(SceneLink<LevelPlay>::Of(*scene), nullptr);
    EXPECT_EQ(SceneLink<CheshirBonuses>::Of(*scene), nullptr);
    EXPECT_EQ(SceneLink<ItemCollector>::Of(*scene), nullptr);
    manager->SetEnabled(true);
    EXPECT_EQ(SceneLink<LevelPlay>::Of(*scene), manager);
}

TEST_F(GameManagerTest, HeroineDropsIntoViewInOneSecondThenPlayBegins) {
    // The callback runs when the start move ends, and it is what begins play: until then the state
    // stays Preparing. She starts 5 units above her resting height and comes down to it.
    manager->PrepareGame([this] { manager->StartGame(); });
    ASSERT_NE(manager->Mirel, nullptr);
    const float height = manager->Mirel->Size().y;
    EXPECT_NEAR(manager->Mirel->GetTransform().LocalPosition().y, height + 5.0f, 1e-4f) << "just above the view";
    // With a view 5.625 wide this gives 1.40625.
    EXPECT_NEAR(manager->Mirel->Size().x, 5.625f * 0.25f, 1e-4f) << "a quarter of the screen width";
    Step(59);
    EXPECT_EQ(manager->GameState, GameState::Preparing);
    Step();
    EXPECT_EQ(manager->GameState, GameState::Playing) << "the start move takes exactly 60 frames";
    EXPECT_NEAR(manager->Mirel->GetTransform().LocalPosition().y, height, 1e-4f);
}

// With no input, the heroine falls at the level's speed from the end of the start
// animation (top edge at 1.5 x her height) until her top edge reaches -LevelLength; the
// level ends on exactly that frame: ceil((length + 1.5 h) / (speed / 60)) frames of play.
TEST_F(GameManagerTest, LevelEndsOnTheFirstFrameTheTopEdgeReachesTheLength) {
    // The defaults are set before the start because a level plays with its own copy of the
    // parameters.
    defaults->LevelLength = 30.0f;
    defaults->MirelVerticalSpeed = 6.0f;
    GameObject* fireworks = Create("Fireworks");
    manager->FireworksFX = fireworks;
    int successes = 0;
    manager->OnLevelSuccessed.Subscribe([&] { ++successes; });
    StartLevel();
    EXPECT_FALSE(fireworks->ActiveSelf()) << "a prepared level starts without fireworks";
    const float height = manager->Mirel->Size().y;
    // With a height of 2 this is (30 + 3) / 0.1 = 330 frames. The small subtraction keeps a
    // rounding error from adding a frame, as ceil would turn 330.0001 into 331.
    const int expected = static_cast<int>(std::ceil((30.0f + 1.5f * height) / (6.0f / 60.0f) - 1e-3f));
    int frames = 0;
    glm::vec3 cameraBefore(0.0f);
    // The frame limit turns a level that never ends into a failed test instead of an endless loop.
    while (manager->IsGamePlaying() && frames < 2000) {
        ASSERT_LT(std::fabs(manager->Mirel->Top()), 30.0f) << "still playing means not yet at the length";
        // Taken before each step, so after the loop it holds the camera's place just before the
        // finishing frame.
        cameraBefore = cameraHolder->GetTransform().LocalPosition();
        Step();
        ++frames;
    }
    EXPECT_EQ(manager->GameState, GameState::Finished);
    EXPECT_GE(std::fabs(manager->Mirel->Top()), 30.0f);
    EXPECT_NEAR(frames, expected, 1);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(cameraHolder->GetTransform().LocalPosition(), cameraBefore) << "the finishing frame leaves the camera";
    EXPECT_TRUE(fireworks->ActiveSelf());
    EXPECT_EQ(fireworks->GetTransform().LocalPosition(), glm::vec3(cameraBefore.x, cameraBefore.y, 0.0f))
        << "the fireworks go where the camera holder stands";
    const float cameraY = cameraHolder->GetTransform().Position().y;
    Step(10);
    EXPECT_EQ(cameraHolder->GetTransform().Position().y, cameraY) << "a finished level no longer moves the camera";
}

TEST_F(GameManagerTest, PauseFreezesTheHeroineAndHerTimersButNotTweens) {
    StartLevel();
    Mirel* mirel = manager->Mirel;
    // God mode gives her a running timer, so that the pause has something to freeze besides her
    // fall.
    mirel->EnableGodMode();
    Step(10);
    const float timer = mirel->GodModeTimer();
    const float y = mirel->GetTransform().Position().y;
    manager->PauseLevel();
    Tweener& tweener = scene->Service<Tweener>();
    bool delayedRan = false;
    // Half a second is due well within the 60 paused frames, so the call runs only if the tween
    // clock ignores the pause.
    tweener.DelayedCall(0.5f, [&] { delayedRan = true; });
    Step(60);
    // Exact equality is meant here: a paused frame must not change the timer at all, not even by a
    // tiny step.
    EXPECT_EQ(mirel->GodModeTimer(), timer);
    EXPECT_EQ(mirel->GetTransform().Position().y, y);
    EXPECT_TRUE(delayedRan) << "the tween clock runs through the pause";
    EXPECT_TRUE(mirel->IsBlinkPending()) << "the blink keeps alternating while paused";
    manager->ResumeLevel();
    Step();
    EXPECT_LT(mirel->GodModeTimer(), timer);
}

TEST_F(GameManagerTest, ContinueIsOfferedOncePerLevel) {
    int failures = 0;
    manager->OnLevelFailed.Subscribe([&] { ++failures; });
    StartLevel();
    // Taking the lives and reporting the last one are separate calls, so the test makes both.
    for (int i = 0; i < 3; ++i) lives->LoseLive();
    manager->OnLastLifeLost();
    EXPECT_EQ(manager->GameState, GameState::Paused);
    EXPECT_EQ(continueOffer.shown, 1);
    Step(30);
    EXPECT_EQ(manager->GameState, GameState::Paused) << "paused until the popup closes";

    continueOffer.Answer(true);
    EXPECT_EQ(manager->GameState, GameState::Playing);
    EXPECT_EQ(lives->LivesCount(), 1);
    EXPECT_TRUE(manager->Mirel->IsGodMode());
    EXPECT_TRUE(manager->SecondChanceUsed());

    // Continuing gave back a single life, so one loss is enough to be out again. With the chance
    // already used, the manager goes straight to Finished and reports the failure.
    lives->LoseLive();
    manager->OnLastLifeLost();
    EXPECT_EQ(continueOffer.shown, 1) << "no second offer";
    EXPECT_EQ(manager->GameState, GameState::Finished);
    EXPECT_EQ(failures, 1);
}

TEST_F(GameManagerTest, RefusedContinueFailsAndTheNextLevelOffersAgain) {
    int failures = 0;
    manager->OnLevelFailed.Subscribe([&] { ++failures; });
    StartLevel();
    // The manager acts on the report alone: no life has been taken here, yet it makes the offer.
    manager->OnLastLifeLost();
    continueOffer.Answer(false);
    EXPECT_EQ(manager->GameState, GameState::Finished);
    EXPECT_EQ(failures, 1);

    manager->ClearResources();
    StartLevel();
    manager->OnLastLifeLost();
    EXPECT_EQ(continueOffer.shown, 2) << "the offer is once per level";
}

TEST_F(GameManagerTest, ReceiveLifeGivesALifeOrPointsWhenFull) {
    StartLevel();
    lives->LoseLive();
    // The first call fills the missing third life and scores nothing. The second finds the lives
    // full and turns into points.
    manager->ReceiveLife({0, 0, 0});
    EXPECT_EQ(lives->LivesCount(), 3);
    EXPECT_EQ(manager->Score, 0);
    manager->ReceiveLife({0, 0, 0});
    EXPECT_EQ(lives->LivesCount(), 3);
    EXPECT_EQ(manager->Score, 1000) << "multiplier 1 x 1000";
}

TEST_F(GameManagerTest, LevelStartedIsReportedOncePerInstallation) {
    // The number is set before the start because the event carries it. The registered flag is kept
    // in the player data, not in the level, so the second start adds no event.
    PlayerData::SetCurrentLevelNumber(4);
    StartLevel();
    manager->ClearResources();
    StartLevel();
    ASSERT_EQ(analytics->Events().size(), 1u);
    EXPECT_EQ(analytics->Events()[0].name, "LevelStarted");
    EXPECT_EQ(std::get<int>(analytics->Events()[0].parameters.at("Level")), 4);
    EXPECT_TRUE(PlayerData::LevelStartRegistered());
}

TEST_F(GameManagerTest, ClearResourcesRemovesTheHeroineAndResetsTheCamera) {
    StartLevel();
    Step(120);
    // The Ref turns false once the heroine is destroyed, which a raw pointer could not show. The
    // frame after clearing lets the destruction finish.
    Ref<GameObject> heroine(&manager->Mirel->GetGameObject());
    ASSERT_LT(cameraHolder->GetTransform().Position().y, -1.0f) << "the camera followed her down";
    manager->ClearResources();
    Step();
    EXPECT_FALSE(heroine);
    EXPECT_EQ(manager->Mirel, nullptr);
    EXPECT_EQ(cameraHolder->GetTransform().Position(), glm::vec3(0.0f));
}

TEST_F(GameManagerTest, OnlyTheLatestParameterCopyIsKept) {
    StartLevel();
    // Held through a Ref so the test can see the first copy being destroyed when the second level
    // replaces it.
    Ref<LevelParams> first(manager->LevelParams);
    manager->ClearResources();
    StartLevel();
    EXPECT_FALSE(first);
    EXPECT_NE(manager->LevelParams, nullptr);
}

TEST_F(GameManagerTest, CameraTrailsHerBodyBelowWhileFalling) {
    StartLevel();
    Step(600);
    Mirel* mirel = manager->Mirel;
    // The target is half her base height under her lower edge: with the bottom at -20 and a height
    // of 2, the camera aims at -21. It lags behind a moving target, hence the tolerance.
    const float target = mirel->Bottom() - mirel->BaseSize().y / 2;
    EXPECT_NEAR(cameraHolder->GetTransform().Position().y, target, 0.05f)
        << "at a steady fall the lag settles near the target";
}

// With the tunnel built, the camera may slide sideways only until its view's edge meets
// the anchor line of either wall, whichever way the heroine goes; the effects holder
// rides at the camera's height with x kept at 0.
TEST_F(GameManagerTest, CameraStaysWithinTheTunnelWhateverHerX) {
    BuildTunnelWorld(*scene, *manager);
    Transform& effects = Create("Effects Holder")->GetTransform();
    // The starting x of 1 and z of 3 make both rules visible: x must be brought to 0, while z must
    // be left as it is.
    effects.SetPosition({1.0f, 0.0f, 3.0f});
    manager->EffectsHolder = &effects;
    StartLevel();
    const float minX = manager->CameraMinX();
    // The camera stops half a view width inside the wall's line: a left line at -5 would give -5 +
    // 2.8125 = -2.1875. The right limit is its mirror image.
    EXPECT_NEAR(minX, manager->TunnelGenerator->TunnelLeftX() + 5.625f / 2, 1e-4f);
    ASSERT_LT(minX, 0.0f);
    EXPECT_EQ(manager->CameraMaxX(), -minX);
    for (const float side : {100.0f, -100.0f}) {
        for (int i = 0; i < 90; ++i) {
            Transform& heroine = manager->Mirel->GetTransform();
            // She is put far outside again before each step, so her own movement cannot bring her
            // back. Her y is kept, so the fall goes on and the effects holder has a changing
            // height to follow.
            heroine.SetPosition({side, heroine.Position().y, 0.0f});
            Step();
        }
        const glm::vec3 holder = cameraHolder->GetTransform().Position();
        EXPECT_FLOAT_EQ(holder.x, side > 0 ? -minX : minX) << "heroine at x = " << side;
        EXPECT_EQ(effects.Position(), glm::vec3(0.0f, holder.y, 3.0f));
    }
}

} // namespace

namespace {

// A slower game speed slows the whole level alike: her fall, her steering and the
// items' movers, so the level keeps its shape and only the pace changes.
class GameSpeedTest : public GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(GameSpeedTest, TheHeroineAndTheMoversRunAtTheChosenFraction) {
    // The percentage is chosen before the level starts, and the assert below confirms that the
    // level runs with it.
    GameSpeed::SetRunPercent(GetParam());
    BuildTunnelWorld(*scene, *manager);
    StartLevel();
    ASSERT_EQ(manager->LevelSpeedPercent(), GetParam());
    const float fraction = static_cast<float>(GetParam()) / 100.0f;

    Transform& heroine = manager->Mirel->GetTransform();
    const float y0 = heroine.Position().y;
    // Sixty frames are one second, so the distance fallen equals the speed: 6 at 50 percent would
    // be 3 units.
    Step(60);
    EXPECT_NEAR(y0 - heroine.Position().y, defaults->MirelVerticalSpeed * fraction, 1e-3f) << "a second of fall";

    GameObject* copy = manager->TunnelGenerator->ObjectsPool->GetObjectFromPool("OrangeRoses", glm::vec3(0.0f),
                                                                                glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    auto* item = copy->GetComponent<TunnelItem>();
    item->Init(0.0f, heroine.Position().y - 20.0f);
    auto* mover = copy->GetComponent<TunnelItemVerticalMover>();
    ASSERT_NE(mover, nullptr);
    const float itemY = copy->GetTransform().Position().y;
    // The forecast is taken before stepping and covers the same second. Drift is first compared by
    // size, as the mover may go up or down, and then with its sign against the forecast.
    const glm::vec2 predicted = mover->PredictedPosition(1.0f);
    Step(60);
    const float drift = copy->GetTransform().Position().y - itemY;
    EXPECT_NEAR(std::fabs(drift), mover->Speed * fraction, 1e-3f);
    EXPECT_NEAR(predicted.y - itemY, drift, 1e-3f) << "the bot's look-ahead sees the same pace";
}

TEST_P(GameSpeedTest, SteeringCrossesTheTunnelAtTheChosenFraction) {
    GameSpeed::SetRunPercent(GetParam());
    StartLevel();
    const float fraction = static_cast<float>(GetParam()) / 100.0f;
    Transform& heroine = manager->Mirel->GetTransform();
    const float x0 = heroine.Position().x;
    FrameWithInput([] { Input::KeyDown(KeyCode::RightArrow); });
    // The frame that presses the key and these 29 make the 30 frames of the loop below. The arrow
    // is never released, so she steers all the while.
    Step(29);
    // Her sideways speed eases towards the full one by the inertia factor each frame.
    const float full = 5.625f / defaults->MirelHorizontalSpeed * fraction / 60.0f;
    float speed = 0.0f;
    float expected = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        // Each frame closes a fixed share of the gap to full speed. With a share of 0.1 and a full
        // speed of 1, the speed goes 0.1, 0.19 and the distance 0.1, 0.29.
        speed += (full - speed) * GameData::MirelInertia;
        expected += speed;
    }
    EXPECT_NEAR(heroine.Position().x - x0, expected, expected * 0.05f);
}

// The values come from the game's own list of speeds, so a speed added there is tested without
// touching this file.
INSTANTIATE_TEST_SUITE_P(Speeds, GameSpeedTest, ::testing::ValuesIn(GameSpeed::Choices),
                         [](const auto& info) { return "Percent" + std::to_string(info.param); });

} // namespace
