/*
 * Drives the ViewManager through screens, popups and the screen lock in a small scene built by
 * hand, checking the order of events as well as the end state. The recording screens and popups
 * append lines to one shared journal, which a test compares with the list it expects. Tests
 * advance the scene with Step, counted in frames, and look just before and just after an animation
 * should end. Later suites reuse the same fixture with a parameter, while the lock's look is
 * tested in a barer scene because it is settled when the lock wakes.
 */
#include <string>
#include <vector>

#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "services/BuildSettings.hpp"
#include "support/SceneFixture.hpp"
#include "ui/BaseScreen.hpp"
#include "ui/ScreenLock.hpp"
#include "ui/StandartPopup.hpp"
#include "ui/ViewManager.hpp"

namespace {

// Screens and popups that write what happens to them into one shared list.
using Journal = std::vector<std::string>;

class RecordingScreen : public BaseScreen {
public:
    // Must be set before the first show, hide or back, as each override writes through it.
    Journal* journal = nullptr;
    void ShowScreen() override {
        BaseScreen::ShowScreen();
        // Written after the base class has finished showing, so the line stands for a completed
        // show.
        journal->push_back(Name() + " shown");
    }
    void HideScreen() override {
        // Written before the base class hides, so whatever the base sets off while hiding comes
        // after this line.
        journal->push_back(Name() + " hidden");
        BaseScreen::HideScreen();
    }
    // The base class is not called, so a back press leaves a journal line and the screen stays as
    // it was.
    void OnBackClicked() override { journal->push_back(Name() + " back"); }
};

class RecordingPopup : public StandartPopup {
public:
    Journal* journal = nullptr;
    // Back closes the popup, animated, as the game's popups do.
    void OnBackClicked() override {
        journal->push_back(Name() + " back");
        // The false asks for an animated exit: the popup leaves the manager's list at once but
        // stays active until the exit has run.
        ViewManager::Instance()->HidePopup(this, false);
    }
};

// A 1080 x 1920 screen with the manager, two screens, two popups (panels 800 high) over
// a button, and the screen lock on its own canvas above them.
class ScreenManagerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        view = Create("Managers")->AddComponent<ViewManager>();
        Create("EventSystem")->AddComponent<EventSystem>();
        GameObject* canvas = Create("Canvas");
        canvas->AddComponent<Canvas>();
        first = AddScreen(*canvas, "First");
        second = AddScreen(*canvas, "Second");
        // Created before the popups, so that they lie over it as later children of the same
        // canvas.
        button = AddButton(*canvas);
        older = AddPopup(*canvas, "Older");
        newer = AddPopup(*canvas, "Newer");
        lock = AddLock();
        // One frame passes before the test body, so each test starts from a scene that has already
        // run.
        Step();
    }

    RecordingScreen* AddScreen(GameObject& canvas, const std::string& name) {
        GameObject* object = Create(name, &canvas.GetTransform());
        RectTransform::Of(*object).Stretch();
        // Switched off before the component is added, so the screen starts hidden and has its
        // journal before anything shows it.
        object->SetActive(false);
        auto* screen = object->AddComponent<RecordingScreen>();
        screen->journal = &journal;
        return screen;
    }

    Button* AddButton(GameObject& canvas) {
        GameObject* object = Create("Button", &canvas.GetTransform());
        RectTransform::Of(*object).SetSize({300, 120});
        object->AddComponent<Image>();
        auto* b = object->AddComponent<Button>();
        // Counts only the taps that get through to the button; a swallowed one leaves the number
        // alone.
        b->OnClick().Subscribe([this] { ++clicks; });
        return b;
    }

    RecordingPopup* AddPopup(GameObject& canvas, const std::string& name) {
        GameObject* root = Create(name, &canvas.GetTransform());
        RectTransform::Of(*root).Stretch();
        root->SetActive(false);
        auto* popup = root->AddComponent<RecordingPopup>();
        popup->journal = &journal;
        GameObject* background = Create("Background", &root->GetTransform());
        RectTransform::Of(*background).Stretch();
        popup->Background = background->AddComponent<Image>();
        // The panel does not cover the button: only the lock may swallow its taps.
        GameObject* body = Create("Body", &root->GetTransform());
        popup->Body = &RectTransform::Of(*body);
        popup->Body->SetSize({800, 800});
        // The background stretches over the whole canvas, so as a raycast target it would stand
        // between a tap and the button. Body carries no graphic at all.
        popup->Background->SetRaycastTarget(false);
        // The panel's resting height when open. Tests compare with it after an entry, and with
        // HiddenY() after an exit.
        popup->FinalY = 400.0f;
        return popup;
    }

    ScreenLock* AddLock() {
        GameObject* canvas = Create("Lock Canvas");
        // Puts the lock's canvas above the one with the popups and the button, so the blocker
        // meets a tap first.
        canvas->AddComponent<Canvas>()->SetSortingOrder(100);
        auto* screenLock = canvas->AddComponent<ScreenLock>();
        GameObject* blocker = Create("Blocker", &canvas->GetTransform());
        RectTransform::Of(*blocker).Stretch();
        blocker->AddComponent<Image>();
        // Off to begin with: this stretched image would otherwise swallow taps before any lock was
        // asked for.
        blocker->SetActive(false);
        screenLock->blockerImage = blocker;
        GameObject* status = Create("Status", &canvas->GetTransform());
        RectTransform::Of(*status);
        screenLock->lockStatusText = status->AddComponent<Text>();
        // The label shares the top canvas with the blocker, so it is kept out of hit testing and
        // cannot swallow a tap itself.
        screenLock->lockStatusText->SetRaycastTarget(false);
        return screenLock;
    }

    // Presses Escape, runs one frame and releases the key in an input frame of its own, without a
    // second step. Each call therefore costs exactly one frame of any running animation.
    void BackKeyFrame() {
        Input::BeginFrame();
        Input::KeyDown(KeyCode::Escape);
        Step();
        Input::BeginFrame();
        Input::KeyUp(KeyCode::Escape);
    }

    // Seventeen frames are 0.283 s, still inside an animation, and nineteen are 0.317 s, past it.
    // Tests bracket the end this way instead of relying on frame 18 itself.
    static constexpr int AnimationFrames = 18;  // 0.3 s at 60 Hz

    Journal journal;
    ViewManager* view = nullptr;
    RecordingScreen* first = nullptr;
    RecordingScreen* second = nullptr;
    Button* button = nullptr;
    RecordingPopup* older = nullptr;
    RecordingPopup* newer = nullptr;
    ScreenLock* lock = nullptr;
    int clicks = 0;
};

