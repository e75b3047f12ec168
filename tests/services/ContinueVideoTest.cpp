/*
 * Plays the continue offer through the real game scene, from the main screen to the lost last
 * life, the video and the return to play or the failed level. The fixture's helpers build on one
 * another: the main screen is opened first, then the offer on top of it, then the video. Tests
 * advance the game frame by frame and watch three things: the state of the sponsored screen, the
 * state of the game manager and the recorded analytics events. The ad network's fill rate and load
 * delay decide which buttons the offer shows.
 */
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "foundation/AudioManager.hpp"
#include "foundation/PlayerData.hpp"
#include "hud/ResumeCountdown.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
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
#include "services/AdsController.hpp"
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
    // A fatal assertion in this helper or the two below leaves only that helper, not the test that
    // called it. That is also why they return void.
    void StartGame(double fillRate) {
        OpenOffer(fillRate, 1.0);
        ASSERT_TRUE(ClickWhenReady("ContinuePlayButton", 60));
    }
    // The continue offer on screen, the ad network loading its video `loadDelay`
    // seconds after start-up.
    void OpenOffer(double fillRate, double loadDelay) {
        // The main screen comes first because it sets `manager`, which the steps below use. Lives
        // are then taken until none is left, and the manager is told of the loss directly, so no
        // play is needed to reach the offer.
        OpenMainScreen(fillRate, loadDelay);
        ASSERT_TRUE(ClickWhenReady("PlayButton", 60));
        ASSERT_TRUE(StepUntil([&] { return manager->IsGamePlaying(); }, 90));
        while (manager->LivesIndicator->IsAlive()) manager->LivesIndicator->LoseLive();
        manager->OnLastLifeLost();
    }
    // The main screen, level 3 next, the tutorial seen.
    void OpenMainScreen(double fillRate, double loadDelay) {
        // The SDK is stopped and configured anew before the scene is loaded, so the scene's ad
        // services start with these settings. Fields not overridden here keep what the settings
        // file gives them.
        AdsSdk::Shutdown();
        AdsSdkSettings ads = AdsSettingsFile::Load(Assets::Path(AdsSettingsFile::FileName));
        ads.manualClock = true;
        ads.fillRate = fillRate;
        ads.loadDelay = loadDelay;
        ads.videoLength = 6.0;
        AdsSdk::Configure(ads);
        Screen::SetSize(540, 960);
        RegisterGameScene();
        // The scene is loaded by name, so it must be registered first. The two pointers are looked
        // up after the load and belong to the scene, not to the fixture.
        ASSERT_TRUE(SceneManager::LoadSceneNow(*scene, "Game"));
        Step();
        manager = GameManager::Instance();
        sponsored = scene->FindObjectOfType<SponsoredScreen>();
        ASSERT_NE(sponsored, nullptr);
        // Stored before PlayButton is pressed, so that the level started is number 3 and no
        // tutorial comes in between.
        PlayerData::SetTutorialShowed(true);
        PlayerData::SetCurrentLevelNumber(3);
    }
    // An object that does not exist counts as not shown, just like an inactive one.
    bool Shown(const std::string& name) const {
        const GameObject* object = scene->Find(name);
        return object && object->ActiveInHierarchy();
    }
    // Gives the first event of that name, or null if there is none. The address is that of the
    // recorded event and not of a copy, so read it before further steps can report more.
    const AnalyticsEvent* Event(const std::string& name) const {
        for (const AnalyticsEvent& event : Analytics::FindSink<MemoryAnalyticsSink>()->Events()) {
            if (event.name == name) return &event;
        }
        return nullptr;
    }

    // Frames in one second at the fixture's 60 Hz. In the sum below, 0.1 s is 6 frames and 0.3 s
    // is 18, rounded up to 20; counting from 3 adds 180, which makes 206.
    static constexpr int Second = 60;
    // The network's answer 0.1 s after its "closed", the popup's 0.3 s exit and the
    // 3-2-1 count back into play.
    static constexpr int AnswerFrames = 6 + 20 + ResumeCountdown::From * Second;

    GameManager* manager = nullptr;
    SponsoredScreen* sponsored = nullptr;
};

