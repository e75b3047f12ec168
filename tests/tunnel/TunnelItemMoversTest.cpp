#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <tuple>

#include "platform/core/Random.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tunnel/movers/CardHorizontalMover.hpp"
#include "tunnel/movers/CardRotator.hpp"
#include "tunnel/movers/TunnelItemHorizontalMover.hpp"
#include "tunnel/movers/TunnelItemRoundMover.hpp"
#include "tunnel/movers/TunnelItemVerticalMover.hpp"
#include "TunnelFixture.hpp"

namespace {

bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

// Area of the picture's quad as drawn (projected onto the screen plane), per unit of its
// own area: 1 facing the viewer at scale 1, 0 edge-on.
float ProjectedArea(const Transform& picture) {
    const glm::mat4& m = picture.LocalToWorld();
    const glm::vec2 x(m[0].x, m[0].y);
    const glm::vec2 y(m[1].x, m[1].y);
    return std::abs(x.x * y.y - x.y * y.x);
}

class TunnelItemMoversTest : public TunnelFixture {
protected:
    void SetUp() override {
        TunnelFixture::SetUp();
        Step();  // every scene component has started; only the items' movers draw from now on
        wall = pools->GetObjectFromPool("TunnelWall0", glm::vec3(-40.0f, 0.0f, 0.0f), glm::quat(1, 0, 0, 0))
                   ->GetComponent<Collider2D>();
        GameObject* other = Create("Not a wall");
        notWall = other->AddComponent<Collider2D>();
        other->GetTransform().SetPosition({40.0f, 0.0f, 0.0f});
    }
    // A placed copy of a kind whose mover has started (drawn its side).
    TunnelItem* Placed(const char* pool, glm::vec2 at = {0.0f, -3.0f}) {
        TunnelItem* item = TakeItem(pool);
        item->Init(at.x, at.y);
        return item;
    }
    glm::vec3 Pos(const TunnelItem* item) const { return item->GetTransform().Position(); }
    // The test wall far off on one side (-1 left, +1 right), out of reach of contacts.
    void PlaceWall(int side) { wall->GetTransform().SetPosition({side * 40.0f, 0.0f, 0.0f}); }