TEST_F(ScreenManagerTest, OneScreenAtATime) {
    view->SwitchScreen(first);
    view->SwitchScreen(second);
    // The whole list is compared, so a missing call fails, and so does showing the second screen
    // before the first is hidden.
    EXPECT_EQ(journal, (Journal{"First shown", "First hidden", "Second shown"}));
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    EXPECT_TRUE(second->GetGameObject().ActiveSelf());
    EXPECT_EQ(view->CurrentScreen(), second);
    EXPECT_EQ(view->PreviousScreen(), first);
}

TEST_F(ScreenManagerTest, SwitchingToTheCurrentScreenNeitherHidesItNorRunsItsListener) {
    view->SwitchScreen(first);
    int closed = 0;
    first->SetCloseListener([&] { ++closed; });
    view->SwitchScreen(first);
    EXPECT_EQ(journal, (Journal{"First shown"}));
    EXPECT_EQ(closed, 0);
    // Hiding the first screen here runs the listener, so closed becomes 1. The next two switches
    // show it and hide it again with no listener left, and closed stays 1.
    view->SwitchScreen(second);
    view->SwitchScreen(first);
    view->SwitchScreen(second);
    EXPECT_EQ(closed, 1) << "the listener runs once, when the screen is hidden, then it is cleared";
}

