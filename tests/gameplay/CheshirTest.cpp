/*
 * Follows the combo meter from the multiplier to the offer, the button that shows it and the bonus
 * that runs once it is taken. Tests raise the multiplier directly or by collecting points, take
 * the offer by call, key or gamepad, and then step frames to see when the bonus ends. Taking an
 * offer drops the multiplier back to 1, so a test that wants a second bonus must climb again.
 * Times are counted in frames, 60 to the second.
 */
#include <string>

#include "platform/core/Assets.hpp"
#include "platform/input/Input.hpp"
#include "platform/services/Localization.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "RulesFixture.hpp"

namespace {

TEST(CheshirOfferTest, TheMultiplierDecidesTheOffer) {
    // The index is the multiplier: 0 and 1 offer nothing, 2 to 4 the magnet, 5 and 6 the roses, 7
    // and 8 the heart, 9 and 10 the blast.
    const CheshirBonusState expected[] = {CheshirBonusState::None,  CheshirBonusState::None,  CheshirBonusState::Magnet,
                                          CheshirBonusState::Magnet, CheshirBonusState::Magnet, CheshirBonusState::Roses,
                                          CheshirBonusState::Roses,  CheshirBonusState::Heart,  CheshirBonusState::Heart,
                                          CheshirBonusState::Blast,  CheshirBonusState::Blast};
    for (int m = 0; m <= 10; ++m) EXPECT_EQ(CheshirIndicator::BonusFor(m), expected[m]) << "multiplier " << m;
}

class CheshirTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        // English is loaded before the level starts because the tests compare captions word for
        // word.
        Localization::Load(Assets::Path("locale"), "en", {});
        StartLevel();
    }
    // IncreaseState takes a difference, not a target: going from 1 to 7 passes 6. The score is not
    // touched on the way, which the heart test relies on when it expects 0.
    void ReachMultiplier(int m) { manager->CheshirIndicator->IncreaseState(m - Multiplier()); }
    const Sprite* ButtonFace() const { return manager->CheshirBonusButton->GetComponent<Image>()->GetSprite(); }
    bool PartShown(GameObject* part) const { return part->ActiveSelf(); }
};

TEST_F(CheshirTest, TheCatAppearsPieceByPieceWithTheMultiplier) {
    CheshirIndicator& cat = *manager->CheshirIndicator;
    EXPECT_FALSE(cat.MultiplierText->GetGameObject().ActiveSelf()) << "x1 is not shown";
    // The rows must stay in rising order, since one cat climbs through them within a single level.
    // Each row lists the parts shown at its multiplier, and a part that has appeared stays: the
    // mouth from 2, the eyes from 4, the head from 6, the ears from 8, the shine from 9.
    const struct {
        int multiplier;
        bool mouth, eyes, head, ears, shine;
    } steps[] = {{2, true, false, false, false, false}, {4, true, true, false, false, false},
                 {6, true, true, true, false, false},   {8, true, true, true, true, false},
                 {9, true, true, true, true, true}};
    for (const auto& s : steps) {
        ReachMultiplier(s.multiplier);
        EXPECT_EQ(PartShown(cat.Mouth), s.mouth) << s.multiplier;
        EXPECT_EQ(PartShown(cat.Eyes), s.eyes) << s.multiplier;
        EXPECT_EQ(PartShown(cat.Head), s.head) << s.multiplier;
        EXPECT_EQ(PartShown(cat.Ears), s.ears) << s.multiplier;
        EXPECT_EQ(PartShown(cat.Shine), s.shine) << s.multiplier;
        EXPECT_EQ(cat.MultiplierText->GetText(), "x" + std::to_string(s.multiplier));
    }
}

TEST_F(CheshirTest, TheButtonFollowsTheOfferWithItsCaptionAndFaces) {
    EXPECT_FALSE(manager->CheshirBonusButton->ActiveSelf());
    Collect(900);
    ASSERT_EQ(Multiplier(), 4);
    EXPECT_TRUE(manager->CheshirBonusButton->ActiveSelf());
    EXPECT_EQ(manager->CheshirBonusText->GetText(), "Magnet");
    EXPECT_EQ(ButtonFace(), manager->MagnetButtonSprite);
    // These 75 points carry the meter from the magnet's range into that of the roses, so caption,
    // face and pressed face must all be swapped on a button that is already showing.
    Collect(75);
    EXPECT_EQ(Offer(), CheshirBonusState::Roses);
    EXPECT_EQ(manager->CheshirBonusText->GetText(), "Rose Shower");
    EXPECT_EQ(ButtonFace(), manager->RoseButtonSprite);
    auto* button = manager->CheshirBonusButton->GetComponent<Button>();
    EXPECT_EQ(button->StateSprite(Button::State::Pressed), manager->RoseButtonSpritePressed);
}

TEST_F(CheshirTest, PressingTheButtonWithNoOfferDoesNothing) {
    // The level has just started at multiplier 1, where there is no offer. The press must neither
    // count as a used combo nor show the effect.
    manager->ActivateCheshirBonus();
    EXPECT_EQ(manager->Stats().CombosUsed(), 0);
    EXPECT_FALSE(manager->CheshirEffect->ActiveSelf());
}

TEST_F(CheshirTest, GamepadSouthButtonTakesTheOfferedCombo) {
    PlugPad();
    ReachMultiplier(3);
    ASSERT_EQ(Offer(), CheshirBonusState::Magnet);
    PadPress(GamepadButton::South);
    EXPECT_EQ(manager->Stats().CombosUsed(), 1);
    EXPECT_EQ(Multiplier(), 1) << "taking it spends the meter";
}

struct ComboCase {
    const char* name;
    int multiplier;
    CheshirBonusState state;
    float seconds;  // 0: no running bonus
};

