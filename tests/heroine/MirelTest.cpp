/*
 * Checks how Mirel moves, is knocked back by walls, blinks while invulnerable and fades out. The
 * fixture starts a level, and each test then drives it frame by frame through Step or Steer.
 * Collisions are handed to her directly through Touch, so no wall has to be reached by falling.
 * Expected values come from a rate of 60 fixed steps a second, so 6 frames are 0.1 s. Sideways
 * speeds are compared as distance per step, not per second.
 */
#include <cmath>

#include "platform/physics/Collision2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/Tweener.hpp"
#include "support/GameFixture.hpp"

namespace {

class MirelTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // With the keys on, a frame without touches or pressed keys would set the direction to
        // None and overwrite what Steer has just written.
        controller->KeyboardSteering = false;
        StartLevel();
        mirel = manager->Mirel;
        maxStep = mirel->MaxHorizontalSpeed() * Time::FixedStep;
    }
    // Writes the direction before every step, so it holds for the whole run of frames. The
    // steering stays at the last value afterwards.
    void Steer(MoveType direction, int frames) {
        for (int i = 0; i < frames; ++i) {
            controller->MoveType = direction;
            Step();
        }
    }
    GameObject* Wall(float x) {
        GameObject* wall = Create("wall");
        wall->SetTag("TunnelWall");
        wall->GetTransform().SetPosition({x, 0, 0});
        return wall;
    }
    // Calls the collision handler at once, between two steps. The lock can therefore be checked
    // before any further frame has run.
    void Touch(GameObject* wall) {
        Collision2D collision;
        collision.gameObject = wall;
        mirel->OnCollisionEnter2D(collision);
    }
    float X() const { return mirel->GetTransform().Position().x; }

    Mirel* mirel = nullptr;
    // Distance covered in one fixed step at full sideways speed, the unit in which
    // CurrentHorizontalSpeed is compared.
    float maxStep = 0.0f;
};

// Each frame adds 7% of what is still missing to the target. From rest that gives 0.07 of maxStep,
// then 0.07 + 0.07 * 0.93 = 0.1351. The remainder shrinks by 0.93 a frame, so after some 200
// frames it is below the tolerance.
TEST_F(MirelTest, SideStepClosesSevenPercentOfTheGapEachFrame) {
    Steer(MoveType::Right, 1);
    EXPECT_NEAR(mirel->CurrentHorizontalSpeed(), 0.07f * maxStep, 1e-6f);
    Steer(MoveType::Right, 1);
    EXPECT_NEAR(mirel->CurrentHorizontalSpeed(), 0.07f * maxStep + 0.07f * (maxStep - 0.07f * maxStep), 1e-6f);
    Steer(MoveType::Right, 200);
    EXPECT_NEAR(mirel->CurrentHorizontalSpeed(), maxStep, 1e-5f) << "steady speed is the full sideways speed";
    const float before = mirel->CurrentHorizontalSpeed();
    Steer(MoveType::None, 1);
    EXPECT_NEAR(mirel->CurrentHorizontalSpeed(), before * 0.93f, 1e-6f) << "letting go decays, it does not stop";
    Steer(MoveType::Left, 300);
    EXPECT_NEAR(mirel->CurrentHorizontalSpeed(), -maxStep, 1e-5f);
}

TEST_F(MirelTest, FallsAtTheLevelSpeedAlongTheWorldAxis) {
    const float y = mirel->GetTransform().Position().y;
    // Sixty frames are one second, so the drop equals the vertical speed itself.
    Step(60);
    EXPECT_NEAR(mirel->GetTransform().Position().y, y - defaults->MirelVerticalSpeed, 1e-3f);
}

// A fifth of the 5.625-unit wide screen.
constexpr float KnockBack = 5.625f * 0.2f;

struct KnockCase {
    const char* name;
    float wallX;
    float shift;  // of her x once the knock-back is over
};

class WallKnockBackTest : public MirelTest, public ::testing::WithParamInterface<KnockCase> {};

