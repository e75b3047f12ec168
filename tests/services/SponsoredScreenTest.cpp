/*
 * Drives the sponsored screen by itself, without the game around it, and then the motion of the
 * pictures in its clip. The fixture builds the real layer, hands it a video with two callbacks,
 * and keeps what they report in a click counter and a list of closes. Tests step the scene at 60
 * frames a second and compare the screen's state, texts and buttons with the time passed. The list
 * of closes shows both how often the screen reported and whether the video counted as watched.
 */
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Assets.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/ads/AdsSdk.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/SponsoredLayer.hpp"
#include "services/SponsoredClip.hpp"
#include "services/SponsoredScreen.hpp"
#include "support/SceneFixture.hpp"

namespace {

// The real sponsored layer, playing a 10-second video that may be closed after 5.
class SponsoredScreenTest : public SceneFixture {
protected:
    // The base fixture goes first, as the layer is built into its scene. The locale is loaded
    // before the layer because the tests compare the English texts.
    void SetUp() override {
        SceneFixture::SetUp();
        AdsSdk::Shutdown();
        Localization::Load(Assets::Path("locale"), "en", {});
        screen = &BuildSponsoredScreen(*scene);
        Step();
        video.length = 10.0;
        video.closableAfter = 5.0;
        video.network = "house";
        video.personalised = true;
    }
    void TearDown() override {
        // The scene belongs to the base class and would outlive `clicks` and `closes`, which the
        // callbacks write to. Ending it here means that a last report from the screen still finds
        // them alive.
        scene.reset();
        AdsSdk::Shutdown();
        SceneFixture::TearDown();
    }
    void Present() {
        // The first callback counts taps on the clip; the second receives true if the video was
        // watched to its end. `video` is read at this call, so a test changes its fields
        // beforehand.
        screen->Present(video, {[this] { ++clicks; }, [this](bool watched) { closes.push_back(watched); }});
    }
    bool CloseShown() const { return screen->CloseButton->GetGameObject().ActiveInHierarchy(); }

