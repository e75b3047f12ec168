/*
 * Checks how likely each kind of tunnel item is and what state a copy is in once placed. The
 * chance tests call static functions on level values filled in by hand and need no game world. The
 * others take a copy from its pool, call Init with a position and then read its name, size, mover
 * or path. Init has to come first because a pooled copy may still carry the state of its last use.
 * The magnet test also starts a level, since the item needs a heroine to fly to.
 */
#include <cmath>

#include "gameplay/LevelParams.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tunnel/items/BaseBonus.hpp"
#include "tunnel/items/BaseCard.hpp"
#include "tunnel/items/BaseRose.hpp"
#include "tunnel/items/RedRose.hpp"
#include "tunnel/movers/TunnelItemMover.hpp"
#include "tunnel/movers/TunnelItemRoundMover.hpp"
#include "TunnelFixture.hpp"

namespace {

TEST(TunnelItemChanceTest, RoseShowerTriplesTheRoseChance) {
    EXPECT_FLOAT_EQ(BaseRose::ChanceWith(0.4f, false), 0.4f);
    // 0.4 becomes 1.2 without clamping, so code using the result cannot assume a value between 0
    // and 1.
    EXPECT_FLOAT_EQ(BaseRose::ChanceWith(0.4f, true), 1.2f) << "may exceed 1";
}

TEST(TunnelItemChanceTest, CardsFollowTheLevelAndVanishInTheBlast) {
    LevelParamsValues level;
    // Each suit gets its own value, so reading another suit's field would show. Clubs keeps a
    // chance of 0.32 but is switched off, which must give 0; the other suits rely on being enabled
    // by default.
    level.HeartsCardChance = 0.3f;
    level.SpadesCardChance = 0.31f;
    level.ClubsCardChance = 0.32f;
    level.DiamondsCardChance = 0.33f;
    level.ClubsCardEnabled = false;
    const struct {
        CardType type;
        float expected;
    } cases[] = {{CardType::Hearts, 0.3f},
                 {CardType::Spades, 0.31f},
                 {CardType::Clubs, 0.0f},
                 {CardType::Diamonds, 0.33f},
                 {static_cast<CardType>(9), 0.0f}};
    for (const auto& c : cases) {
        // The blast overrides even an enabled suit, and a null level is valid input that gives 0,
        // as does a type outside the four suits.
        EXPECT_FLOAT_EQ(BaseCard::ChanceFor(c.type, &level, false), c.expected) << static_cast<int>(c.type);
        EXPECT_EQ(BaseCard::ChanceFor(c.type, &level, true), 0.0f) << "blast, " << static_cast<int>(c.type);
        EXPECT_EQ(BaseCard::ChanceFor(c.type, nullptr, false), 0.0f) << "no level";
    }
}

TEST(TunnelItemChanceTest, BonusesFollowTheLevelsEnabledFlags) {
    LevelParamsValues level;
    // Pointers to members tie each bonus to its own flag and chance, so one loop can set and check
    // them all.
    struct Case {
        BonusType type;
        bool LevelParamsValues::*enabled;
        float LevelParamsValues::*chance;
    };
    const Case cases[] = {
        {BonusType::Heart, &LevelParamsValues::HeartBonusEnabled, &LevelParamsValues::HeartBonusChance},
        {BonusType::Clock, &LevelParamsValues::ClockBonusEnabled, &LevelParamsValues::ClockBonusChance},
        {BonusType::Umbrella, &LevelParamsValues::UmbrellaBonusEnabled, &LevelParamsValues::UmbrellaBonusChance},
        {BonusType::Bubble, &LevelParamsValues::BubbleBonusEnabled, &LevelParamsValues::BubbleBonusChance},
        {BonusType::Teapot, &LevelParamsValues::TeapotBonusEnabled, &LevelParamsValues::TeapotBonusChance},
        {BonusType::Potion, &LevelParamsValues::PotionBonusEnabled, &LevelParamsValues::PotionBonusChance},
        {BonusType::Sweet, &LevelParamsValues::SweetBonusEnabled, &LevelParamsValues::SweetBonusChance},
    };
    // The value grows from 0.1 to 0.4 in steps of 0.05, so a bonus that read another's chance
    // would not match.
    float value = 0.1f;
    for (const Case& c : cases) {
        level.*c.chance = value;
        EXPECT_FLOAT_EQ(BaseBonus::ChanceFor(c.type, &level), value) << static_cast<int>(c.type);
        // The chance stays set while the flag is cleared, so the 0 that follows must come from the
        // flag.
        level.*c.enabled = false;
        EXPECT_EQ(BaseBonus::ChanceFor(c.type, &level), 0.0f) << "disabled " << static_cast<int>(c.type);
        value += 0.05f;
    }
    EXPECT_EQ(BaseBonus::ChanceFor(static_cast<BonusType>(12), &level), 0.0f);
}

using TunnelItemKindsTest = TunnelFixture;

// Init names the copy after its kind and sizes its picture from the screen width.
TEST_F(TunnelItemKindsTest, InitNamesAndSizesEveryKind) {
    // The name is not always the pool's name in the singular: copies from FallingHeartsCards are
    // called HeartsCard.
    const struct {
        const char* pool;
        const char* name;
        float widthFraction;
    } cases[] = {{"WhiteRoses", "WhiteRose", 0.12f},        {"RedRoses", "RedRose", 0.12f},
                 {"SpadesCards", "SpadesCard", 0.15f},      {"FallingHeartsCards", "HeartsCard", 0.15f},
                 {"PotionBonuses", "PotionBonus", 0.187f},  {"SweetBonuses", "SweetBonus", 0.132f},
                 {"UmbrellaBonuses", "UmbrellaBonus", 0.18f}, {"ClockBonuses", "ClockBonus", 0.165f}};
    for (const auto& c : cases) {
        TunnelItem* item = TakeItem(c.pool);
        ASSERT_NE(item, nullptr) << c.pool;
        item->Init(1.0f, -3.0f);
        EXPECT_EQ(item->GetGameObject().Name(), c.name);
        EXPECT_EQ(item->GetTransform().Position(), glm::vec3(1.0f, -3.0f, 0.0f));
        // Size is read through the rose, card or bonus type. An item of none of these leaves 0
        // here and fails the check below. For a rose the expected width is 5.625 * 0.12 = 0.675.
        float width = 0.0f;
        if (auto* rose = dynamic_cast<BaseRose*>(item)) width = rose->Size().x;
        if (auto* card = dynamic_cast<BaseCard*>(item)) width = card->Size().x;
        if (auto* bonus = dynamic_cast<BaseBonus*>(item)) width = bonus->Size().x;
        EXPECT_NEAR(width, W * c.widthFraction, 1e-4f) << c.name;
    }
}

TEST_F(TunnelItemKindsTest, InitClearsTheMagnetAndWakesTheMover) {
    TunnelItem* item = TakeItem("GreenRoses");
    item->Init(0.0f, -3.0f);
    TunnelItemMover* mover = item->Mover();
    ASSERT_NE(mover, nullptr);
    EXPECT_TRUE(mover->Enabled());
    item->StartMagnetizing();
    EXPECT_TRUE(item->IsMagnetizing());
    EXPECT_FALSE(mover->Enabled()) << "the magnet stops the item's own motion";
    // Waking the mover by hand serves as a probe: if the second call did its work again, the mover
    // would be switched off once more.
    mover->SetEnabled(true);
    item->StartMagnetizing();
    EXPECT_TRUE(mover->Enabled()) << "a second StartMagnetizing changes nothing";
    // The copy goes back with the magnet on and the mover off, the state that Init must undo on
    // its next use.
    mover->SetEnabled(false);
    pools->ReturnObjectToPool(&item->GetGameObject());
    TunnelItem* again = TakeItem("GreenRoses");
    // Getting the same copy is essential, as a different one would not carry the old state to be
    // cleared.
    ASSERT_EQ(again, item) << "the pool hands the same copy back";
    again->Init(0.5f, -2.0f);
    EXPECT_FALSE(again->IsMagnetizing());
    EXPECT_TRUE(again->Mover()->Enabled());
}

TEST_F(TunnelItemKindsTest, RedRoseCirclesAroundItsPlace) {
    auto* rose = dynamic_cast<RedRose*>(TakeItem("RedRoses"));
    ASSERT_NE(rose, nullptr);
    ASSERT_NE(rose->TunnelItemRoundMover, nullptr);
    rose->Init(-1.0f, -6.0f);
    EXPECT_EQ(rose->TunnelItemRoundMover->Center(), glm::vec3(-1.0f, -6.0f, 0.0f));
    // A quarter of the screen width, 1.40625 units.
    EXPECT_FLOAT_EQ(rose->TunnelItemRoundMover->Radius(), W * 0.25f);
    EXPECT_EQ(rose->TunnelItemRoundMover->CurrentAngle(), 0.0f);
    Step();
    const glm::vec3 p = rose->GetTransform().Position();
    EXPECT_NEAR(glm::distance(p, glm::vec3(-1.0f, -6.0f, 0.0f)), W * 0.25f, 1e-4f);
    // Init leaves the rose at the centre, and its first update puts it on the circle near angle 0.
    // The bound of 0.24 W against a radius of 0.25 W allows a turn of about 16 degrees either way.
    EXPECT_GT(p.x, -1.0f + W * 0.24f) << "the first moving frame lands about one radius to the right";
}

// The magnet flies the item to the heroine at 8 units a second, pause or not, and lands
// on her without overshooting.
TEST_F(TunnelItemKindsTest, MagnetisedItemFliesToTheHeroine) {
    StartLevel();
    manager->PauseLevel();
    const glm::vec3 heroine = manager->Mirel->GetTransform().Position();
    TunnelItem* item = TakeItem("PotionBonuses");
    // Straight below her at 3 units, so the remaining distance is easy to work out.
    item->Init(heroine.x, heroine.y - 3.0f);
    item->StartMagnetizing();
    Step();
    // One frame covers 8 / 60, about 0.133 units, leaving 2.867. After ten more frames 1.533 is
    // left, checked with a wider tolerance because rounding adds up.
    EXPECT_NEAR(glm::distance(item->GetTransform().Position(), heroine), 3.0f - 8.0f / 60.0f, 1e-4f);
    Step(10);
    EXPECT_NEAR(glm::distance(item->GetTransform().Position(), heroine), 3.0f - 11 * 8.0f / 60.0f, 1e-3f);
    // 0.05 is less than one frame's 0.133, so the step must be cut short to end exactly on her
    // position.
    item->GetTransform().SetPosition(heroine + glm::vec3(0.05f, 0.0f, 0.0f));
    Step();
    EXPECT_EQ(item->GetTransform().Position(), heroine) << "the last step lands on her";
}

}  // namespace
