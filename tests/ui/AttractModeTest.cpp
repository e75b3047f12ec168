/*
 * Steps the game scene frame by frame to check the demo that starts when the main screen is left
 * without input: when it begins, what holds it back, how it ends and that it stores nothing. SetUp
 * loads the scene and looks up the managers the tests read. Tests that need a running demo call
 * StartDemo first, which waits out the idle time and then waits for play to begin. Input goes in
 * as raw SDL events through DeviceFrame, or through helpers such as PressBack and PadPress.
 */
#include <string>

#include "foundation/LevelStatistics.hpp"
#include "foundation/PlayerData.hpp"
#include "gameplay/GameManager.hpp"
#include "gameplay/LevelParams.hpp"
#include "heroine/Mirel.hpp"
#include "hud/LivesIndicator.hpp"
#include "platform/input/Gamepad.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/VirtualGamepad.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/services/MemoryAnalyticsSink.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scenes/GameScene.hpp"
#include "support/SceneFixture.hpp"
#include "ui/AttractMode.hpp"
#include "ui/ViewManager.hpp"
#include "ui/screens/MainScreen.hpp"

namespace {

// Counts at 60 frames a second, so an idle time of 10 seconds would be 600 frames. The cast drops
// any fraction, and the tests step past this number rather than exactly to it.
constexpr int IdleFrames = static_cast<int>(AttractMode::IdleSeconds * 60.0f);

// The game scene on its main screen, as a player who has seen the tutorial leaves it.
class AttractModeTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Set before the scene loads. FingerDownOn divides by these same two numbers, so they must
        // change together.
        Screen::SetSize(540, 960);
        PlayerData::SetTutorialShowed(true);
        RegisterGameScene();
        ASSERT_TRUE(SceneManager::LoadSceneNow(*scene, "Game"));
        Step();
        view = ViewManager::Instance();
        manager = GameManager::Instance();
        attract = scene->FindObjectOfType<AttractMode>();
        ASSERT_NE(attract, nullptr);
    }
    void StartDemo() {
        Step(IdleFrames + 1);
        ASSERT_TRUE(attract->Running());
        // A running demo is not yet a level in play, so up to 90 more frames are allowed for the
        // level to begin.
        ASSERT_TRUE(StepUntil([&] { return manager->IsGamePlaying(); }, 90));
    }
    // A frame with an event as SDL would deliver it from the device.
    void DeviceFrame(const SDL_Event& event) {
        // The order matters: the input frame is opened, the event goes into it, and only then does
        // the scene step and react.
        Input::BeginFrame();
        Input::HandleEvent(event);
        Gamepad::BeginFrame();
        Step();
    }
    static SDL_Event Key(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        return e;
    }
    // A key pressed and let go, frame by frame.
    void KeyPress(SDL_Scancode code) {
        DeviceFrame(Key(SDL_KEYDOWN, code));
        DeviceFrame(Key(SDL_KEYUP, code));
    }
    // A finger down on a button, in the window's fractions from the top-left.
    SDL_Event FingerDownOn(const std::string& name) const {
        // The rectangle is measured upwards from the bottom and SDL's fraction downwards from the
        // top, hence the flip of y. A centre at (270, 240) becomes (0.5, 0.75).
        const glm::vec2 centre = scene->Find(name)->GetComponent<RectTransform>()->ScreenRect().Center();
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.touchId = 1;
        e.tfinger.x = centre.x / 540.0f;
        e.tfinger.y = 1.0f - centre.y / 960.0f;
        return e;
    }
    bool Demoing() const { return attract->Running(); }
    // The veil and the backdrop are exactly the other way round while a demo runs. The screen and
    // popup checks show that the ending input opened nothing.
    bool MenuAsItWas() const {
        return !attract->Veil->ActiveSelf() && attract->Backdrop->ActiveSelf() &&
               view->CurrentScreen() == view->MainScreen && view->IsAllPopupsClosed();
    }
    std::size_t EventsReported() const { return Analytics::FindSink<MemoryAnalyticsSink>()->Events().size(); }

    ViewManager* view = nullptr;
    GameManager* manager = nullptr;
    AttractMode* attract = nullptr;
};

TEST_F(AttractModeTest, BotPlaysALevelBehindTheDimmedMenuAfterTheIdleTime) {
    // Two frames short of the wait, then three more: the demo must start within IdleFrames + 1,
    // the same count StartDemo uses.
    Step(IdleFrames - 2);
    EXPECT_FALSE(Demoing());
    EXPECT_EQ(manager->Mirel, nullptr);
    Step(3);
    ASSERT_TRUE(Demoing());
    EXPECT_TRUE(manager->Demo);
    EXPECT_TRUE(attract->Veil->ActiveSelf()) << "the veil dims the menu and shows the label";
    EXPECT_FALSE(attract->Backdrop->ActiveSelf()) << "the level shows behind the menu";
    EXPECT_EQ(view->CurrentScreen(), view->MainScreen);
    ASSERT_TRUE(StepUntil([&] { return manager->IsGamePlaying(); }, 90));
    const float x = manager->Mirel->GetTransform().Position().x;
    const float y = manager->Mirel->GetTransform().Position().y;
    Step(600);
    // Checked again because ten seconds have passed and the heroine exists only while there is a
    // level.
    ASSERT_NE(manager->Mirel, nullptr);
    EXPECT_LT(manager->Mirel->GetTransform().Position().y, y) << "she falls";
    EXPECT_NE(manager->Mirel->GetTransform().Position().x, x) << "the bot steers";
    EXPECT_EQ(attract->Demos(), 1);
}

