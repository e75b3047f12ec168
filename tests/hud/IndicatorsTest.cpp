/*
 * Checks the HUD's row of lives and its level progress bar on a small canvas built by hand. The
 * fixture wires the images, effects and marker into both indicators between BeginBuild and
 * EndBuild, then resets the lives, so a test starts with three of them. The lives tests play
 * losses and regains, move time on with Step at 60 frames to the second, and read active flags,
 * scales and alphas in between. The progress tests set one value and read back the fill and the
 * marker's position.
 */
#include <array>
#include <cmath>

#include "hud/LevelProgressIndicator.hpp"
#include "hud/LivesIndicator.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "support/SceneFixture.hpp"

namespace {

class IndicatorsTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        scene->BeginBuild();
        GameObject* canvas = Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* row = Create("Lives", &canvas->GetTransform());
        RectTransform::Of(*row);
        lives = row->AddComponent<LivesIndicator>();
        for (std::size_t i = 0; i < 3; ++i) {
            GameObject* image = Create("Life", &row->GetTransform());
            RectTransform::Of(*image);
            lives->Lives[i] = image->AddComponent<Image>();
            lives->LivesEffects[i] = Create("Effect", &row->GetTransform());
        }
        GameObject* bar = Create("Bar", &canvas->GetTransform());
        RectTransform::Of(*bar);
        progress = bar->AddComponent<LevelProgressIndicator>();
        GameObject* shadow = Create("Shadow", &bar->GetTransform());
        RectTransform::Of(*shadow);
        progress->ProgressShadow = shadow->AddComponent<Image>();
        progress->ProgressShadow->SetType(Image::Type::Filled);
        GameObject* mark = Create("Mark", &bar->GetTransform());
        progress->ProgressMark = &RectTransform::Of(*mark);
        // A nonzero x, so that ProgressTest can tell a marker that keeps its column from one that
        // is put back to zero.
        progress->ProgressMark->SetAnchoredPosition({12.0f, 0.0f});
        scene->EndBuild();
        // Comes after the wiring, since it works on the lives and effects set above; the tests
        // count on three shown lives from here.
        lives->ResetLives();
    }

    std::array<bool, 3> Shown() const {
        return {lives->Lives[0]->GetGameObject().ActiveSelf(), lives->Lives[1]->GetGameObject().ActiveSelf(),
                lives->Lives[2]->GetGameObject().ActiveSelf()};
    }
    bool EffectShown(std::size_t i) const { return lives->LivesEffects[i]->ActiveSelf(); }

    LivesIndicator* lives = nullptr;
    LevelProgressIndicator* progress = nullptr;
};

struct ProgressCase {
    float progress, fill, markerY;
};

// The fixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ProgressTest : public IndicatorsTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressTest, ShowsTheMagnitudeCappedAtOne) {
    progress->SetProgress(GetParam().progress);
    EXPECT_NEAR(progress->ProgressShadow->FillAmount(), GetParam().fill, 1e-5f);
    EXPECT_NEAR(progress->ProgressMark->AnchoredPosition().y, GetParam().markerY, 1e-3f);
    EXPECT_NEAR(progress->ProgressMark->AnchoredPosition().x, 12.0f, 1e-4f) << "only the vertical position moves";
}

INSTANTIATE_TEST_SUITE_P(Fractions, ProgressTest,
                         ::testing::Values(ProgressCase{0.0f, 1.0f, 540.0f}, ProgressCase{-0.25f, 0.75f, 405.0f},
                                           ProgressCase{0.25f, 0.75f, 405.0f}, ProgressCase{-1.0f, 0.0f, 0.0f},
                                           ProgressCase{-1.7f, 0.0f, 0.0f}),
                         [](const auto& info) {
                             // The sign is spelled out because gtest names take no minus, and
                             // without it 0.25 and -0.25 would both be called 25Percent.
                             const float p = info.param.progress;
                             return std::string(p < 0 ? "Minus" : "") + std::to_string(int(std::lround(std::fabs(p) * 100))) +
                                    "Percent";
                         });

