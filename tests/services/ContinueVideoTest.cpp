#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "foundation/PlayerData.hpp"
#include "gameplay/GameManager.hpp"
#include "hud/LivesIndicator.hpp"
#include "platform/core/Assets.hpp"
#include "platform/input/Input.hpp"
#include "platform/services/AdsSettingsFile.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/services/MemoryAnalyticsSink.hpp"
#include "platform/services/ads/AdsSdk.hpp"
#include "platform/ui/Button.hpp"
#include "scenes/GameScene.hpp"
#include "services/SponsoredScreen.hpp"
#include "support/SceneFixture.hpp"
#include "ui/InterfaceAutoplay.hpp"
#include "ui/ViewManager.hpp"
#include "ui/popups/ContinueGamePopup.hpp"

namespace {

// The real game scene with the ad network filling every request: a 6-second video,
// closable after 5, loaded a second after start-up. Level 3 is played to its last life.
class ContinueVideoTest : public SceneFixture {
protected:
    void StartGame(double fillRate) {
        AdsSdk::Shutdown();
        AdsSdkSettings ads = AdsSettingsFile::Load(Assets::Path(AdsSettingsFile::FileName));
        ads.manualClock = true;
        ads.fillRate = fillRate;
        ads.loadDelay = 1.0;
        ads.videoLength = 6.0;
        AdsSdk::Configure(ads);
        Screen::SetSize(540, 960);
        RegisterGameScene();
        ASSERT_TRUE(SceneManager::LoadSceneNow(*scene, "Game"));
        Step();
        manager = GameManager::Instance();
        sponsored = scene->FindObjectOfType<SponsoredScreen>();
        ASSERT_NE(sponsored, nullptr);
        PlayerData::SetTutorialShowed(true);
        PlayerData::SetCurrentLevelNumber(3);
        ASSERT_TRUE(ClickWhenReady("PlayButton", 60));
        ASSERT_TRUE(StepUntil([&] { return manager->IsGamePlaying(); }, 90));
        while (manager->LivesIndicator->IsAlive()) manager->LivesIndicator->LoseLive();
        manager->OnLastLifeLost();
        ASSERT_TRUE(ClickWhenReady("ContinuePlayButton", 60));
    }
    const AnalyticsEvent* Event(const std::string& name) const {
        for (const AnalyticsEvent& event : Analytics::FindSink<MemoryAnalyticsSink>()->Events()) {
            if (event.name == name) return &event;
        }
        return nullptr;
    }

    static constexpr int Second = 60;
    // The network's answer 0.1 s after its "closed", and the popup's 0.3 s exit.
    static constexpr int AnswerFrames = 6 + 20;

    GameManager* manager = nullptr;
    SponsoredScreen* sponsored = nullptr;
};

TEST_F(ContinueVideoTest, AVideoWatchedToItsEndContinuesTheLevelWithALife) {
    StartGame(1.0);
    EXPECT_EQ(sponsored->CurrentState(), SponsoredScreen::State::Playing);
    EXPECT_EQ(manager->GameState, GameState::Paused) << "the level waits while the video plays";
    EXPECT_FALSE(ClickWhenReady("SponsoredClose", 5 * Second - 2)) << "no closing in the first 5 s";
    Step(Second + 2);
    EXPECT_EQ(sponsored->CurrentState(), SponsoredScreen::State::Rewarded);
    ASSERT_TRUE(ClickWhenReady("SponsoredClose", 1));
    EXPECT_EQ(manager->GameState, GameState::Paused);
    ASSERT_TRUE(StepUntil([&] { return manager->IsGamePlaying(); }, AnswerFrames + 2));
    EXPECT_EQ(manager->LivesIndicator->LivesCount(), 1);
    EXPECT_TRUE(manager->SecondChanceUsed());
    EXPECT_TRUE(ViewManager::Instance()->IsAllPopupsClosed());
    EXPECT_EQ(Event("LevelFailed"), nullptr);
}

TEST_F(ContinueVideoTest, AVideoClosedEarlyFailsTheLevel) {
    StartGame(1.0);
    Step(5 * Second);
    ASSERT_TRUE(ClickWhenReady("SponsoredClose", 2));
    EXPECT_EQ(sponsored->CurrentState(), SponsoredScreen::State::Idle);
    ASSERT_TRUE(StepUntil([&] { return manager->GameState == GameState::Finished; }, AnswerFrames + 2));
    const AnalyticsEvent* failed = Event("LevelFailed");
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(std::get<int>(failed->parameters.at("Level")), 3) << "the level that was lost";
    EXPECT_FALSE(manager->SecondChanceUsed());
}

TEST_F(ContinueVideoTest, TheBackKeyIsTheVideosWhileItPlays) {
    StartGame(1.0);
    Input::BeginFrame();
    Input::KeyDown(KeyCode::Escape);
    EXPECT_FALSE(Input::BackKeyDown()) << "held by the video";
    Input::KeyUp(KeyCode::Escape);
    PressBack();
    EXPECT_EQ(sponsored->CurrentState(), SponsoredScreen::State::Playing) << "too early to close";
    EXPECT_FALSE(ViewManager::Instance()->IsAllPopupsClosed()) << "the continue offer under the video stays";
    Step(5 * Second);
    PressBack();
    EXPECT_EQ(sponsored->CurrentState(), SponsoredScreen::State::Idle) << "back closes it once the close button would";
    ASSERT_TRUE(StepUntil([&] { return manager->GameState == GameState::Finished; }, AnswerFrames + 2));
    Input::BeginFrame();
    Input::KeyDown(KeyCode::Escape);
    EXPECT_TRUE(Input::BackKeyDown()) << "the back key is the game's again";
    Input::KeyUp(KeyCode::Escape);
}

TEST_F(ContinueVideoTest, TheAutoplayBotWatchesTheVideoToItsEndAndPlaysOn) {
    StartGame(1.0);
    Create("Bot")->AddComponent<InterfaceAutoplay>();
    Step(6 * Second - 1);
    EXPECT_EQ(sponsored->CurrentState(), SponsoredScreen::State::Playing) << "not closed early, though it could be";
    ASSERT_TRUE(StepUntil([&] { return manager->IsGamePlaying(); }, Second + AnswerFrames));
    EXPECT_EQ(manager->LivesIndicator->LivesCount(), 1);
}

TEST_F(ContinueVideoTest, WithNoVideoToShowTheContinueIsGrantedAsTheOfferPromises) {
    StartGame(0.0);
    EXPECT_EQ(sponsored->CurrentState(), SponsoredScreen::State::Idle) << "nothing to play";
    ASSERT_TRUE(StepUntil([&] { return manager->IsGamePlaying(); }, AnswerFrames + 2));
    EXPECT_EQ(manager->LivesIndicator->LivesCount(), 1);
}

} // namespace