TEST_F(AttractModeTest, InputBeforeTheIdleTimeStartsTheWaitAgain) {
    // Without the reset the frames would add up to IdleFrames + 62, counting the two of the key
    // press, and the demo would be running by the check.
    Step(IdleFrames - 60);
    KeyPress(SDL_SCANCODE_A);
    Step(120);
    EXPECT_FALSE(Demoing()) << "the key reset the wait";
    Step(IdleFrames);
    EXPECT_TRUE(Demoing());
}

TEST_F(AttractModeTest, NoDemoInTheBackgroundOverAPopupOrInPlay) {
    Input::LoseFocus();
    Step(IdleFrames + 60);
    EXPECT_FALSE(Demoing()) << "the window is in the background";
    Input::GainFocus();
    PressBack();
    ASSERT_FALSE(view->IsAllPopupsClosed()) << "the quit question is open";
    Step(IdleFrames + 60);
    EXPECT_FALSE(Demoing());
    // A second press closes the quit question, so that the play button can be reached.
    PressBack();
    Step(30);
    ASSERT_TRUE(ClickWhenReady("PlayButton"));
    Step(IdleFrames + 60);
    EXPECT_FALSE(Demoing()) << "a level of the player's own";
    EXPECT_FALSE(manager->Demo);
}

// Each kind of input ends the demo, and does nothing else: the menu is as it was.
class DemoEndingTest : public AttractModeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DemoEndingTest, AnyInputReturnsToTheMenuAndDoesNothingElse) {
    // A string, so that the comparisons below look at the text and not at pointers.
    const std::string how = GetParam();
    // Plugged in before the demo starts, so the input under test is the press or the stick and not
    // the pad's arrival.
    if (how.starts_with("Pad")) PlugPad();
    StartDemo();
    if (how == "TouchOnPlay") {
        // Down and up on the same button make a whole tap, which would start a game if the menu
        // received it.
        DeviceFrame(FingerDownOn("PlayButton"));
        SDL_Event up = FingerDownOn("PlayButton");
        up.type = SDL_FINGERUP;
        DeviceFrame(up);
    } else if (how == "Escape") {
        KeyPress(SDL_SCANCODE_ESCAPE);
    } else if (how == "Space") {
        KeyPress(SDL_SCANCODE_SPACE);
    } else if (how == "PadSouth") {
        PadPress(GamepadButton::South);
    } else if (how == "PadStick") {
        PadFrame([] { VirtualGamepad::SetStick({0.0f, 0.9f}); });
    }
    // Whole frames, each with its input frame, as the app runs them.
    for (int i = 0; i < 30; ++i) PadFrame();
    EXPECT_FALSE(Demoing());
    EXPECT_TRUE(MenuAsItWas()) << "no game started, no question asked";
    EXPECT_EQ(manager->Mirel, nullptr) << "the demo level is cleared away";
    EXPECT_FALSE(manager->IsGamePlaying());
    EXPECT_FALSE(manager->Demo);
    PressBack();
    EXPECT_FALSE(view->IsAllPopupsClosed()) << "the back key works again after the demo";
}

// A name also chooses the branch in the test, and the prefix "Pad" plugs in the pad. A name
// without a branch would send no input, and the demo would go on.
INSTANTIATE_TEST_SUITE_P(Inputs, DemoEndingTest,
                         ::testing::Values("TouchOnPlay", "Escape", "Space", "PadSouth", "PadStick"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(AttractModeTest, NothingOfTheDemoIsStoredOrReported) {
    // Compared as a difference, since events may already have been reported before the demo.
    const std::size_t eventsBefore = EventsReported();
    StartDemo();
    // Her last life goes: no continue offer, the level is simply over.
    while (manager->LivesIndicator->IsAlive()) manager->LivesIndicator->LoseLive();
    manager->OnLastLifeLost();
    EXPECT_TRUE(view->IsAllPopupsClosed()) << "no continue offer in a demo";
    EXPECT_EQ(manager->GameState, GameState::Finished);
    // The next demo level comes after a pause; this one reaches its end.
    ASSERT_TRUE(StepUntil([&] { return manager->IsGamePlaying(); }, 60 * 4));
    // Depth is negative y, so this puts her 5 units past the end: a length of 100 gives y = -105.
    // The next step then finishes the level.
    manager->Mirel->GetTransform().SetLocalPosition({0.0f, -manager->LevelParams->LevelLength - 5.0f, 0.0f});
    Step();
    ASSERT_EQ(manager->GameState, GameState::Finished);
    // Half a second in which a popup would have had time to open.
    Step(30);
    EXPECT_TRUE(view->IsAllPopupsClosed()) << "no level-completed popup";
    EXPECT_EQ(PlayerData::CurrentLevelNumber(), 1) << "no progress";
    EXPECT_EQ(PlayerData::HighScore(), 0);
    EXPECT_FALSE(PlayerData::LevelStartRegistered());
    EXPECT_EQ(PlayerData::CurrentBackType(), LevelBackType::NoBack) << "no theme stored";
    EXPECT_EQ(EventsReported(), eventsBefore) << "no analytics event";
    EXPECT_TRUE(LevelStatistics::Read().empty()) << "no plays, wins or roses counted";
    EXPECT_TRUE(Demoing()) << "demo levels follow one another";
}

} // namespace