TEST_F(ScreenManagerTest, BackKeyReachesTheTopPopupThenTheOneBelowThenTheScreen) {
    view->SwitchScreen(first);
    view->ShowPopup(older, false);
    view->ShowPopup(newer, false);
    // The list runs from bottom to top: the popup shown last is at the back, and the back key
    // reaches that one first.
    ASSERT_EQ(view->CurrentPopups(), (std::vector<BasePopup*>{older, newer}));
    // Drops the "First shown" line, so the list below holds back presses only.
    journal.clear();

    BackKeyFrame();
    EXPECT_EQ(journal, (Journal{"Newer back"}));
    EXPECT_EQ(view->CurrentPopups(), (std::vector<BasePopup*>{older})) << "taken off the list at once";
    EXPECT_TRUE(newer->GetGameObject().ActiveSelf()) << "while its exit still runs";

    BackKeyFrame();
    EXPECT_EQ(journal, (Journal{"Newer back", "Older back"}));
    // Lets both exits run on before the third press. With no popup listed, the key falls through
    // to the screen.
    Step(AnimationFrames);
    BackKeyFrame();
    EXPECT_EQ(journal.back(), "First back");
    EXPECT_TRUE(view->IsAllPopupsClosed());
}

TEST_F(ScreenManagerTest, OpeningAnOpenPopupAgainChangesNothing) {
    view->ShowPopup(older, false);
    view->ShowPopup(newer, false);
    // Appending again would give older, newer, older, and moving it to the top would give newer,
    // older. The list must stay as it was, with newer still first in line for the back key.
    view->ShowPopup(older, false);
    EXPECT_EQ(view->CurrentPopups(), (std::vector<BasePopup*>{older, newer}));
}

TEST_F(ScreenManagerTest, LockSwallowsTapsWhileAPopupMovesButNotTheBackKey) {
    view->ShowPopup(older, false);
    EXPECT_TRUE(lock->IsLocked());
    EXPECT_EQ(lock->lockStatusText->GetText(), "LOCKED");
    // Click reports whether the tap reached the button. It does not here, so clicks is still 0 and
    // the one successful tap below makes it 1.
    EXPECT_FALSE(button->Click()) << "a tap during the entry is swallowed";
    BackKeyFrame();
    EXPECT_EQ(journal, (Journal{"Older back"})) << "the back key is not held back by the lock";
    // The key press began an exit before the entry had ended. Once that has run, the lock is off,
    // its text is empty and taps get through.
    Step(AnimationFrames);
    EXPECT_FALSE(lock->IsLocked());
    EXPECT_EQ(lock->lockStatusText->GetText(), "");
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenManagerTest, LockIsOffAfterTheEntryAnimation) {
    view->ShowPopup(older, false);
    Step(AnimationFrames - 1);
    EXPECT_TRUE(lock->IsLocked());
    // Locked after 17 frames and free after 17 + 2 = 19, which pins the unlocking to a window of
    // two frames. By then the panel and the half-opaque background must have arrived too.
    Step(2);
    EXPECT_FALSE(lock->IsLocked());
    EXPECT_NEAR(older->Body->AnchoredY(), older->FinalY, 1e-3f);
    EXPECT_NEAR(older->Background->GetColor().a, 0.5f, 1e-4f);
}