    Collider2D* wall = nullptr;
    Collider2D* notWall = nullptr;
};

TEST_F(TunnelItemMoversTest, HorizontalMoverTurnsAtTheWallAhead) {
    TunnelItem* item = Placed("GreenRoses");
    auto* mover = item->GetComponent<TunnelItemHorizontalMover>();
    Step();
    const int side = mover->Direction();
    ASSERT_TRUE(side == 1 || side == -1);
    const float x0 = Pos(item).x;
    Step();
    EXPECT_NEAR(Pos(item).x - x0, mover->Speed * side / 60.0f, 1e-5f);
    PlaceWall(-side);
    mover->OnTriggerEnter2D(*wall);
    EXPECT_EQ(mover->Direction(), side) << "a wall behind it does not turn it";
    mover->OnTriggerEnter2D(*notWall);
    EXPECT_EQ(mover->Direction(), side) << "only objects tagged TunnelWall turn it";
    PlaceWall(side);
    mover->OnTriggerEnter2D(*wall);
    EXPECT_EQ(mover->Direction(), -side);
    const float x1 = Pos(item).x;
    Step();
    EXPECT_NEAR(Pos(item).x - x1, -mover->Speed * side / 60.0f, 1e-5f) << "moves the other way from the next frame";
    mover->OnTriggerEnter2D(*wall);
    EXPECT_EQ(mover->Direction(), -side) << "a second piece of the same wall, now behind it, changes nothing";
}

// The real contact: a rose drifting sideways meets a wall piece and turns back.
TEST_F(TunnelItemMoversTest, TouchingAWallPieceTurnsTheItemAround) {
    TunnelItem* item = Placed("PurpleRoses", {0.0f, -3.0f});
    auto* mover = item->GetComponent<TunnelItemHorizontalMover>();
    Step();
    const int side = mover->Direction();
    // A wall piece just ahead of the rose, in the direction it travels.
    wall->GetTransform().SetPosition({side * 2.4f, -3.0f, 0.0f});
    ASSERT_TRUE(StepUntil([&] { return mover->Direction() != side; }, 120)) << "the wall contact turned it";
    const float x = Pos(item).x;
    Step(5);
    EXPECT_EQ(Pos(item).x < x, side == 1) << "and it travels away from the wall";
}

// Where two pieces meet, a rose touches both in the same frame; it must turn once, not
// twice (which would send it on into the rock and out of the tunnel).
TEST_F(TunnelItemMoversTest, ARoseAtAJointOfTwoPiecesTurnsOnce) {
    TunnelItem* item = Placed("PurpleRoses", {0.0f, -3.0f});
    auto* mover = item->GetComponent<TunnelItemHorizontalMover>();
    Step();
    const int side = mover->Direction();
    Collider2D* other = pools->GetObjectFromPool("TunnelWall1", glm::vec3(0.0f), glm::quat(1, 0, 0, 0))
                            ->GetComponent<Collider2D>();
    // Both pieces' inner edges meet at 1.1 from their centres on the joint y = -3.
    wall->GetTransform().SetPosition({side * 3.5f, -3.0f + 2.0f, 0.0f});
    other->GetTransform().SetPosition({side * 3.5f, -3.0f - 1.6f, 0.0f});
    other->GetTransform().SetLocalScale({static_cast<float>(-side), 1.0f, 1.0f});
    wall->GetTransform().SetLocalScale({static_cast<float>(-side), 1.0f, 1.0f});
    ASSERT_TRUE(StepUntil([&] { return mover->Direction() != side; }, 240));
    Step(120);
    EXPECT_LT(std::abs(Pos(item).x), 2.4f) << "still inside the tunnel";
}

// A rose placed overlapping a wall while already moving away from it keeps going away.
TEST_F(TunnelItemMoversTest, AnItemPlacedInAWallLeavesIt) {
    TunnelItem* item = Placed("PurpleRoses", {0.0f, -3.0f});
    auto* mover = item->GetComponent<TunnelItemHorizontalMover>();
    Step();
    const int side = mover->Direction();
    // The wall behind the rose, overlapping it.
    wall->GetTransform().SetPosition({-side * 1.3f, -3.0f, 0.0f});
    wall->GetTransform().SetLocalScale({static_cast<float>(side), 1.0f, 1.0f});
    Step(60);
    EXPECT_EQ(mover->Direction(), side);
    EXPECT_EQ(Pos(item).x * side > 0.0f, true) << "it moved out, away from the wall";
}

// A copy straight from its pool, never used before, placed overlapping a wall: the
// wall's contact arrives in the first contact phase after placement, before the item
// has ever been updated. Whichever side it was going to travel, it must end up inside.
class FreshCopyInAWallTest : public TunnelItemMoversTest,
                             public ::testing::WithParamInterface<std::tuple<const char*, int>> {};

TEST_P(FreshCopyInAWallTest, LeavesTheWallInsteadOfEnteringTheRock) {
    const auto [pool, wallSide] = GetParam();
    // A wall piece whose inner edge reaches 0.2 past the item's centre.
    wall->GetTransform().SetPosition({wallSide * 1.3f, -3.0f, 0.0f});
    wall->GetTransform().SetLocalScale({static_cast<float>(-wallSide), 1.0f, 1.0f});
    TunnelItem* item = TakeItem(pool);
    item->Init(0.0f, -3.0f);
    Step(180);
    EXPECT_LT(Pos(item).x * wallSide, 0.0f) << "away from the wall, on the tunnel's side";
}

INSTANTIATE_TEST_SUITE_P(Movers, FreshCopyInAWallTest,
                         ::testing::Combine(::testing::Values("PurpleRoses", "GreenRoses", "SpadesCards", "ClubsCards"),
                                            ::testing::Values(-1, 1)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) < 0 ? "LeftWall" : "RightWall");
                         });

