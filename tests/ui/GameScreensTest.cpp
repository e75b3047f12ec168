/*
 * Plays the real game scene through button names, keys, pad presses and focus events, and checks
 * what the player and the stored data end up with. A test brings the game to a situation with the
 * fixture's helpers, steps frames until a state is reached or a frame budget runs out, then
 * compares the current screen, the open popups, the player data and the analytics events. Order
 * matters: a level must be running before lives are taken or the heroine is moved to its end.
 * Frame budgets count 60 frames to the second, so they double as checks of how long an animation
 * may take.
 */
#include <string>
#include <vector>

#include "foundation/PlayerData.hpp"
#include "foundation/StringExtensions.hpp"
#include "gameplay/GameManager.hpp"
#include "hud/ResumeCountdown.hpp"
#include "heroine/Mirel.hpp"
#include "hud/LivesIndicator.hpp"
#include "gameplay/LevelParams.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/VirtualGamepad.hpp"
#include "platform/ui/FocusNavigator.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/MemoryAnalyticsSink.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameScene.hpp"
#include "support/SceneFixture.hpp"
#include "ui/LevelLabel.hpp"
#include "ui/ScreenLock.hpp"
#include "ui/ViewManager.hpp"
#include "ui/popups/ContinueGamePopup.hpp"
#include "ui/popups/LevelCompletedPopup.hpp"
#include "ui/popups/LevelFailedPopup.hpp"
#include "ui/popups/PausePopup.hpp"
#include "ui/popups/QuitGamePopup.hpp"
#include "ui/screens/GameScreen.hpp"
#include "ui/screens/MainScreen.hpp"
#include "ui/screens/TutorialScreen.hpp"

namespace {

// The real game scene, opened on its main screen, played through its buttons by name
// as a script's "click" would.
class GameScreensTest : public SceneFixture {
protected:
    // The base fixture comes first because it supplies the scene that the game is loaded into. The
    // two singletons are read last, once the loaded scene has run a frame, and the tests reach
    // screens, popups and level through them.
    void SetUp() override {
        SceneFixture::SetUp();
        Screen::SetSize(540, 960);
        RegisterGameScene();
        ASSERT_TRUE(SceneManager::LoadSceneNow(*scene, "Game"));
        Step();
        view = ViewManager::Instance();
        manager = GameManager::Instance();
    }

    // From the main screen into play of the stored level, tutorial already seen.
    void PlayLevel() {
        // The flag has to be stored before the click: without it the play button opens the
        // tutorial and the level would not start within the wait below.
        PlayerData::SetTutorialShowed(true);
        ASSERT_TRUE(Click("PlayButton"));
        // Preparing, the heroine's drop into the level, takes about a second, so 90 frames leave
        // half a second to spare.
        ASSERT_TRUE(StepUntil([&] { return manager->IsGamePlaying(); }, 90));
    }
    // Every life lost, as cards would take them; the last one asks for the continue.
    void LoseAllLives() {
        while (manager->LivesIndicator->IsAlive()) manager->LivesIndicator->LoseLive();
        // Emptying the indicator does not end anything by itself; this call makes the manager
        // react. The first time in a level it pauses and offers the continue, and once the second
        // chance is used it finishes the level straight away.
        manager->OnLastLifeLost();
    }
    // The heroine put past the level's length: the next frame ends the level.
    void FinishLevel() {
        // The heroine descends along negative y, so the end of the level lies at minus its length.
        // The 5 extra units put her clearly beyond it: a level of length 100 gives y = -105.
        manager->Mirel->GetTransform().SetLocalPosition({0.0f, -manager->LevelParams->LevelLength - 5.0f, 0.0f});
        Step();
        ASSERT_EQ(manager->GameState, GameState::Finished);
    }
    // The level ended and its win played out: the completed popup has opened.
    void CompleteLevel() {
        FinishLevel();
        ASSERT_TRUE(StepUntil([&] { return !view->IsAllPopupsClosed(); }, WinFrames + 1));
    }
    // Seconds to frames, rounded to nearest. The cast cuts the fraction off, so without the added
    // half a product of 71.9999 would become 71 frames instead of 72.
    static constexpr int WinFrames = static_cast<int>(GameScreen::LevelCompletedPopupDelay * 60.0f + 0.5f);
    // Names of the open popups in the view's own order. Tests compare the whole list, so an
    // unexpected second popup fails them as surely as a missing one.
    std::vector<std::string> Popups() const {
        std::vector<std::string> names;
        for (const BasePopup* popup : view->CurrentPopups()) names.push_back(popup->Name());
        return names;
    }
    const BaseScreen* Current() const { return view->CurrentScreen(); }
    std::vector<AnalyticsEvent> Events() const { return Analytics::FindSink<MemoryAnalyticsSink>()->Events(); }
    // Walks from the newest event back, so the latest one wins when a name was reported several
    // times. Null means that no such event was reported.
    const AnalyticsEvent* LastEvent(const std::string& name) const {
        const auto& events = Analytics::FindSink<MemoryAnalyticsSink>()->Events();
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->name == name) return &*it;
        }
        return nullptr;
    }
    // Both lookups throw when the parameter is missing or is not an int, so a malformed event
    // fails the test rather than passing as level 0.
    static int LevelOf(const AnalyticsEvent& event) { return std::get<int>(event.parameters.at("Level")); }

    static constexpr int PopupFrames = 20;  // a popup's 0.3 s and a frame or two

    // Borrowed from the loaded scene, not owned, and null until SetUp has run.
    ViewManager* view = nullptr;
    GameManager* manager = nullptr;
};