TEST_F(ContinueVideoTest, AVideoWatchedToItsEndContinuesTheLevelWithALife) {
    StartGame(1.0);
    EXPECT_EQ(sponsored->CurrentState(), SponsoredScreen::State::Playing);
    EXPECT_EQ(manager->GameState, GameState::Paused) << "the level waits while the video plays";
    // The failed attempt uses up 298 frames and the 62 steps below bring the total to 360, which
    // is the video's full 6 seconds.
    EXPECT_FALSE(ClickWhenReady("SponsoredClose", 5 * Second - 2)) << "no closing in the first 5 s";
    Step(Second + 2);
    EXPECT_EQ(sponsored->CurrentState(), SponsoredScreen::State::Rewarded);
    ASSERT_TRUE(ClickWhenReady("SponsoredClose", 1));
    // Closing the video does not resume the game at once: the network's answer, the popup's exit
    // and the countdown still have to pass.
    EXPECT_EQ(manager->GameState, GameState::Paused);
    ASSERT_TRUE(StepUntil([&] { return manager->IsGamePlaying(); }, AnswerFrames + 2));
    EXPECT_EQ(manager->LivesIndicator->LivesCount(), 1);
    EXPECT_TRUE(manager->SecondChanceUsed());
    EXPECT_TRUE(ViewManager::Instance()->IsAllPopupsClosed());
    EXPECT_EQ(Event("LevelFailed"), nullptr);
}

TEST_F(ContinueVideoTest, AVideoClosedEarlyFailsTheLevel) {
    StartGame(1.0);
    // 300 frames reach the moment when closing is allowed, one second before the reward would be
    // earned.
    Step(5 * Second);
    ASSERT_TRUE(ClickWhenReady("SponsoredClose", 2));
    EXPECT_EQ(sponsored->CurrentState(), SponsoredScreen::State::Idle);
    ASSERT_TRUE(StepUntil([&] { return manager->GameState == GameState::Finished; }, AnswerFrames + 2));
    const AnalyticsEvent* failed = Event("LevelFailed");
    // Must be fatal, as the next line dereferences the pointer. There, a missing "Level" or one
    // that is not an int throws and fails the test.
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(std::get<int>(failed->parameters.at("Level")), 3) << "the level that was lost";
    EXPECT_FALSE(manager->SecondChanceUsed());
}

TEST_F(ContinueVideoTest, TheBackKeyIsTheVideosWhileItPlays) {
    StartGame(1.0);
    // Here the key is fed to the input layer without stepping the scene, to see who may read it.
    // PressBack afterwards tests what the scene does with it. The key is released in between so
    // that the second press is a new one.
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
    // 359 frames: the close has been on offer since frame 300, and the reward is one frame away.
    // The extra second in the wait below gives the bot time to close the reward screen.
    Step(6 * Second - 1);
    EXPECT_EQ(sponsored->CurrentState(), SponsoredScreen::State::Playing) << "not closed early, though it could be";
    ASSERT_TRUE(StepUntil([&] { return manager->IsGamePlaying(); }, Second + AnswerFrames));
    EXPECT_EQ(manager->LivesIndicator->LivesCount(), 1);
}

TEST_F(ContinueVideoTest, WithNoVideoToShowTheContinueIsGrantedAsTheOfferPromises) {
    OpenOffer(0.0, 1.0);
    Step(2);
    EXPECT_FALSE(Shown("ContinuePlayButton")) << "no video is ready: nothing to tap and wait for";
    EXPECT_TRUE(Shown("ContinueCloseButton"));
    // With the 2 steps above this stops 2 frames short of the wait: for 5 seconds, 296 + 2 = 298
    // of 300. The click below then has 4 frames, which straddle the end of the wait.
    Step(static_cast<int>(ContinueGamePopup::VideoWaitTime * Second) - 4);
    EXPECT_FALSE(Shown("ContinueFreeButton")) << "a video may still come in the first 5 s";
    ASSERT_TRUE(ClickWhenReady("ContinueFreeButton", 4));
    EXPECT_EQ(sponsored->CurrentState(), SponsoredScreen::State::Idle) << "nothing to play";
    ASSERT_TRUE(StepUntil([&] { return manager->IsGamePlaying(); }, AnswerFrames + 2));
    EXPECT_EQ(manager->LivesIndicator->LivesCount(), 1);
}