    SponsoredScreen* screen = nullptr;
    RewardedVideo video;
    int clicks = 0;
    std::vector<bool> closes;
};

TEST_F(SponsoredScreenTest, ItIsHiddenUntilAVideoIsPresentedAndIsTheNetworksPresenter) {
    EXPECT_FALSE(screen->Content->ActiveInHierarchy());
    EXPECT_EQ(screen->CurrentState(), SponsoredScreen::State::Idle);
    Present();
    EXPECT_TRUE(screen->Content->ActiveInHierarchy());
    EXPECT_EQ(screen->CurrentState(), SponsoredScreen::State::Playing);
    // The two escaped bytes are the UTF-8 form of the middle dot.
    EXPECT_EQ(screen->SourceText->GetText(), "Sponsored \xc2\xb7 house");
}

TEST_F(SponsoredScreenTest, TheCloseButtonAppearsOnlyOnceTheVideoMayBeClosedEarly) {
    Present();
    EXPECT_FALSE(CloseShown());
    // Two countdowns run side by side: the hint counts to the 5 s at which closing is allowed, the
    // text to the 10 s at which the reward is earned. After 60 frames they read 5 - 1 = 4 and 10 -
    // 1 = 9.
    EXPECT_EQ(screen->CloseHint->GetText(), "5");
    EXPECT_EQ(screen->CountdownText->GetText(), "Reward in 10 s");
    Step(60);
    EXPECT_EQ(screen->CloseHint->GetText(), "4");
    EXPECT_EQ(screen->CountdownText->GetText(), "Reward in 9 s");
    // One second of ten is 0.1. The tolerance is a little over one frame, which is 1/600 of the
    // video.
    EXPECT_NEAR(screen->ProgressFill->FillAmount(), 0.1f, 0.002f);
    // Calls the handler directly, past the hidden button, so the screen's own time check is tested
    // apart from the button's visibility.
    screen->OnCloseClicked();
    EXPECT_TRUE(closes.empty()) << "too early: the close is ignored";
    EXPECT_FALSE(screen->CloseButton->Click()) << "a hidden button cannot be clicked";
    // 60 + 240 = 300 frames, exactly the 5 seconds after which closing is allowed.
    Step(4 * 60);
    EXPECT_TRUE(CloseShown());
    EXPECT_FALSE(screen->CloseHint->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(screen->CloseButton->Click());
    EXPECT_EQ(closes, (std::vector<bool>{false})) << "closed early";
    EXPECT_FALSE(screen->Content->ActiveInHierarchy());
    // A further second shows that the close is reported once and not repeated.
    Step(60);
    EXPECT_EQ(closes.size(), 1u);
}

TEST_F(SponsoredScreenTest, AtTheEndTheRewardIsEarnedAndClosingReportsItWatched) {
    Present();
    // 599 of the video's 600 frames; the single step below is the one that earns the reward.
    Step(10 * 60 - 1);
    EXPECT_EQ(screen->CurrentState(), SponsoredScreen::State::Playing);
    Step();
    EXPECT_EQ(screen->CurrentState(), SponsoredScreen::State::Rewarded);
    EXPECT_TRUE(screen->RewardPanel->ActiveInHierarchy());
    EXPECT_EQ(screen->ProgressFill->FillAmount(), 1.0f);
    Step(600);
    EXPECT_TRUE(closes.empty()) << "the player closes the reward screen";
    screen->CloseButton->Click();
    EXPECT_EQ(closes, (std::vector<bool>{true}));
}

TEST_F(SponsoredScreenTest, TappingTheClipReportsAClickAndANonPersonalisedVideoSaysSo) {
    video.personalised = false;
    Present();
    EXPECT_TRUE(screen->ClipButton->Click());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(screen->SourceText->GetText(), "Sponsored \xc2\xb7 house \xc2\xb7 not personalised");
}

TEST_F(SponsoredScreenTest, AScreenThatGoesAwayMidVideoReportsItClosedEarly) {
    Present();
    Step(30);
    // The report has to come from the deactivation itself, as no frame is stepped before the
    // check.
    screen->GetGameObject().SetActive(false);
    EXPECT_EQ(closes, (std::vector<bool>{false}));
}

TEST_F(SponsoredScreenTest, EachClipShowsOnlyItsOwnPictures) {
    for (int clip = 0; clip < RewardedVideo::ClipCount; ++clip) {
        video.clip = clip;
        Present();
        for (int group = 0; group < RewardedVideo::ClipCount; ++group) {
            EXPECT_EQ(screen->Clip->Groups[static_cast<std::size_t>(group)]->ActiveInHierarchy(), group == clip);
        }
        EXPECT_FALSE(screen->Clip->Actors[static_cast<std::size_t>(clip)].empty());
        // 400 frames are past the 300 at which closing is allowed, so the close below is accepted
        // and the screen is free for the next clip.
        Step(400);
        screen->OnCloseClicked();
    }
}

TEST(SponsoredClipTest, FallingPicturesWrapRoundTheStageAndSwingsFollowTheirEllipse) {
    SponsoredClip::Motion fall;
    fall.base = {0.0f, 400.0f};
    fall.fall = 100.0f;
    EXPECT_NEAR(SponsoredClip::PositionAt(fall, 0.0f).y, 400.0f, 1e-3f);
    EXPECT_NEAR(SponsoredClip::PositionAt(fall, 8.0f).y, -400.0f, 1e-3f);
    // Without wrapping it would be at 400 - 950 = -550; the expected 350 lies 900 higher, so the
    // picture has come round once.
    EXPECT_NEAR(SponsoredClip::PositionAt(fall, 9.5f).y, 350.0f, 1e-3f) << "re-enters at the top";
    SponsoredClip::Motion swing;
    swing.swing = {200.0f, 100.0f};
    swing.speed = 1.0f;
    EXPECT_NEAR(SponsoredClip::PositionAt(swing, 0.0f).y, 100.0f, 1e-3f);
    // A quarter turn at speed 1: x is at its full 200 here, while y had its full 100 at time 0.
    EXPECT_NEAR(SponsoredClip::PositionAt(swing, 1.5707964f).x, 200.0f, 1e-3f);
}

} // namespace