// The play caption belongs to a player who has not started yet; after a first visit to a level the
// same text shows the level number instead.
TEST_F(GameScreensTest, OpensOnTheMainScreenWithThePlayCaption) {
    EXPECT_EQ(Current(), view->MainScreen);
    EXPECT_EQ(view->MainScreen->LevelText->GetText(), StringExtensions::Localize("game_play"));
    EXPECT_TRUE(view->IsAllPopupsClosed());
    EXPECT_FALSE(view->GameScreen->UIScreen->ActiveSelf()) << "no HUD over the main screen";
}

// The bounds pin the second from both sides: a tap after 58 frames is still refused, and one must
// be accepted within the next 4. The second page starts its own wait, so the first tap on it is
// refused again.
TEST_F(GameScreensTest, FirstPlayShowsTheTutorialWhosePagesIgnoreTouchesForASecond) {
    ASSERT_TRUE(Click("PlayButton"));
    EXPECT_EQ(Current(), view->TutorialScreen);
    EXPECT_EQ(view->TutorialScreen->TutorialState(), 1);
    EXPECT_FALSE(Click("TutorialButton")) << "the tap that pressed play does not turn the page";
    Step(58);
    EXPECT_FALSE(Click("TutorialButton"));
    ASSERT_TRUE(ClickWhenReady("TutorialButton", 4));
    EXPECT_EQ(view->TutorialScreen->TutorialState(), 2);
    EXPECT_EQ(view->TutorialScreen->screenImage->GetSprite(), view->TutorialScreen->tutorialSprite2);
    EXPECT_FALSE(PlayerData::TutorialShowed()) << "stored only once the second page is passed";
    EXPECT_FALSE(Click("TutorialButton"));
    ASSERT_TRUE(ClickWhenReady("TutorialButton", 62));
    EXPECT_TRUE(PlayerData::TutorialShowed());
    EXPECT_EQ(Current(), view->GameScreen);
    // Passing the last page starts the level itself; play is not pressed a second time.
    EXPECT_EQ(manager->GameState, GameState::Preparing);
    EXPECT_TRUE(StepUntil([&] { return manager->IsGamePlaying(); }, 62));
}

TEST_F(GameScreensTest, BackOnTheTutorialDoesNothing) {
    ASSERT_TRUE(Click("PlayButton"));
    PressBack();
    EXPECT_EQ(Current(), view->TutorialScreen);
    EXPECT_TRUE(view->IsAllPopupsClosed());
}