// A card given back in the middle of a tumble keeps it; placed again overlapping the
// wall it would travel towards after the tumble, it tumbles back and leaves that wall.
TEST_F(TunnelItemMoversTest, AReusedCardStillTumblingTurnsAwayFromTheWallItIsPlacedIn) {
    TunnelItem* card = Placed("SpadesCards");
    auto* mover = card->GetComponent<CardHorizontalMover>();
    const int side = mover->Direction();
    PlaceWall(side);
    mover->OnTriggerEnter2D(*wall);
    Step(10);
    ASSERT_TRUE(mover->IsRotating());
    pools->ReturnObjectToPool(&card->GetGameObject());
    // After its tumble it would travel towards -side: the wall there overlaps it now.
    wall->GetTransform().SetPosition({-side * 1.3f, -3.0f, 0.0f});
    wall->GetTransform().SetLocalScale({static_cast<float>(side), 1.0f, 1.0f});
    TunnelItem* again = Placed("SpadesCards");
    ASSERT_EQ(again, card) << "the pool hands the same copy out again";
    Step(180);
    EXPECT_FALSE(mover->IsRotating());
    EXPECT_EQ(mover->Direction(), side);
    EXPECT_GT(Pos(card).x * side, 0.0f) << "it left the wall for the tunnel";
}

TEST_F(TunnelItemMoversTest, VerticalMoverDriftsAtItsSpeed) {
    TunnelItem* item = Placed("OrangeRoses");
    auto* mover = item->GetComponent<TunnelItemVerticalMover>();
    ASSERT_EQ(mover->Direction, -1);
    const float y0 = Pos(item).y;
    Step(60);
    EXPECT_NEAR(Pos(item).y - y0, -mover->Speed, 1e-4f);
    mover->OnTriggerEnter2D(*wall);
    Step(60);
    EXPECT_NEAR(Pos(item).y - y0, -2 * mover->Speed, 1e-4f) << "walls do not stop it";
}

TEST_F(TunnelItemMoversTest, RoundMoverMakesAQuarterTurnInOneSecond) {
    TunnelItem* item = TakeItem("RedRoses");
    auto* mover = item->GetComponent<TunnelItemRoundMover>();
    // Init draws the sense; a seed whose first draw is at least 0.5 gives counter-clockwise.
    std::uint32_t seed = 1;
    do {
        Random::Seed(seed++);
        item->Init(-1.0f, -6.0f);
    } while (mover->Direction() != 1);
    mover->Speed = std::numbers::pi_v<float> / 2;
    const glm::vec3 centre = mover->Center();
    const float r = mover->Radius();
    Step(60);
    EXPECT_NEAR(Pos(item).x, centre.x, 1e-4f);
    EXPECT_NEAR(Pos(item).y, centre.y + r, 1e-4f) << "counter-clockwise from the right";
    PlaceWall(1);
    mover->OnTriggerEnter2D(*wall);
    EXPECT_EQ(mover->Direction(), 1) << "at the top of the circle it moves left, away from a wall on the right";
    PlaceWall(-1);
    mover->OnTriggerEnter2D(*wall);
    Step(60);
    EXPECT_NEAR(Pos(item).x, centre.x + r, 1e-4f) << "a wall sends it back the way it came";
    EXPECT_NEAR(Pos(item).y, centre.y, 1e-4f);
}

TEST_F(TunnelItemMoversTest, PauseStopsEveryMoverButTheSpinner) {
    const char* pools[] = {"GreenRoses", "BlueRoses", "RedRoses", "SpadesCards", "DiamondsCards"};
    std::vector<TunnelItem*> placed;
    for (const char* pool : pools) placed.push_back(Placed(pool));
    Step(2);
    std::vector<glm::vec3> before;
    for (TunnelItem* item : placed) before.push_back(Pos(item));
    auto* spinner = placed.back()->GetGameObject().GetComponentInChildren<CardRotator>();
    ASSERT_NE(spinner, nullptr);
    const float angle = spinner->CurrentAngle();
    manager->PauseLevel();
    Step(30);
    for (std::size_t i = 0; i < placed.size(); ++i) EXPECT_EQ(Pos(placed[i]), before[i]) << pools[i];
    EXPECT_NE(spinner->CurrentAngle(), angle) << "the spinner does not look at the pause";
    manager->ResumeLevel();
    Step();
    for (std::size_t i = 0; i < placed.size(); ++i) EXPECT_NE(Pos(placed[i]), before[i]) << pools[i];
}

