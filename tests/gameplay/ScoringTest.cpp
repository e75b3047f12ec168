/*
 * Plays the scoring and damage rules of a level by handing roses, cards and bonuses straight to
 * the game manager, without moving the heroine into them. Each test then reads what the manager
 * changed: score, lives, multiplier, sounds, flash, shakes and pad rumble. These depend on each
 * other, since the multiplier scales later points, the score's multiples of 300 raise the
 * multiplier and a hit resets it, so the order of calls within a test matters. Time passes only
 * through Step, at 60 frames a second, and waits are often one frame longer than the time they
 * test. Most tests call StartLevel first, as cards do nothing before play begins.
 */
#include <string>

#include "foundation/ObjectsPool.hpp"
#include "foundation/PlayerData.hpp"
#include "hud/FinishLine.hpp"
#include "hud/PopupScoreEffect.hpp"
#include "hud/ResumeCountdown.hpp"
#include "platform/core/Assets.hpp"
#include "platform/input/VirtualGamepad.hpp"
#include "platform/services/Localization.hpp"
#include "platform/ui/RectTransform.hpp"
#include "RulesFixture.hpp"

namespace {

using ScoringTest = RulesFixture;

// The floating score labels in the score holder right now, by text.
std::vector<std::string> PopupTexts(const GameManager& manager) {
    std::vector<std::string> texts;
    for (Transform* child : manager.ScoreHolder->GetTransform().Children()) {
        auto* popup = child->GetGameObject().GetComponent<PopupScoreEffect>();
        // Children without the popup component and labels that are switched off are passed over,
        // so a label no longer on show is not counted.
        if (popup && child->GetGameObject().ActiveSelf()) texts.push_back(popup->ScoreText->GetText());
    }
    return texts;
}

struct PointsCase {
    int roseScore;
    int multiplier;
    int expected;
};

class RosePointsTest : public RulesFixture, public ::testing::WithParamInterface<PointsCase> {};

TEST_P(RosePointsTest, PointsAreTheRoseScoreTimesTheMultiplier) {
    const PointsCase c = GetParam();
    StartLevel();
    // The multiplier starts at 1, so the steps to add are one fewer than the multiplier wanted: 3
    // takes two steps. For 1 this adds zero steps, which must change nothing.
    manager->CheshirIndicator->IncreaseState(c.multiplier - 1);
    ASSERT_EQ(Multiplier(), c.multiplier);
    Collect(c.roseScore);
    EXPECT_EQ(manager->Score, c.expected);
    // Compares the whole list, so exactly one label may be showing. The row with a rose worth 0
    // expects a label too, reading "+0".
    EXPECT_EQ(PopupTexts(*manager), std::vector<std::string>{"+" + std::to_string(c.expected)});
    EXPECT_EQ(LastSound(), Clip(SoundType::RoseCollect));
}

INSTANTIATE_TEST_SUITE_P(Table, RosePointsTest,
                         ::testing::Values(PointsCase{10, 1, 10}, PointsCase{10, 3, 30}, PointsCase{60, 10, 600},
                                           PointsCase{0, 5, 0}),
                         [](const auto& info) {
                             // Gives names such as Rose10AtX3. GoogleTest needs them unique within
                             // the suite and made of letters, digits and underscores.
                             return "Rose" + std::to_string(info.param.roseScore) + "AtX" +
                                    std::to_string(info.param.multiplier);
                         });

TEST_F(ScoringTest, RosesScoreInEveryStateButCardsAndBonusesOnlyInPlay) {
    // The callback would start play once the preparation is over. No frame is stepped, so both
    // notices below arrive before that.
    manager->PrepareGame([this] { manager->StartGame(); });
    Collect(20);
    EXPECT_EQ(manager->Score, 20) << "a rose met during the start animation still counts";
    HitByCard();
    EXPECT_EQ(lives->LivesCount(), 3) << "no hit before play begins";
}

TEST_F(ScoringTest, ScoreLabelEasesToTheScoreAndSettlesOnIt) {
    // Loaded before the level starts, because the checks below compare the label with its English
    // text.
    Localization::Load(Assets::Path("locale"), "en", {});
    StartLevel();
    EXPECT_EQ(manager->ScoreText->GetText(), "Score: 0");
    Collect(200);
    Step();
    const float first = manager->DisplayedScore();
    EXPECT_NEAR(first, 10.0f, 1e-3f) << "5 % of the gap in the first frame";
    // The label must still be on its way after 31 frames. At 5 % of the remaining gap per frame it
    // would stand near 159.
    Step(30);
    EXPECT_GT(manager->DisplayedScore(), first);
    EXPECT_LT(manager->DisplayedScore(), 200.0f);
    Step(120);
    // Easing alone would still be about 0.09 short after 151 frames, so this exact comparison
    // holds only if the last small gap is closed in one go.
    EXPECT_EQ(manager->DisplayedScore(), 200.0f);
    EXPECT_EQ(manager->ScoreText->GetText(), "Score: 200") << "the label lands on the exact score";
}

TEST_F(ScoringTest, CollectionEffectAndPopupGoBackToTheirPools) {
    StartLevel();
    const Pool* effects = manager->EffectsPool->FindPool("WhiteRoseCollectionEffects");
    const Pool* popups = manager->EffectsPool->FindPool("PopupScoreEffects");
    ASSERT_NE(effects, nullptr);
    ASSERT_NE(popups, nullptr);
    // Idle counts are compared with those from before the collection, so the test does not depend
    // on the size of the pools.
    const int effectsIdle = effects->IdleCount();
    const int popupsIdle = popups->IdleCount();
    BaseRose& rose = Rose(10);
    rose.GetTransform().SetPosition({1.0f, -2.0f, 0.0f});
    manager->NotifyRoseCollected(rose);
    EXPECT_EQ(effects->IdleCount(), effectsIdle - 1);
    EXPECT_EQ(popups->IdleCount(), popupsIdle - 1);
    Step(61);
    EXPECT_EQ(popups->IdleCount(), popupsIdle) << "the label goes back after a second";
    EXPECT_EQ(effects->IdleCount(), effectsIdle - 1) << "the effect stays two seconds";
    // Makes 121 frames since the collection, just past the effect's two seconds.
    Step(60);
    EXPECT_EQ(effects->IdleCount(), effectsIdle);
}

TEST_F(ScoringTest, ACardCostsALifeTheComboAndStartsInvulnerability) {
    StartLevel();
    // Lifts the multiplier to 5, so that its fall to 1 can be seen.
    manager->CheshirIndicator->IncreaseState(4);
    HitByCard();
    EXPECT_EQ(lives->LivesCount(), 2);
    EXPECT_EQ(Multiplier(), 1) << "the hit spends the combo";
    EXPECT_EQ(Offer(), CheshirBonusState::None);
    EXPECT_FALSE(manager->CheshirBonusButton->ActiveSelf());
    EXPECT_TRUE(manager->Mirel->IsGodMode());
    EXPECT_TRUE(Flashing());
    EXPECT_EQ(Shakes(), 1u);
    EXPECT_EQ(manager->Stats().LivesLost(), 1);

    HitByCard();
    EXPECT_EQ(lives->LivesCount(), 2) << "invulnerable: a second card does nothing";
    // One frame more than two seconds, so the invulnerability from the first hit has run out. The
    // card in between must not have renewed it.
    Step(121);
    HitByCard();
    EXPECT_EQ(lives->LivesCount(), 1) << "two seconds later she can be hit again";
}

TEST_F(ScoringTest, TheBubbleBreaksInsteadOfALife) {
    StartLevel();
    manager->CheshirIndicator->IncreaseState(2);
    // Twelve seconds is far longer than the test runs, so only the card can end this bubble.
    manager->NotifyBonusCollected(Bubble(12.0f));
    ASSERT_TRUE(manager->Mirel->IsBubbleActive());
    HitByCard();
    EXPECT_FALSE(manager->Mirel->IsBubbleActive());
    EXPECT_EQ(manager->Mirel->ActiveBonuses().count(BonusType::Bubble), 0u) << "its timer stops";
    EXPECT_EQ(LastSound(), Clip(SoundType::BubbleBreak));
    EXPECT_EQ(lives->LivesCount(), 3);
    EXPECT_EQ(Multiplier(), 3) << "the combo survives";
    EXPECT_FALSE(manager->Mirel->IsGodMode()) << "no invulnerability";
    EXPECT_FALSE(Flashing());
    EXPECT_EQ(Shakes(), 1u) << "a smaller shake";
    // No frame passes between the two cards. This one can cost a life only because the breaking
    // bubble gave no invulnerability.
    HitByCard();
    EXPECT_EQ(lives->LivesCount(), 2) << "the next card costs a life";
    EXPECT_EQ(LastSound(), Clip(SoundType::CardHit));
}

TEST_F(ScoringTest, ABubbleCaughtUnderABubbleGivesPointsAndDoesNotExtendIt) {
    StartLevel();
    manager->NotifyBonusCollected(Bubble(2.0f));
    // Halfway through the first bubble's two seconds. The 61 frames further down bring the total
    // to 121, when it must be over. Had the second bubble replaced its time, it would run for
    // twelve more seconds.
    Step(60);
    manager->CheshirIndicator->IncreaseState(1);
    manager->NotifyBonusCollected(Bubble(12.0f));
    EXPECT_EQ(manager->Score, 2000) << "multiplier 2 x 1000";
    EXPECT_EQ(LastSound(), Clip(SoundType::RoseCollect));
    Step(61);
    EXPECT_FALSE(manager->Mirel->IsBubbleActive()) << "the first bubble ends on its own time";
}

TEST_F(ScoringTest, AHeartGivesALifeOrPointsWhenAllLivesAreThere) {
    StartLevel();
    Step(121);
    HitByCard();
    // She has two of her three lives here, so this heart restores one and gives no points. The
    // next one finds all three there and gives 1000 at multiplier 1. The statistics count both.
    manager->NotifyBonusCollected(*MakeItem<HeartBonus>());
    EXPECT_EQ(lives->LivesCount(), 3);
    EXPECT_EQ(manager->Score, 0);
    manager->NotifyBonusCollected(*MakeItem<HeartBonus>());
    EXPECT_EQ(manager->Score, 1000);
    EXPECT_EQ(manager->Stats().Bonuses(BonusType::Heart), 2);
}

TEST_F(ScoringTest, TheLastLifeLeadsToTheContinueOfferThenToAFailedLevel) {
    int failures = 0;
    manager->OnLevelFailed.Subscribe([&] { ++failures; });
    StartLevel();
    // Each wait outlasts the invulnerability of the hit before it, so three cards take three
    // lives. The third opens the offer and pauses the level.
    for (int i = 0; i < 3; ++i) {
        HitByCard();
        Step(121);
    }
    EXPECT_EQ(lives->LivesCount(), 0);
    EXPECT_EQ(continueOffer.shown, 1);
    EXPECT_EQ(manager->GameState, GameState::Paused);
    continueOffer.Answer(true);
    EXPECT_EQ(lives->LivesCount(), 1);
    // Sixty frames for each number of the countdown, after which play goes on by itself.
    Step(ResumeCountdown::From * 60);
    EXPECT_EQ(manager->GameState, GameState::Playing);
    // Waits out the invulnerability that the continue gives, otherwise the next card would do
    // nothing. With the single offer used up, that card ends the level.
    Step(121);
    HitByCard();
    EXPECT_EQ(continueOffer.shown, 1) << "once per level";
    EXPECT_EQ(manager->GameState, GameState::Finished);
    EXPECT_EQ(failures, 1);
}

// After a continue the paused level counts 3, 2, 1, a second each, then goes on with
// her invulnerable: a card waiting where she stands cannot take the life just given.
TEST_F(ScoringTest, AContinueCountsThreeTwoOneThenPlaysOnInvulnerable) {
    StartLevel();
    while (lives->IsAlive()) lives->LoseLive();
    // The lives were taken directly and not by cards, so the invulnerability checked at the end
    // can come only from the continue. The manager therefore has to be told by hand that the last
    // one is gone.
    manager->OnLastLifeLost();
    continueOffer.Answer(true);
    const ResumeCountdown& count = *manager->ResumeCountdown;
    // Each number is read at the start of its second, before the 60 frames that end it. After the
    // last one the count is hidden and the level is playing, with no further frame needed.
    for (int number = ResumeCountdown::From; number > 0; --number) {
        EXPECT_EQ(count.Number(), number);
        EXPECT_TRUE(count.GetGameObject().ActiveSelf());
        EXPECT_EQ(manager->GameState, GameState::Paused) << "nothing moves during the count";
        Step(60);
    }
    EXPECT_FALSE(count.GetGameObject().ActiveSelf());
    EXPECT_EQ(manager->GameState, GameState::Playing);
    EXPECT_TRUE(manager->Mirel->IsGodMode());
    HitByCard();
    EXPECT_EQ(lives->LivesCount(), 1) << "the continue's invulnerability takes the hit";
}

TEST_F(ScoringTest, TheFinishMarkerStandsOverTheLevelsEnd) {
    // Set before the level starts, which is when the marker is placed. The level runs downwards,
    // so a length of 200 puts its end at y -200.
    defaults->LevelLength = 200.0f;
    StartLevel();
    EXPECT_EQ(manager->FinishLine->WorldPosition(), glm::vec3(0.0f, -200.0f, 0.0f));
}

struct StepCase {
    int before;
    int gain;
    int expectedMultiplier;
};

class MultiplierStepTest : public RulesFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MultiplierStepTest, EachNewMultipleOf300RaisesTheMultiplierOnce) {
    const StepCase c = GetParam();
    StartLevel();
    if (c.before > 0) Collect(c.before);
    const int multiplierBefore = Multiplier();
    // Integer division: 290 points leave the multiplier at 1, 590 make it 2. The first rose is
    // collected at multiplier 1, so the score equals its value.
    ASSERT_EQ(multiplierBefore, 1 + c.before / 300);
    // The manager multiplies the rose again, so it is divided here for the score to grow by
    // exactly the gain. From 590 with a gain of 20 the multiplier is 2, the rose is worth 10, the
    // score reaches 610 and passing 600 raises the multiplier to 3. A gain must therefore be
    // divisible by that multiplier.
    Collect(c.gain / multiplierBefore);
    EXPECT_EQ(Multiplier(), c.expectedMultiplier);
}