TEST_F(GameScreensTest, SecondPlaySkipsTheTutorialAndTheMainScreenShowsTheLevel) {
    PlayLevel();
    view->GameScreen->PauseLevel();
    ASSERT_TRUE(ClickWhenReady("PauseMenuButton"));
    // The pause popup leaves first, so the main screen is given the length of a popup's exit to
    // appear.
    ASSERT_TRUE(StepUntil([&] { return Current() == view->MainScreen; }, PopupFrames));
    EXPECT_EQ(view->MainScreen->LevelText->GetText(), LevelLabel::Text(1));
    EXPECT_EQ(manager->Mirel, nullptr) << "the level was cleared";
    ASSERT_TRUE(Click("PlayButton"));
    EXPECT_EQ(Current(), view->GameScreen);
}

// The same win yields two numbers. The popup's title names the level just played, 4, while the
// stored level and the event's parameter both carry the next one, 5.
TEST_F(GameScreensTest, CompletedLevelAdvancesTheLevelDrawsAThemeAndReports) {
    PlayerData::SetCurrentLevelNumber(4);
    PlayLevel();
    // Written after the level has started and before it is won, so that a different value
    // afterwards can only come from the win.
    PlayerData::SetCurrentBackType(LevelBackType::NoBack);
    CompleteLevel();
    EXPECT_EQ(PlayerData::CurrentLevelNumber(), 5);
    EXPECT_NE(PlayerData::CurrentBackType(), LevelBackType::NoBack) << "a new theme was drawn";
    EXPECT_EQ(Popups(), std::vector<std::string>{"LevelCompletedPopup"});
    EXPECT_EQ(view->LevelCompletedPopup->TitleText->GetText(), Localization::Format("game_levelCompleted", 4));
    const AnalyticsEvent* completed = LastEvent("LevelCompleted");
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(LevelOf(*completed), 5);
}

// The stored level and the report do not wait for the win to play out; the popup does.
TEST_F(GameScreensTest, TheCompletedPopupRisesOnceTheWinHasPlayedOut) {
    PlayLevel();
    FinishLevel();
    EXPECT_EQ(PlayerData::CurrentLevelNumber(), 2);
    EXPECT_NE(LastEvent("LevelCompleted"), nullptr);
    // FinishLevel has already run the frame that ended the level, so the checks bracket the delay:
    // two frames short of it nothing is open, and three frames later, one past it, the popup is.
    Step(WinFrames - 2);
    EXPECT_TRUE(view->IsAllPopupsClosed()) << "the fireworks still have the screen";
    Step(3);
    EXPECT_EQ(Popups(), std::vector<std::string>{"LevelCompletedPopup"});
}

TEST_F(GameScreensTest, NextLevelStartsOnlyOnceThePopupHasLeft) {
    PlayLevel();
    CompleteLevel();
    ASSERT_TRUE(ClickWhenReady("NextButton"));
    // A popup's 0.3 s is 18 frames. After 16 the exit is still running and the old level must
    // remain finished; after 20 it is over and the next level must be preparing.
    Step(PopupFrames - 4);
    EXPECT_EQ(manager->GameState, GameState::Finished) << "still leaving the screen";
    Step(4);
    EXPECT_EQ(manager->GameState, GameState::Preparing);
    EXPECT_TRUE(view->IsAllPopupsClosed());
    EXPECT_EQ(Current(), view->GameScreen);
    EXPECT_EQ(manager->LevelParams->LevelNumber, 2);
}

TEST_F(GameScreensTest, BackOnTheCompletedPopupGoesToTheNextLevel) {
    PlayLevel();
    CompleteLevel();
    PressBack();
    // Back was pressed as soon as the popup opened, without waiting for its entry, so the budget
    // is 25 frames instead of the usual 20.
    EXPECT_TRUE(StepUntil([&] { return manager->GameState == GameState::Preparing; }, PopupFrames + 5));
    EXPECT_EQ(PlayerData::CurrentLevelNumber(), 2);
}