// The tumble: a card that touches a wall stops, turns over in 180 / RotationSpeed
// seconds (edge-on and changing sides halfway), and ends in the rest pose of the other
// direction, in which it then travels. Several copies cover both starting sides.
TEST_F(TunnelItemMoversTest, CardTumbleEndsInThePoseOfTheNewDirection) {
    std::set<int> sidesSeen;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        TunnelItem* card = Placed("SpadesCards");
        auto* mover = card->GetComponent<CardHorizontalMover>();
        Random::Seed(seed);
        Step();
        const int side = mover->Direction();
        sidesSeen.insert(side);
        const auto expectRest = [&](int direction, const char* when) {
            const bool right = direction == 1;
            EXPECT_TRUE(SameRotation(mover->VisualContainer->LocalRotation(),
                                     Transform::FromEuler({0, 0, right ? 180.0f : 0.0f})))
                << when;
            EXPECT_TRUE(SameRotation(mover->Visual->LocalRotation(), Transform::FromEuler({right ? 180.0f : 0.0f, 0, 90})))
                << when;
            EXPECT_EQ(mover->VisualRenderer->GetSprite(), right ? mover->Back : mover->Face) << when;
            EXPECT_NEAR(ProjectedArea(mover->VisualRenderer->GetTransform()), 1.0f * std::pow(card->GetTransform().LocalScale().x, 2.0f),
                        1e-4f)
                << when << ": facing the viewer";
            const glm::mat4& m = mover->VisualRenderer->GetTransform().LocalToWorld();
            EXPECT_NEAR(m[1].y, card->GetTransform().LocalScale().x, 1e-4f) << when << ": upright, not on its side";
        };
        expectRest(side, "at the start");

        PlaceWall(-side);
        mover->OnTriggerEnter2D(*wall);
        ASSERT_FALSE(mover->IsRotating()) << "a wall behind the card does not make it tumble";
        PlaceWall(side);
        mover->OnTriggerEnter2D(*wall);
        ASSERT_TRUE(mover->IsRotating());
        const float x = Pos(card).x;
        const int frames = static_cast<int>(std::lround(180.0f / mover->RotationSpeed * 60.0f));
        const Sprite* before = mover->VisualRenderer->GetSprite();
        for (int f = 1; f < frames; ++f) {
            Step();
            EXPECT_EQ(Pos(card).x, x) << "no travel while tumbling";
            const bool pastHalf = f * 2 > frames;
            if (f * 2 < frames - 1) {
                EXPECT_EQ(mover->VisualRenderer->GetSprite(), before) << "frame " << f;
            }
            if (pastHalf) {
                EXPECT_NE(mover->VisualRenderer->GetSprite(), before) << "frame " << f;
            }
            if (f * 2 == frames) {
                EXPECT_LT(ProjectedArea(mover->VisualRenderer->GetTransform()), 1e-3f) << "edge-on halfway";
            }
        }
        EXPECT_TRUE(mover->IsRotating());
        Step();
        EXPECT_FALSE(mover->IsRotating()) << "done after " << frames << " frames";
        EXPECT_EQ(mover->Direction(), -side);
        expectRest(-side, "after the tumble");
        Step();
        EXPECT_EQ(Pos(card).x < x, side == 1) << "travels away from the wall";
    }
    EXPECT_EQ(sidesSeen.size(), 2u) << "both starting sides were exercised";
}

TEST_F(TunnelItemMoversTest, SpinnerShowsFaceThenBackEveryHalfTurn) {
    TunnelItem* card = Placed("FallingHeartsCards");
    auto* spinner = card->GetGameObject().GetComponentInChildren<CardRotator>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->Faced());
    EXPECT_EQ(spinner->CurrentAngle(), 90.0f);
    auto* renderer = spinner->Renderer;
    EXPECT_EQ(renderer->GetSprite(), spinner->Face);
    // Speed 270 degrees a second: edge-on after 1/3 s (20 frames), then every 2/3 s.
    spinner->Speed = 270.0f;
    Step(19);
    EXPECT_EQ(renderer->GetSprite(), spinner->Face);
    Step();
    EXPECT_EQ(renderer->GetSprite(), spinner->Back);
    EXPECT_LT(ProjectedArea(renderer->GetTransform()), 1e-3f) << "the change happens edge-on";
    Step(39);
    EXPECT_EQ(renderer->GetSprite(), spinner->Back);
    Step();
    EXPECT_EQ(renderer->GetSprite(), spinner->Face);
}

}  // namespace