TEST_F(IndicatorsTest, ThreeLossesHideTheLivesFromTheLastAndShowTheirEffects) {
    EXPECT_EQ(Shown(), (std::array<bool, 3>{true, true, true}));
    EXPECT_FALSE(EffectShown(0));
    lives->LoseLive();
    EXPECT_EQ(Shown(), (std::array<bool, 3>{true, true, false}));
    EXPECT_TRUE(EffectShown(2));
    lives->LoseLive();
    lives->LoseLive();
    EXPECT_EQ(Shown(), (std::array<bool, 3>{false, false, false}));
    EXPECT_TRUE(EffectShown(0));
    EXPECT_FALSE(lives->IsAlive());
    Step(30);
    EXPECT_FALSE(EffectShown(0)) << "each effect is hidden half a second later";
    EXPECT_FALSE(EffectShown(2));

    lives->LoseLive();
    EXPECT_EQ(lives->LivesCount(), 0) << "nothing below zero";
    EXPECT_FALSE(EffectShown(0));
}

TEST_F(IndicatorsTest, RegainedLifeDropsInWhileFadingThenTheRowPulses) {
    lives->LoseLive();
    lives->ReceiveLive();
    EXPECT_TRUE(lives->IsMaxLives());
    Image* life = lives->Lives[2];
    EXPECT_EQ(life->GetTransform().LocalScale(), glm::vec3(3, 3, 1));
    EXPECT_EQ(life->GetColor().a, 0.0f);
    EXPECT_TRUE(EffectShown(2)) << "a regain within half a second leaves the loss effect running";
    // The drop-in takes 18 frames, so alpha is about half after 9. The row's pulse follows, 6
    // frames down and 6 back up.
    Step(9);
    EXPECT_NEAR(life->GetColor().a, 0.5f, 0.02f);
    Step(9);
    EXPECT_EQ(life->GetTransform().LocalScale(), glm::vec3(1, 1, 1));
    EXPECT_EQ(life->GetColor().a, 1.0f);
    Step(6);
    EXPECT_NEAR(lives->GetTransform().LocalScale().x, 0.9f, 0.02f) << "the row shrinks to 0.9";
    Step(6);
    EXPECT_NEAR(lives->GetTransform().LocalScale().x, 1.0f, 1e-5f) << "and grows back once";
    Step(12);
    EXPECT_FALSE(EffectShown(2));
}

// Two lives back a tenth of a second apart: the second pulse starts while the first
// is still shrinking the row, yet the row must come back to its full size.
TEST_F(IndicatorsTest, QuickRegainsLeaveTheRowAtItsSize) {
    lives->LoseLive();
    lives->LoseLive();
    lives->ReceiveLive();
    Step(6);
    lives->ReceiveLive();
    // This is frame 28 from the first regain. The first pulse shrinks the row over frames 18 to 24
    // and would be growing it back by now; the second life lands at frame 24, so its own pulse is
    // what keeps the row small here.
    Step(22);
    EXPECT_LT(lives->GetTransform().LocalScale().x, 0.95f) << "the second life pulses the row too";
    Step(60);
    EXPECT_EQ(lives->GetTransform().LocalScale(), glm::vec3(1, 1, 1));
}

// A drop-in would show at once as scale 3 and alpha 0, so no Step is needed to see that none
// began.
TEST_F(IndicatorsTest, ReceiveAtFullLivesDoesNothing) {
    lives->ReceiveLive();
    EXPECT_EQ(lives->LivesCount(), 3);
    EXPECT_EQ(lives->Lives[2]->GetTransform().LocalScale(), glm::vec3(1, 1, 1));
    EXPECT_EQ(lives->Lives[2]->GetColor().a, 1.0f);
}

} // namespace