// The high score: stored only when beaten; otherwise (also when equal) the best is shown.
struct HighScoreCase {
    const char* name;
    // The best before the game and the points made in it; storedAfter is the best that must be
    // kept.
    int stored, score;
    int storedAfter;
    // Decides the caption and the badge together, so the two cannot disagree.
    bool newHigh;
};

class HighScoreTest : public GameScreensTest, public ::testing::WithParamInterface<HighScoreCase> {};

TEST_P(HighScoreTest, CompletedPopupShowsAndStoresTheBest) {
    const HighScoreCase c = GetParam();
    PlayerData::SetHighScore(c.stored);
    PlayLevel();
    // Set while the level runs and before it is completed, because the comparison with the stored
    // best is made at the end of the level.
    manager->Score = c.score;
    CompleteLevel();
    EXPECT_EQ(PlayerData::HighScore(), c.storedAfter);
    LevelCompletedPopup& popup = *view->LevelCompletedPopup;
    EXPECT_EQ(popup.ScoreText->GetText(), Localization::Format("game_Score", c.score));
    // Without a new high the line shows the best that stands, not this game's points: 120 points
    // against a stored 500 show 500.
    EXPECT_EQ(popup.HighScoreText->GetText(), c.newHigh ? StringExtensions::Localize("game_newHigh")
                                                          : Localization::Format("game_highScore", c.storedAfter));
    EXPECT_EQ(popup.NewHighBadge->ActiveSelf(), c.newHigh);
}