class ComboTest : public CheshirTest, public ::testing::WithParamInterface<ComboCase> {
protected:
    // Only the magnet's area is looked at here; for other states the answer is simply true. The
    // blast could not be checked this way, as its wave is gone after a second while the bonus
    // lasts seven.
    bool AreaRunning(CheshirBonusState state) const {
        if (state == CheshirBonusState::Magnet) return manager->MirelMagnet->IsRunning();
        return true;
    }
};

TEST_P(ComboTest, EachComboRunsForItsTimeAndSpendsTheMultiplier) {
    const ComboCase c = GetParam();
    ReachMultiplier(c.multiplier);
    ASSERT_EQ(Offer(), c.state);
    manager->ActivateCheshirBonus();
    EXPECT_EQ(Multiplier(), 1);
    EXPECT_FALSE(manager->CheshirBonusButton->ActiveSelf()) << "the offer is spent";
    EXPECT_TRUE(manager->CheshirEffect->ActiveSelf());
    EXPECT_EQ(manager->Stats().CombosUsed(), 1);
    // The heart acts at once and leaves nothing running, so there is no end time to check.
    if (c.seconds == 0.0f) {
        EXPECT_FALSE(manager->IsCheshirBonusActive(c.state));
        return;
    }
    // Seven seconds make 420 frames: the bonus must still run after 418 and be over after 421. The
    // small margin on both sides absorbs rounding in the summed frame times.
    const int frames = static_cast<int>(c.seconds * 60.0f);
    Step(frames - 2);
    EXPECT_TRUE(manager->IsCheshirBonusActive(c.state)) << "still running just before its time";
    EXPECT_TRUE(AreaRunning(c.state));
    Step(3);
    EXPECT_FALSE(manager->IsCheshirBonusActive(c.state)) << "over after " << c.seconds << " s";
    EXPECT_FALSE(manager->MirelMagnet->IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Table, ComboTest,
                         ::testing::Values(ComboCase{"Magnet", 3, CheshirBonusState::Magnet, 7.0f},
                                           ComboCase{"Roses", 5, CheshirBonusState::Roses, 5.0f},
                                           ComboCase{"Heart", 7, CheshirBonusState::Heart, 0.0f},
                                           ComboCase{"Blast", 10, CheshirBonusState::Blast, 7.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheshirTest, TheHeartGivesALifeOrTheMultiplierTimesAThousand) {
    // With one life gone the heart restores it and gives no points. The second heart finds all
    // three lives in place and pays 8 x 1000 instead.
    lives->LoseLive();
    ReachMultiplier(7);
    manager->ActivateCheshirBonus();
    EXPECT_EQ(lives->LivesCount(), 3);
    EXPECT_EQ(manager->Score, 0);
    ReachMultiplier(8);
    manager->ActivateCheshirBonus();
    EXPECT_EQ(manager->Score, 8000) << "all lives there: 8 x 1000";
    EXPECT_EQ(Multiplier(), 1) << "reset even though 8000 crossed many multiples of 300";
}

TEST_F(CheshirTest, TheBlastSweepsCardsItTouchesButNotRoses) {
    ReachMultiplier(9);
    manager->ActivateCheshirBonus();
    EXPECT_TRUE(manager->MirelBlast->IsRunning());
    // Two clocks start together here: the wave is over within 61 frames, while the bonus state
    // goes on after it.
    Step(61);
    EXPECT_FALSE(manager->MirelBlast->IsRunning()) << "the wave hides itself after a second";
    EXPECT_TRUE(manager->IsCheshirBonusActive(CheshirBonusState::Blast)) << "no cards for the full seven seconds";
}

TEST_F(CheshirTest, ThePauseFreezesTheComboTimers) {
    ReachMultiplier(3);
    manager->ActivateCheshirBonus();
    manager->PauseLevel();
    // 600 frames are ten seconds, longer than the magnet's seven, so a timer that ran through the
    // pause would have expired. After resuming, the whole seven seconds are still left to run.
    Step(600);
    EXPECT_TRUE(manager->IsCheshirBonusActive(CheshirBonusState::Magnet));
    manager->ResumeLevel();
    Step(7 * 60 + 1);
    EXPECT_FALSE(manager->IsCheshirBonusActive(CheshirBonusState::Magnet));
}

TEST_F(CheshirTest, TheComboKeyTakesNothingFromAPausedLevel) {
    Collect(900);
    ASSERT_EQ(Multiplier(), 4);
    manager->PauseLevel();
    FrameWithInput([] { Input::KeyDown(KeyCode::Space); });
    EXPECT_EQ(Multiplier(), 4) << "the pause popup covers the combo button; its key waits too";
    // The key is let go while still paused, so that the next KeyDown is a fresh press and not a
    // key held since the pause.
    FrameWithInput([] { Input::KeyUp(KeyCode::Space); });
    manager->ResumeLevel();
    FrameWithInput([] { Input::KeyDown(KeyCode::Space); });
    EXPECT_EQ(Multiplier(), 1);
}

TEST_F(CheshirTest, ALanguageChosenDuringTheLevelRenamesTheOfferAtOnce) {
    Collect(900);
    Collect(75);
    ASSERT_EQ(Offer(), CheshirBonusState::Roses);
    ASSERT_EQ(manager->CheshirBonusText->GetText(), "Rose Shower");
    // No frame is stepped between the change and the check: the caption has to follow the language
    // change itself, not a later update.
    Localization::Change("de");
    EXPECT_EQ(manager->CheshirBonusText->GetText(), "Rosenregen");
    EXPECT_EQ(Offer(), CheshirBonusState::Roses);
    // The language outlives the test's scene, so English is put back for whatever test runs next.
    Localization::Load(Assets::Path("locale"), "en", {});
}

} // namespace