TEST_F(ContinueVideoTest, TheVideoButtonComesAsSoonAsAVideoIsReady) {
    OpenOffer(1.0, 4.0);
    Step(2);
    EXPECT_FALSE(Shown("ContinuePlayButton")) << "the video is still loading";
    // The delay runs from start-up and part of it is already spent, so 5 seconds are enough for a
    // video that takes 4 to load.
    ASSERT_TRUE(StepUntil([&] { return Shown("ContinuePlayButton"); }, 5 * Second));
    EXPECT_FALSE(Shown("ContinueFreeButton"));
    ASSERT_TRUE(ClickWhenReady("ContinuePlayButton", 2));
    EXPECT_EQ(sponsored->CurrentState(), SponsoredScreen::State::Playing);
    // Steps through a whole wait time again, to show that the offer's own timer does not swap the
    // button while the video covers it.
    Step(static_cast<int>(ContinueGamePopup::VideoWaitTime * Second));
    EXPECT_TRUE(Shown("ContinuePlayButton")) << "the offer under the video keeps its button";
    EXPECT_FALSE(Shown("ContinueFreeButton"));
}

// The only video is the one the player asks for on the continue offer: none comes up
// as a level starts or while it is played, though one is ready all the while.
TEST_F(ContinueVideoTest, NoOtherVideoShowsInPlayOrAtTheStartOfALevel) {
    OpenMainScreen(1.0, 0.5);
    // A video must be ready before play starts; otherwise the loop below would prove nothing about
    // holding it back.
    ASSERT_TRUE(StepUntil([&] { return AdsController::Instance()->IsVideoReady(); }, 2 * Second));
    ASSERT_TRUE(ClickWhenReady("PlayButton", 60));
    for (int frame = 0; frame < 20 * Second; ++frame) {
        Step();
        // Checked on every one of the 1200 frames, so a video that came and went would be caught
        // too. Being fatal, it stops at the first bad frame.
        ASSERT_EQ(sponsored->CurrentState(), SponsoredScreen::State::Idle) << "frame " << frame << " after play";
    }
    // Guards the loop above: a level that never left its preparation would have shown no video
    // either.
    EXPECT_NE(manager->GameState, GameState::Preparing) << "the level got going";
}

// The offer stands still and quiet: the level paused, the music faded out and paused.
TEST_F(ContinueVideoTest, TheOfferPausesAndMutesTheGame) {
    OpenOffer(1.0, 1.0);
    EXPECT_EQ(manager->GameState, GameState::Paused);
    // The state changes at once but the music fades, so it is checked a second later.
    Step(Second);
    const AudioSource* music = AudioManager::Instance()->musicSource;
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPaused());
}

// "No, thanks" is the video button's equal: the same size, the same face, the same
// size of text.
TEST_F(ContinueVideoTest, NoThanksIsAsPlainAsTheVideoButton) {
    OpenOffer(1.0, 1.0);
    ASSERT_TRUE(StepUntil([&] { return Shown("ContinuePlayButton"); }, 2));
    GameObject* video = scene->Find("ContinuePlayButton");
    GameObject* decline = scene->Find("ContinueCloseButton");
    // Has to be fatal: the objects are dereferenced from here on, as are the images and texts
    // after their own checks.
    ASSERT_TRUE(video && decline);
    EXPECT_EQ(RectTransform::Of(*decline).SizeDelta(), RectTransform::Of(*video).SizeDelta());
    const Image* videoFace = video->GetComponent<Image>();
    const Image* declineFace = decline->GetComponent<Image>();
    ASSERT_TRUE(videoFace && declineFace);
    EXPECT_EQ(declineFace->GetSprite(), videoFace->GetSprite());
    const Text* videoText = video->GetComponentInChildren<Text>();
    const Text* declineText = decline->GetComponentInChildren<Text>();
    ASSERT_TRUE(videoText && declineText);
    EXPECT_EQ(declineText->FontSize(), videoText->FontSize());
}

} // namespace