// No steering is given here, so the whole change of x comes from the knock-back.
TEST_P(WallKnockBackTest, PushesHerAwayFromTheWallAndLocksSteeringForATenthOfASecond) {
    const float x = X();
    Touch(Wall(GetParam().wallX));
    EXPECT_TRUE(mirel->IsControllsLocked());
    Step(6);
    EXPECT_FALSE(mirel->IsControllsLocked()) << "unlocked after 6 frames = 0.1 s";
    EXPECT_NEAR(X(), x + GetParam().shift, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Walls, WallKnockBackTest,
                         ::testing::Values(KnockCase{"LeftWallPushesRight", -4.0f, KnockBack},
                                           KnockCase{"RightWallPushesLeft", 3.0f, -KnockBack},
                                           // sign(0) gives a knock-back of length 0, yet it locks.
                                           KnockCase{"WallAtZeroOnlyLocks", 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MirelTest, SteeringHeldThroughAKnockBackStartsAgainFromZero) {
    // Thirty frames bring her to about 89% of full speed to the left, so the zero expected after
    // the touch is a real drop.
    Steer(MoveType::Left, 30);
    const float x = X();
    Touch(Wall(-4.0f));
    Steer(MoveType::Left, 1);
    EXPECT_EQ(mirel->CurrentHorizontalSpeed(), 0.0f) << "locked: the own step is 0 at once";
    // With the frame before, these make the six frames of the lock. The next Steer is the first
    // one that counts again.
    Steer(MoveType::Left, 5);
    EXPECT_FALSE(mirel->IsControllsLocked());
    EXPECT_NEAR(X(), x + KnockBack, 1e-3f) << "the held steering adds nothing while locked";
    Steer(MoveType::Left, 1);
    EXPECT_NEAR(mirel->CurrentHorizontalSpeed(), -0.07f * maxStep, 1e-6f) << "builds up again from 0";
}

TEST_F(MirelTest, WallTouchedWhileLockedIsIgnored) {
    const float x = X();
    Touch(Wall(-4.0f));
    Touch(Wall(-4.0f));
    Touch(Wall(4.0f));
    // Ten frames go past the six of the lock, so her position is read after the knock-back has
    // ended.
    Step(10);
    EXPECT_NEAR(X(), x + KnockBack, 1e-3f) << "one knock-back only";
}

TEST_F(MirelTest, OtherTagsAreIgnored) {
    // Same position as a wall that does push her; only the tag differs.
    GameObject* thing = Wall(-4.0f);
    thing->SetTag("Untagged");
    Touch(thing);
    EXPECT_FALSE(mirel->IsControllsLocked());
}

TEST_F(MirelTest, GodModeBlinksTintedFirstAndEndsInNormalColour) {
    mirel->EnableGodMode();
    EXPECT_TRUE(mirel->IsGodMode());
    EXPECT_EQ(mirel->Renderer->GetColor(), (Color{1.0f, 0.5f, 0.5f, 1.0f}));
    Step(6);
    EXPECT_EQ(mirel->Renderer->GetColor(), Color::White()) << "0.1 s later, normal colour";
    Step(6);
    EXPECT_EQ(mirel->Renderer->GetColor(), (Color{1.0f, 0.5f, 0.5f, 1.0f}));

    // Counted while the blink is already running, so an equal count after the second EnableGodMode
    // means that no further tween was started.
    const std::size_t running = scene->Service<Tweener>().ActiveCount();
    Step(30);
    mirel->EnableGodMode();
    EXPECT_NEAR(mirel->GodModeTimer(), 2.0f, 1e-6f) << "a new hit resets the timer";
    EXPECT_EQ(scene->Service<Tweener>().ActiveCount(), running) << "the blink is not doubled";

    // The reset timer needs 2.0 s, which is 120 frames; one more takes it past the end.
    Step(121);
    EXPECT_EQ(mirel->GodModeTimer(), 0.0f);
    EXPECT_FALSE(mirel->IsGodMode());
    EXPECT_FALSE(mirel->IsBlinkPending());
    EXPECT_EQ(mirel->Renderer->GetColor(), Color::White());
}

TEST_F(MirelTest, DebugBlockMovingHoldsHerStill) {
    mirel->DebugBlockMoving = true;
    const glm::vec3 p = mirel->GetTransform().Position();
    Steer(MoveType::Right, 30);
    // Compares the whole position, so the fall must stop as well as the side step.
    EXPECT_EQ(mirel->GetTransform().Position(), p);
}

// Top and Bottom lie half the scaled height from her centre. At double scale the height is 2 *
// base.y, so each edge is exactly base.y away.
TEST_F(MirelTest, EdgesFollowHerScaleButBaseSizeDoesNot) {
    const glm::vec2 base = mirel->BaseSize();
    const float y = mirel->GetTransform().Position().y;
    mirel->GetTransform().SetLocalScale(mirel->GetTransform().LocalScale() * 2.0f);
    EXPECT_EQ(mirel->BaseSize(), base);
    EXPECT_NEAR(mirel->Size().y, base.y * 2.0f, 1e-4f);
    EXPECT_NEAR(mirel->Top(), y + base.y, 1e-4f);
    EXPECT_NEAR(mirel->Bottom(), y - base.y, 1e-4f);
}

// The fade takes 60 frames: opacity is about half after 30, and the completion has run once it
// reaches 0.
TEST_F(MirelTest, DeathAnimationFadesHerOutThenRunsTheCompletion) {
    bool done = false;
    manager->PlayDeathAnimation([&] { done = true; });
    Step(30);
    EXPECT_FALSE(done);
    EXPECT_NEAR(mirel->Renderer->Opacity(), 0.5f, 0.05f);
    Step(30);
    EXPECT_TRUE(done);
    EXPECT_EQ(mirel->Renderer->Opacity(), 0.0f);
}

// A level can end while she still blinks from a hit: the blink changes her tint, never
// her opacity, so the fade-out is not undone by the next blink step.
TEST_F(MirelTest, LevelEndWhileBlinkingStillFadesHerOut) {
    mirel->EnableGodMode();
    Step(3);
    // Puts her one body height below the end of the level, so the next step finishes it while the
    // blink is still active.
    mirel->GetTransform().SetPosition({0.0f, -defaults->LevelLength - mirel->Size().y, 0.0f});
    Step();
    ASSERT_EQ(manager->GameState, GameState::Finished);
    Step(30);
    EXPECT_NEAR(mirel->Renderer->Opacity(), 0.5f, 0.05f);
    Step(30);
    EXPECT_EQ(mirel->Renderer->Opacity(), 0.0f);
    EXPECT_TRUE(mirel->IsBlinkPending()) << "a finished level no longer counts the invulnerability down";
    // Twelve frames cover two blink steps of six frames each.
    Step(12);
    EXPECT_EQ(mirel->Renderer->Opacity(), 0.0f) << "still faded after further blink steps";
    // Red is 1 in the tint and in white, so this holds in either phase of the blink.
    EXPECT_EQ(mirel->Renderer->GetColor().r, 1.0f);
}

} // namespace