TEST_F(ScreenManagerTest, CloseListenerRunsAfterTheExitWithTheLockOffAndThePopupHidden) {
    view->ShowPopup(older, false);
    Step(AnimationFrames + 1);
    // Both flags start at the value the test rejects, so it fails if the listener never runs, or
    // runs while the lock is on or the popup still active.
    bool lockedWhenRun = true;
    bool activeWhenRun = true;
    int runs = 0;
    older->SetCloseListener([&] {
        ++runs;
        lockedWhenRun = lock->IsLocked();
        activeWhenRun = older->GetGameObject().ActiveSelf();
    });
    view->HidePopup(older, false);
    Step(AnimationFrames - 1);
    EXPECT_EQ(runs, 0) << "not before the exit animation has ended";
    Step(2);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(lockedWhenRun);
    EXPECT_FALSE(activeWhenRun);
    EXPECT_NEAR(older->Body->AnchoredY(), older->HiddenY(), 1e-3f);
}

TEST_F(ScreenManagerTest, ImmediateCloseRunsTheListenerAtOnceWithoutTouchingTheLock) {
    // No Step follows in this test, so opening and closing must be complete when the calls return.
    // The position is compared exactly, since no tween is left to bring it near its target.
    view->ShowPopup(older, true);
    EXPECT_FALSE(lock->IsLocked());
    EXPECT_EQ(older->Body->AnchoredY(), older->FinalY);
    int runs = 0;
    older->SetCloseListener([&] { ++runs; });
    view->HidePopup(older, true);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(older->GetGameObject().ActiveSelf());
    EXPECT_FALSE(lock->IsLocked());
}

TEST_F(ScreenManagerTest, ClosingAPopupThatIsNotOpenStillRunsItsListener) {
    int runs = 0;
    older->SetCloseListener([&] { ++runs; });
    // The popup was never shown and is not on the list. Its listener still runs, so a caller
    // waiting for the close is not left hanging.
    view->HidePopup(older, true);
    EXPECT_EQ(runs, 1);
}

TEST_F(ScreenManagerTest, AListenerSetByTheListenerIsClearedToo) {
    view->ShowPopup(older, true);
    int later = 0;
    // The inner listener is set while the outer one is running. Clearing after the call removes it
    // as well; clearing before the call would let it survive, and the second close would make
    // later 1.
    older->SetCloseListener([&] { older->SetCloseListener([&] { ++later; }); });
    view->HidePopup(older, true);
    view->ShowPopup(older, true);
    view->HidePopup(older, true);
    EXPECT_EQ(later, 0);
}

TEST_F(ScreenManagerTest, CloseAllClosesEveryPopupWithoutAnimation) {
    view->ShowPopup(older, false);
    view->ShowPopup(newer, false);
    // Both entries have only just begun and no Step follows, so the popups must be hidden before
    // this call returns.
    view->CloseAllPopups();
    EXPECT_TRUE(view->IsAllPopupsClosed());
    EXPECT_FALSE(older->GetGameObject().ActiveSelf());
    EXPECT_FALSE(newer->GetGameObject().ActiveSelf());
}

TEST_F(ScreenManagerTest, ClosingWhileOpeningEndsClosedWithOneListenerRun) {
    int runs = 0;
    view->ShowPopup(older, false);
    // Stops the entry at 5 of its 18 frames, so the exit begins while the entry's tween still has
    // work to do.
    Step(5);
    older->SetCloseListener([&] { ++runs; });
    view->HidePopup(older, false);
    // Counted from the close, the entry would have ended after 13 frames and the exit ends after
    // 18. Twenty frames go past both, so a second listener run or a late pull on the panel would
    // show.
    Step(AnimationFrames + 2);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(older->GetGameObject().ActiveSelf());
    EXPECT_NEAR(older->Body->AnchoredY(), older->HiddenY(), 1e-3f) << "the entry's tween no longer pulls it up";
    EXPECT_FALSE(lock->IsLocked());
}

