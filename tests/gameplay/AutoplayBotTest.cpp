/*
 * Checks the autoplay bot in a running level, from its bare decisions to the keys it holds and the
 * path the heroine then takes. Tests place items relative to the position recorded at the end of
 * SetUp, then either ask ChooseSteering for a direction or step frames and watch the outcome.
 * Steering is -1 for left, 0 for steady and 1 for right. The combo decision is also tested alone
 * through a table, since it depends on nothing but its arguments.
 */
#include <cmath>

#include <string>

#include "gameplay/CheshirIndicator.hpp"
#include "gameplay/AutoplayBot.hpp"
#include "platform/input/Input.hpp"
#include "scenes/GameEffects.hpp"
#include "scenes/GameHud.hpp"
#include "tunnel/TunnelFixture.hpp"
#include "tunnel/items/BaseRose.hpp"
#include "tunnel/items/WhiteRose.hpp"

namespace {

// A level in play in the real tunnel world with the game's HUD (the combo meter and its
// button), its own items cleared away, with the bot looking at items the test places
// through the spawner's pools.
class AutoplayBotTest : public TunnelFixture {
protected:
    // The HUD is built before the level starts, and the level's own items are cleared before the
    // bot gets its first frame, so only items placed by a test can sway it. `here` is read after
    // that step, because she may already have moved during it.
    void SetUp() override {
        TunnelFixture::SetUp();
        BuildGameEffects(*scene, *manager, cameraHolder->GetTransform());
        BuildGameHud(*scene, *manager);
        StartLevel();
        items->ClearResources();
        bot = Create("Bot")->AddComponent<AutoplayBot>();
        Step();
        here = manager->Mirel->GetTransform().Position();
    }
    // A copy of the kind placed `dx` beside her and `below` under her, as the spawner
    // places items.
    TunnelItem* Place(const char* pool, float dx, float below) {
        TunnelItem* item = TakeItem(pool);
        item->GetTransform().SetParent(&items->GetTransform(), true);
        // World y grows upwards, so `below` is subtracted. Offsets count from `here`, not from
        // where she is now: an item placed after more frames of falling ends up closer to her than
        // `below` says.
        item->Init(here.x + dx, here.y - below);
        return item;
    }
    // Whether her collider and the item's overlap now (the contact's own test).
    bool Touching(const TunnelItem& item) const {
        const glm::vec3 a = manager->Mirel->GetTransform().Position();
        const glm::vec3 b = item.GetTransform().Position();
        // Both axes must overlap, and z plays no part: 0.5 apart in x and 0.9 in y is a touch,
        // while 0.8 in x is a miss at any height.
        return std::fabs(a.x - b.x) < 0.7f && std::fabs(a.y - b.y) < 1.0f;
    }