// The cases sit on both sides of a strict comparison: 501 against 500 is a new high, 120 against
// 120 is not. A first game with 0 points does not beat the initial 0 either, so it earns no badge.
INSTANTIATE_TEST_SUITE_P(Scores, HighScoreTest,
                         ::testing::Values(HighScoreCase{"FirstPositive", 0, 120, 120, true},
                                           HighScoreCase{"FirstZero", 0, 0, 0, false},
                                           HighScoreCase{"Equal", 120, 120, 120, false},
                                           HighScoreCase{"Lower", 500, 120, 500, false},
                                           HighScoreCase{"Beaten", 500, 501, 501, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Declining runs in stages: the continue popup leaves, the level finishes and is reported in the
// same moment, and only after the fade does the failed popup open. The level number stays 3 in
// both the event and the store, where a win would have moved it on.
TEST_F(GameScreensTest, DeclinedContinueFailsTheLevelAndThePopupFollowsTheFade) {
    PlayerData::SetCurrentLevelNumber(3);
    PlayLevel();
    LoseAllLives();
    EXPECT_EQ(manager->GameState, GameState::Paused);
    EXPECT_EQ(Popups(), std::vector<std::string>{"ContinueGamePopup"});
    ASSERT_TRUE(ClickWhenReady("ContinueCloseButton"));
    ASSERT_TRUE(StepUntil([&] { return manager->GameState == GameState::Finished; }, PopupFrames));
    const AnalyticsEvent* failed = LastEvent("LevelFailed");
    ASSERT_NE(failed, nullptr) << "reported at once";
    EXPECT_EQ(LevelOf(*failed), 3);
    EXPECT_TRUE(view->IsAllPopupsClosed()) << "the failed popup waits for the heroine's fade";
    EXPECT_TRUE(StepUntil([&] { return !view->IsAllPopupsClosed(); }, 70));
    EXPECT_EQ(Popups(), std::vector<std::string>{"LevelFailedPopup"});
    EXPECT_EQ(PlayerData::CurrentLevelNumber(), 3);
}

TEST_F(GameScreensTest, BackOnTheFailedPopupDoesNothingAndReplayPlaysTheLevelAgain) {
    PlayerData::SetCurrentLevelNumber(3);
    PlayLevel();
    LoseAllLives();
    ASSERT_TRUE(ClickWhenReady("ContinueCloseButton"));
    // Both conditions are needed. A popup counts as open while it is still moving, and the screen
    // lock swallows taps until it has settled, so the plain click on replay below would be
    // refused.
    ASSERT_TRUE(StepUntil([&] { return !view->IsAllPopupsClosed() && !ScreenLock::Instance()->IsLocked(); }, 120));
    PressBack();
    EXPECT_EQ(Popups(), std::vector<std::string>{"LevelFailedPopup"});
    ASSERT_TRUE(Click("ReplayButton"));
    ASSERT_TRUE(StepUntil([&] { return manager->GameState == GameState::Preparing; }, PopupFrames));
    EXPECT_EQ(manager->LevelParams->LevelNumber, 3);
}

TEST_F(GameScreensTest, BackOnTheContinuePopupDeclines) {
    PlayLevel();
    LoseAllLives();
    // Lets the popup finish its entry, so that back reaches it at rest.
    Step(PopupFrames);
    PressBack();
    EXPECT_TRUE(StepUntil([&] { return manager->GameState == GameState::Finished; }, PopupFrames));
    EXPECT_NE(LastEvent("LevelFailed"), nullptr);
}

TEST_F(GameScreensTest, ContinueWithNoVideoToShowIsGrantedOnceAndTheNextLossFails) {
    PlayLevel();
    LoseAllLives();
    // No video comes within 5 s: the free continue stands in for the video button.
    ASSERT_TRUE(ClickWhenReady("ContinueFreeButton", static_cast<int>(ContinueGamePopup::VideoWaitTime * 60) + 2));
    // The popup's exit, then the 3-2-1 count back into play.
    ASSERT_TRUE(StepUntil([&] { return manager->IsGamePlaying(); }, PopupFrames + ResumeCountdown::From * 60 + 2));
    EXPECT_TRUE(view->ContinueGamePopup->SecondChance());
    EXPECT_TRUE(manager->SecondChanceUsed());
    // The continue gives back a single life, not the full set.
    EXPECT_EQ(manager->LivesIndicator->LivesCount(), 1);
    EXPECT_TRUE(manager->Mirel->IsGodMode());
    // Takes the lives straight from the indicator, so the god mode just granted does not prevent
    // the loss. As the second chance is spent, the manager skips the paused offer and finishes the
    // level.
    LoseAllLives();
    EXPECT_EQ(manager->GameState, GameState::Finished) << "no second offer in the same level";
    EXPECT_TRUE(view->IsAllPopupsClosed());
}

TEST_F(GameScreensTest, PauseWorksOnlyWhilePlaying) {
    // PlayLevel is no use here, since it waits until the level is in play and the test needs the
    // phase before that.
    PlayerData::SetTutorialShowed(true);
    ASSERT_TRUE(Click("PlayButton"));
    ASSERT_EQ(manager->GameState, GameState::Preparing);
    // The button does take the tap, hence true; it is the pause itself that is turned down while
    // the level prepares.
    EXPECT_TRUE(Click("PauseButton"));
    EXPECT_TRUE(view->IsAllPopupsClosed()) << "no pause during the start animation";
    ASSERT_TRUE(StepUntil([&] { return manager->IsGamePlaying(); }, 90));
    ASSERT_TRUE(Click("PauseButton"));
    EXPECT_EQ(manager->GameState, GameState::Paused);
    EXPECT_EQ(Popups(), std::vector<std::string>{"PausePopup"});
    EXPECT_EQ(view->PausePopup->LevelText->GetText(), LevelLabel::Text(1));
}

TEST_F(GameScreensTest, AClickWhileThePopupMovesIsIgnored) {
    PlayLevel();
    ASSERT_TRUE(Click("PauseButton"));
    // Five of the entry's 18 frames, so the panel is still on its way in.
    Step(5);
    EXPECT_FALSE(Click("ResumeButton")) << "the lock takes the tap during the entry";
    EXPECT_EQ(manager->GameState, GameState::Paused);
    ASSERT_TRUE(ClickWhenReady("ResumeButton", PopupFrames));
    EXPECT_EQ(manager->GameState, GameState::Paused) << "paused until the panel has left";
    EXPECT_TRUE(StepUntil([&] { return manager->IsGamePlaying(); }, PopupFrames));
}

// Each way of pausing a level in play opens the pause popup over the frozen level.
class PauseTriggerTest : public GameScreensTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Only delivers the input; the caller steps a frame afterwards so that the game can respond to
    // it.
    void Trigger(const std::string& how) {
        if (how == "PauseButton") {
            ASSERT_TRUE(Click("PauseButton"));
        } else if (how == "BackKey") {
            PressBack();
        } else if (how == "FocusLost") {
            Input::LoseFocus();
        } else if (how == "PadStart") {
            PadPress(GamepadButton::Start);
        } else if (how == "PadEast") {
            PadPress(GamepadButton::East);
        } else if (how == "PadPulledOut") {
            PadFrame([] { VirtualGamepad::Unplug(); });
        } else {
            // "Background" arrives here, as would any name not matched above. The event goes to
            // the input directly, inside a freshly begun input frame, with everything but its type
            // zeroed.
            Input::BeginFrame();
            SDL_Event event{};
            event.type = SDL_APP_WILLENTERBACKGROUND;
            Input::HandleEvent(event);
        }
    }
};

TEST_P(PauseTriggerTest, PausesAndShowsThePopup) {
    // A pad has to be present before it can be pressed or pulled out. The prefix covers the three
    // pad triggers, so a new one should keep it.
    if (std::string(GetParam()).starts_with("Pad")) PlugPad();
    PlayLevel();
    Trigger(GetParam());
    Step();
    EXPECT_EQ(manager->GameState, GameState::Paused);
    EXPECT_EQ(Popups(), std::vector<std::string>{"PausePopup"});
    // Compared exactly after a further second: a paused level does not move the heroine at all, so
    // no tolerance is called for.
    const float y = manager->Mirel->GetTransform().LocalPosition().y;
    Step(60);
    EXPECT_EQ(manager->Mirel->GetTransform().LocalPosition().y, y) << "the level stands still";
}

// Each string is at once the trigger's key and the test's name, so a new one needs its own branch
// in Trigger and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Triggers, PauseTriggerTest,
                         ::testing::Values("PauseButton", "BackKey", "FocusLost", "Background", "PadStart",
                                           "PadEast", "PadPulledOut"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(GameScreensTest, ALevelThatBeginsWithoutFocusIsPausedAtOnce) {
    PlayerData::SetTutorialShowed(true);
    ASSERT_TRUE(Click("PlayButton"));
    // Focus goes while the level is preparing, when a pause is refused. The loss must therefore
    // still count when play begins about a second later, which the 70 frames cover.
    Input::LoseFocus();
    Step(70);
    EXPECT_EQ(manager->GameState, GameState::Paused) << "the drop ended while the game was away";
    EXPECT_EQ(Popups(), std::vector<std::string>{"PausePopup"});
}

TEST_F(GameScreensTest, FocusLostOnTheMainScreenChangesNothing) {
    Input::LoseFocus();
    Step();
    EXPECT_EQ(Current(), view->MainScreen);
    EXPECT_TRUE(view->IsAllPopupsClosed());
}

TEST_F(GameScreensTest, BackOnThePausePopupResumes) {
    PlayLevel();
    view->GameScreen->PauseLevel();
    Step(PopupFrames);
    PressBack();
    // Resuming from a pause has no 3-2-1 count, unlike the continue: play is back within a popup's
    // exit.
    EXPECT_TRUE(StepUntil([&] { return manager->IsGamePlaying(); }, PopupFrames));
}

TEST_F(GameScreensTest, PadStartOnThePausePopupPlaysOn) {
    PlugPad();
    PlayLevel();
    PadPress(GamepadButton::Start);
    Step(PopupFrames);
    // The same button opens and closes the popup, so the second press proves something only if the
    // first one left it open.
    ASSERT_EQ(Popups(), std::vector<std::string>{"PausePopup"});
    PadPress(GamepadButton::Start);
    EXPECT_TRUE(StepUntil([&] { return manager->IsGamePlaying(); }, PopupFrames));
}

TEST_F(GameScreensTest, PadPulledOutOnTheMainScreenChangesNothingAndEastAsksBeforeQuitting) {
    PlugPad();
    PadFrame([] { VirtualGamepad::Unplug(); });
    EXPECT_EQ(Current(), view->MainScreen);
    EXPECT_TRUE(view->IsAllPopupsClosed());
    // Plugged in again because the pad was just removed and east needs one.
    PlugPad();
    PadPress(GamepadButton::East);
    EXPECT_EQ(Popups(), std::vector<std::string>{"QuitGamePopup"}) << "east is the back key";
}

// Follows one pad through the whole path: the ring appears with the pad, starts on the play
// button, moves by the d-pad, hides while the level is played and returns with the pause popup.
TEST_F(GameScreensTest, PadWalksTheMenusWithTheFocusRingButNotThePlay) {
    FocusNavigator* ring = scene->FindObjectOfType<FocusNavigator>();
    ASSERT_NE(ring, nullptr);
    Step();
    EXPECT_FALSE(ring->Shown()) << "no pad, no ring";
    PlugPad();
    EXPECT_TRUE(ring->Shown());
    ASSERT_NE(ring->Focused(), nullptr);
    EXPECT_EQ(ring->Focused()->GetGameObject().Name(), "PlayButton");
    PadPress(GamepadButton::DpadDown);
    ASSERT_NE(ring->Focused(), nullptr);
    EXPECT_EQ(ring->Focused()->GetGameObject().Name(), "StatisticsButton") << "the button under the play button";
    PadPress(GamepadButton::DpadUp);
    EXPECT_EQ(ring->Focused()->GetGameObject().Name(), "PlayButton");

    // Stored before south is pressed, so that the button leads into the level and not to the
    // tutorial.
    PlayerData::SetTutorialShowed(true);
    PadPress(GamepadButton::South);
    ASSERT_TRUE(StepUntil([&] { return manager->IsGamePlaying(); }, 90)) << "south pressed the play button";
    EXPECT_FALSE(ring->Shown()) << "in play the pad steers";

    PadPress(GamepadButton::Start);
    Step(PopupFrames);
    EXPECT_TRUE(ring->Shown()) << "the pause popup is walked";
    ASSERT_NE(ring->Focused(), nullptr);
    const std::string first = ring->Focused()->GetGameObject().Name();
    // Either button of the popup may take the first focus; the name is printed if it is some other
    // one.
    EXPECT_TRUE(first == "ResumeButton" || first == "PauseMenuButton") << first;
}

TEST_F(GameScreensTest, EscapeOnTheMainScreenAsksBeforeQuittingOnDesktop) {
    PressBack();
    EXPECT_EQ(Popups(), std::vector<std::string>{"QuitGamePopup"});
    PressBack();
    // The question's object turns inactive when it has gone, which may take as long as a popup's
    // exit.
    EXPECT_TRUE(StepUntil([&] { return !view->QuitGamePopup->GetGameObject().ActiveSelf(); }, PopupFrames))
        << "back (like Stay) closes the question";
    EXPECT_EQ(Current(), view->MainScreen);
}

// Relies on sound being on for a new player. The second click brings it back, so both directions
// are checked, in the stored value and in the picture.
TEST_F(GameScreensTest, SoundSwitchFlipsTheStoredSwitchAndItsFace) {
    ASSERT_TRUE(Click("SoundButton"));
    EXPECT_FALSE(PlayerData::SoundEnabled());
    EXPECT_EQ(view->MainScreen->SoundButton->GetSprite(), view->MainScreen->SoundButtonOff);
    ASSERT_TRUE(Click("SoundButton"));
    EXPECT_TRUE(PlayerData::SoundEnabled());
    EXPECT_EQ(view->MainScreen->SoundButton->GetSprite(), view->MainScreen->SoundButtonOn);
}

} // namespace