// Opened again while its exit runs: it comes back instead of vanishing while listed.
class ReopenTest : public ScreenManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReopenTest, PopupOpenedAgainDuringItsExitStaysOpenAndDropsTheFollowUp) {
    const bool immediate = GetParam();
    view->ShowPopup(older, false);
    Step(AnimationFrames + 1);
    int followUps = 0;
    older->SetCloseListener([&] { ++followUps; });
    view->HidePopup(older, false);
    Step(5);
    // The exit is 5 frames in and the popup already off the list, so this must list it again and
    // cancel the exit. Otherwise, 13 frames later, the old exit would hide the popup and run the
    // follow-up; the 20 frames below go past that point.
    view->ShowPopup(older, immediate);
    Step(AnimationFrames + 2);
    EXPECT_TRUE(older->GetGameObject().ActiveSelf());
    EXPECT_EQ(view->CurrentPopups(), (std::vector<BasePopup*>{older}));
    EXPECT_EQ(followUps, 0);
    EXPECT_NEAR(older->Body->AnchoredY(), older->FinalY, 1e-3f);
    EXPECT_FALSE(lock->IsLocked());
}

INSTANTIATE_TEST_SUITE_P(Openings, ReopenTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Immediate" : "Animated"; });

TEST_F(ScreenManagerTest, RegistryHoldsOnlyItsOwnTypes) {
    // The fixture has added components of both types, yet the lookup gives null: being in the
    // scene does not put a type in the registry.
    EXPECT_EQ(ViewManager::GetScreen<RecordingScreen>(), nullptr);
    EXPECT_EQ(ViewManager::GetPopup<RecordingPopup>(), nullptr);
}

// The hidden panel's top edge lies on the screen's bottom edge: -H - h/2 with H half the
// screen height in whole units (the canvas is 1080 units wide, so units are pixels here).
struct HiddenCase {
    int screenHeight;
    float panelHeight;
    float hiddenY;
};

class PanelPlacementTest : public ScreenManagerTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(PanelPlacementTest, HiddenPanelSitsJustBelowTheScreen) {
    // The size changes after the popup was built, so HiddenY() has to follow the present screen
    // and panel.
    Screen::SetSize(1080, GetParam().screenHeight);
    older->Body->SetSize({800, GetParam().panelHeight});
    EXPECT_FLOAT_EQ(older->HiddenY(), GetParam().hiddenY);
}

// With 1920 and 800 the result is -960 - 400 = -1360. A height of 1921 also halves to 960 whole
// units and gives the same, while 2400 and 968 give -1200 - 484 = -1684.
INSTANTIATE_TEST_SUITE_P(Screens, PanelPlacementTest,
                         ::testing::Values(HiddenCase{1920, 800, -1360}, HiddenCase{1921, 800, -1360},
                                           HiddenCase{2400, 968, -1684}),
                         [](const auto& info) { return std::to_string(info.param.screenHeight) + "px"; });

// The lock's look comes from the developer switch when the lock first wakes.
class ScreenLockLookTest : public SceneFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ScreenLockLookTest, TintAndStatusFollowTheDeveloperSwitch) {
    Create("Settings")->AddComponent<BuildSettings>()->DeveloperBuild = GetParam();
    GameObject* holder = Create("Lock");
    // Kept inactive while its fields are filled in: the lock takes its look on waking, and by then
    // needs the settings, the blocker and the status text.
    holder->SetActive(false);
    auto* screenLock = holder->AddComponent<ScreenLock>();
    GameObject* blocker = Create("Blocker", &holder->GetTransform());
    auto* image = blocker->AddComponent<Image>();
    GameObject* status = Create("Status", &holder->GetTransform());
    screenLock->blockerImage = blocker;
    screenLock->lockStatusText = status->AddComponent<Text>();
    holder->SetActive(true);
    // A developer build tints the blocker red at 14 % opacity. Otherwise its alpha is 0, so it
    // cannot be seen, and the status label's object is switched off.
    const Color expected = GetParam() ? Color{1.0f, 0.0f, 0.0f, 0.14f} : Color{1.0f, 1.0f, 1.0f, 0.0f};
    EXPECT_EQ(image->GetColor(), expected);
    EXPECT_EQ(status->ActiveSelf(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Builds, ScreenLockLookTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Developer" : "Release"; });

} // namespace