    AutoplayBot* bot = nullptr;
    glm::vec3 here{0.0f};
};

TEST_F(AutoplayBotTest, NothingAheadKeepsHerSteady) { EXPECT_EQ(bot->ChooseSteering(), 0); }

// A rose to one side below her: she steers for it, whichever side.
class RoseSideTest : public AutoplayBotTest, public ::testing::WithParamInterface<int> {};

// At 1.3 to the side the rose is outside the 0.7 contact width, so she can't get it by falling
// straight. The parameter serves both as the side and as the expected steering.
TEST_P(RoseSideTest, SteersForARoseBelowHer) {
    Place("WhiteRoses", GetParam() * 1.3f, 3.0f);
    EXPECT_EQ(bot->ChooseSteering(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Sides, RoseSideTest, ::testing::Values(-1, 1),
                         [](const auto& info) { return info.param < 0 ? "Left" : "Right"; });

// The two roses in sight are equally far off, so only their worth separates them. The red one lies
// on the white one's side; were it counted, it would add weight to the left.
TEST_F(AutoplayBotTest, PrefersTheRicherRoseAndIgnoresOnesOutOfSight) {
    Place("WhiteRoses", -1.3f, 3.0f);   // 10 points
    Place("OrangeRoses", 1.3f, 3.0f);   // 40 points, drifting down slowly
    Place("RedRoses", -1.0f, 30.0f);    // far below: not yet in sight
    EXPECT_EQ(bot->ChooseSteering(), 1);
}

TEST_F(AutoplayBotTest, FallingOntoACardSheSteersAsideAndMissesIt) {
    TunnelItem* card = Place("DiamondsCards", 0.0f, 5.0f);
    EXPECT_NE(bot->ChooseSteering(), 0);
    // The card is straight below her, so falling without steering would hit it. Contact is checked
    // on each of the 90 frames, as a look at the last one alone would miss a card she had already
    // passed through. The final height check shows that she really got past it.
    for (int frame = 0; frame < 90; ++frame) {
        Input::BeginFrame();
        Step();
        ASSERT_FALSE(Touching(*card)) << "frame " << frame;
    }
    EXPECT_GT(card->GetTransform().Position().y, manager->Mirel->GetTransform().Position().y) << "it went by";
}

TEST_F(AutoplayBotTest, ARoseBehindACardIsNotWorthTheHit) {
    // The card hangs one unit above the rose in the same column, so falling onto the rose means
    // meeting the card first.
    Place("RedRoses", 1.3f, 3.0f);
    TunnelItem* card = Place("DiamondsCards", 1.3f, 2.0f);
    for (int frame = 0; frame < 90; ++frame) {
        Input::BeginFrame();
        Step();
        ASSERT_FALSE(Touching(*card)) << "frame " << frame;
    }
}

TEST_F(AutoplayBotTest, HoldsTheArrowTowardsItsChoiceAndLetsGoOutsidePlay) {
    Place("WhiteRoses", 1.5f, 3.0f);
    Input::BeginFrame();
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));
    // Pausing has to release the arrow as well, or the key would stay held while nobody is
    // steering.
    manager->PauseLevel();
    Input::BeginFrame();
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
}

// One row of the decision table: the offer, the multiplier, whether a life is missing and whether
// a hit is coming go in, and `take` is the expected answer.
struct ComboCase {
    const char* name;
    CheshirBonusState offer;
    int multiplier;
    bool lifeMissing;
    bool hitAhead;
    bool take;
};

class ComboChoiceTest : public ::testing::TestWithParam<ComboCase> {};

TEST_P(ComboChoiceTest, TakesTheOfferWhenItIsWorthIt) {
    const ComboCase& c = GetParam();
    EXPECT_EQ(AutoplayBot::WorthTaking(c.offer, c.multiplier, c.lifeMissing, c.hitAhead), c.take);
}

// The magnet and the blast wait for a coming hit, the shower waits for multiplier 6 (5 is
// refused), and the heart waits for a missing life. With nothing offered the answer stays false
// even when both flags are set.
INSTANTIATE_TEST_SUITE_P(
    Offers, ComboChoiceTest,
    ::testing::Values(ComboCase{"NothingOffered", CheshirBonusState::None, 1, true, true, false},
                      ComboCase{"MagnetWaits", CheshirBonusState::Magnet, 4, true, false, false},
                      ComboCase{"MagnetBeforeAHit", CheshirBonusState::Magnet, 3, false, true, true},
                      ComboCase{"ShowerWaitsForSix", CheshirBonusState::Roses, 5, false, false, false},
                      ComboCase{"ShowerAtSix", CheshirBonusState::Roses, 6, false, false, true},
                      ComboCase{"LifeWhenOneIsMissing", CheshirBonusState::Heart, 7, true, false, true},
                      ComboCase{"LifeWaitsWithAllThree", CheshirBonusState::Heart, 8, false, false, false},
                      ComboCase{"BlastKeptForTrouble", CheshirBonusState::Blast, 10, false, false, false},
                      ComboCase{"BlastBeforeAHit", CheshirBonusState::Blast, 9, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Points enough for the combo meter to offer the magnet (multiplier 4).
class AutoplayComboTest : public AutoplayBotTest {
protected:
    void SetUp() override {
        AutoplayBotTest::SetUp();
        auto* rose = Create("rose")->AddComponent<WhiteRose>();
        // Collecting 900 points at once lifts the meter from 1 to 4. The assert below is fatal, so
        // if the magnet isn't on offer the test body is not run at all.
        rose->RoseScore = 900;
        manager->NotifyRoseCollected(*rose);
        ASSERT_EQ(manager->CheshirIndicator->ActiveBonus(), CheshirBonusState::Magnet);
    }
};

TEST_F(AutoplayComboTest, KeepsTheComboWhileNothingThreatens) {
    Input::BeginFrame();
    Step(30);
    EXPECT_EQ(manager->CheshirIndicator->Multiplier(), 4);
    EXPECT_FALSE(manager->IsCheshirBonusActive(CheshirBonusState::Magnet));
}

TEST_F(AutoplayComboTest, ClicksTheComboButtonBeforeAHitItCannotAvoid) {
    // At 1.6 below, only 0.6 of falling is left before the 1.0 contact height, too little time to
    // move the 0.7 sideways that would clear the card.
    Place("DiamondsCards", 0.0f, 1.6f);
    Input::BeginFrame();
    Step();
    EXPECT_TRUE(manager->IsCheshirBonusActive(CheshirBonusState::Magnet)) << "the magnet runs";
    EXPECT_EQ(manager->CheshirIndicator->Multiplier(), 1) << "the combo was spent";
}

} // namespace