// The rows sit on both sides of a multiple: 299 stays at 1 and 300 gives 2. One rose of 600 passes
// two multiples and counts both. 3000 would lead to 11 and 9000 to 31, but the multiplier stops at
// 10.
INSTANTIATE_TEST_SUITE_P(Table, MultiplierStepTest,
                         ::testing::Values(StepCase{0, 299, 1}, StepCase{0, 300, 2}, StepCase{290, 10, 2},
                                           StepCase{590, 20, 3}, StepCase{0, 600, 3}, StepCase{0, 3000, 10},
                                           StepCase{0, 9000, 10}),
                         [](const auto& info) {
                             return "From" + std::to_string(info.param.before) + "Gain" +
                                    std::to_string(info.param.gain);
                         });

TEST_F(ScoringTest, AfterAResetTheMultiplierRisesOnlyAtNewMultiples) {
    StartLevel();
    Collect(590);
    ASSERT_EQ(Multiplier(), 2);
    Step(121);
    HitByCard();
    ASSERT_EQ(Multiplier(), 1);
    Collect(9);
    EXPECT_EQ(Multiplier(), 1) << "599: 600 not reached";
    Collect(1);
    // The hit took the multiplier back to 1 and left the score alone. Reaching 600 adds one step
    // to that 1; working it out anew from the score would give 3.
    EXPECT_EQ(Multiplier(), 2) << "600 was never crossed before";
}

// The stored fields are the player's saved settings and flags are the switches for this run. The
// last two fields say whether a hit should then flash and shake.
struct ComfortCase {
    const char* name;
    bool storedFlash;
    bool storedShake;
    bool storedReduced;
    ComfortRunFlags flags;
    bool flash;
    bool shake;
};

class ComfortSwitchTest : public RulesFixture, public ::testing::WithParamInterface<ComfortCase> {};

TEST_P(ComfortSwitchTest, AHitFlashesAndShakesOnlyAsTheSwitchesAllow) {
    const ComfortCase c = GetParam();
    PlayerData::SetScreenFlashEnabled(c.storedFlash);
    PlayerData::SetCameraShakeEnabled(c.storedShake);
    PlayerData::SetReducedMotion(c.storedReduced);
    ComfortSettings::SetRunFlags(c.flags);
    StartLevel();
    HitByCard();
    EXPECT_EQ(lives->LivesCount(), 2) << "the hit itself is the same";
    EXPECT_EQ(Flashing(), c.flash);
    // The shake is read one frame later, once it has had a frame to move the camera by an offset
    // that can be measured.
    Step();
    EXPECT_EQ(Shakes() > 0, c.shake);
    EXPECT_EQ(glm::length(manager->CameraShake->Offset()) > 0.0f, c.shake);
}

// The three flags stand for no flash, no shake and reduced motion. Each takes effect although the
// saved settings allow everything, and reduced motion, saved or as a flag, switches off flash and
// shake together.
INSTANTIATE_TEST_SUITE_P(
    Table, ComfortSwitchTest,
    ::testing::Values(ComfortCase{"AllOn", true, true, false, {}, true, true},
                      ComfortCase{"StoredNoFlash", false, true, false, {}, false, true},
                      ComfortCase{"StoredNoShake", true, false, false, {}, true, false},
                      ComfortCase{"StoredReducedMotion", true, true, true, {}, false, false},
                      ComfortCase{"FlagNoFlash", true, true, false, {true, false, false}, false, true},
                      ComfortCase{"FlagNoShake", true, true, false, {false, true, false}, true, false},
                      ComfortCase{"FlagReducedMotion", true, true, false, {false, false, true}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// With bubble set, the card breaks a bubble and costs no life. The strength counts only in rows
// that expect a rumble.
struct RumbleCase {
    const char* name;
    bool bubble;
    bool storedReduced;
    ComfortRunFlags flags;
    int rumbles;
    float strength;
};

class PadRumbleTest : public RulesFixture, public ::testing::WithParamInterface<RumbleCase> {};

TEST_P(PadRumbleTest, AHitShakesThePadUnlessMotionIsReduced) {
    const RumbleCase c = GetParam();
    PlayerData::SetReducedMotion(c.storedReduced);
    ComfortSettings::SetRunFlags(c.flags);
    PlugPad();
    StartLevel();
    if (c.bubble) manager->NotifyBonusCollected(Bubble(12.0f));
    HitByCard();
    EXPECT_EQ(VirtualGamepad::Rumbles(), c.rumbles);
    if (c.rumbles > 0) {
        EXPECT_NEAR(VirtualGamepad::LastRumbleStrength(), c.strength, 1e-3f);
    }
}

// A breaking bubble rumbles at half the strength of a hit, 0.4 against 0.8. Switching off the
// camera shake leaves the rumble alone; only reduced motion silences it.
INSTANTIATE_TEST_SUITE_P(
    Hits, PadRumbleTest,
    ::testing::Values(RumbleCase{"CardHit", false, false, {}, 1, 0.8f},
                      RumbleCase{"BubbleBreaksLighter", true, false, {}, 1, 0.4f},
                      RumbleCase{"StoredReducedMotion", false, true, {}, 0, 0.0f},
                      RumbleCase{"FlagReducedMotion", true, false, {false, false, true}, 0, 0.0f},
                      RumbleCase{"NoShakeStillRumbles", false, false, {false, true, false}, 1, 0.8f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScoringTest, ReducedMotionMakesTheScorePopupsGentle) {
    StartLevel();
    Collect(10);
    // The newest label is the last child of the holder. Its scale is read before any frame passes,
    // so this is the size it starts from.
    auto* first = manager->ScoreHolder->GetTransform().Children().back()->GetGameObject().GetComponent<PopupScoreEffect>();
    EXPECT_FALSE(first->Gentle);
    EXPECT_LT(first->GetTransform().LocalScale().x, 1.0f) << "it grows into place";
    // Changed in the middle of the level: the next label must follow the setting as it is when the
    // rose is collected.
    PlayerData::SetReducedMotion(true);
    Collect(10);
    auto* second = manager->ScoreHolder->GetTransform().Children().back()->GetGameObject().GetComponent<PopupScoreEffect>();
    EXPECT_TRUE(second->Gentle);
    EXPECT_EQ(second->GetTransform().LocalScale().x, 1.0f) << "no pop";
}

} // namespace
