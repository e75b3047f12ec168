/*
 * Takes a level from its start to its result by linking the game manager, the popups and the pause
 * inputs. Show has the manager prepare the level and gives it a callback that starts play. The
 * manager's events later bring up the completed or failed popup, and the pause inputs lead to
 * PauseLevel. The popups answer with an operation wrapped by Then, and replaying or going on
 * clears the old level before Show runs again.
 */
#include "ui/screens/GameScreen.hpp"

#include "foundation/KeyBindings.hpp"
#include "foundation/PlayerData.hpp"
#include "gameplay/GameManager.hpp"
#include "gameplay/LevelsManager.hpp"
#include "platform/input/Gamepad.hpp"
#include "platform/input/Input.hpp"
#include "platform/services/Analytics.hpp"
#include "services/BuildSettings.hpp"
#include "platform/tween/Tweener.hpp"
#include "ui/LevelTransition.hpp"
#include "ui/UiSound.hpp"
#include "ui/ViewManager.hpp"
#include "ui/popups/LevelCompletedPopup.hpp"
#include "ui/popups/LevelFailedPopup.hpp"
#include "ui/popups/PausePopup.hpp"
#include "ui/screens/MainScreen.hpp"

void GameScreen::Show() {
    BuildSettings* settings = BuildSettings::Instance();
    // Comes before PrepareGame so the level is prepared with the new back type. Without the
    // forcing setting, the type changes only after a win, in HandleLevelSuccessed.
    if (settings && settings->ForceSwitchBackType) LevelsManager::Instance()->SwitchCurrentBackType();
    ViewManager::Instance()->SwitchScreen(this);
    GameManager* manager = GameManager::Instance();
    manager->PrepareGame([manager] { manager->StartGame(); });
    // Before the level's warm-up, which makes the texts of the popups play can open.
    if (auto* pause = ViewManager::GetPopup<PausePopup>()) pause->PrepareForLevel();
    if (auto* completed = ViewManager::GetPopup<LevelCompletedPopup>()) completed->PrepareForLevel();
}

void GameScreen::OnEnable() {
    GameManager* manager = GameManager::Instance();
    if (manager) {
        subscribed.Reset(manager);
        manager->OnLevelFailed.Subscribe(this, &GameScreen::HandleLevelFailed);
        manager->OnLevelSuccessed.Subscribe(this, &GameScreen::HandleLevelSuccessed);
    }
    Input::OnFocusLost().Subscribe(this, &GameScreen::PauseLevel);
    Input::OnEnterBackground().Subscribe(this, &GameScreen::PauseLevel);
    // A pad pulled out mid-level leaves her unsteered: the level waits for the player.
    Gamepad::OnDisconnected().Subscribe(this, &GameScreen::PauseLevel);
}

void GameScreen::Update() {
    // May call PauseLevel frame after frame while focus is gone; the calls do nothing unless a
    // level is in play.
    if (!Input::HasFocus() || Input::GetKeyDown(KeyBindings::Key(KeyAction::Pause))) PauseLevel();
    if (Gamepad::GetButtonDown(GamepadButton::Start)) StartPressed();
}

void GameScreen::StartPressed() {
    ViewManager* view = ViewManager::Instance();
    if (!view) return;
    // Start pauses a level in play and, on the pause popup, plays on.
    if (view->IsAllPopupsClosed()) {
        PauseLevel();
    } else if (view->CurrentPopups().back() == ViewManager::GetPopup<PausePopup>()) {
        // Reached only with the pause popup last in the list, where back resumes the level. With
        // another popup there, such as the settings, Start does nothing.
        view->PerformBack();
    }
}

void GameScreen::OnDisable() {
    // The manager it subscribed to, not a fresh lookup: during teardown none may be left.
    if (GameManager* manager = subscribed.Get()) {
        manager->OnLevelFailed.Unsubscribe(this, &GameScreen::HandleLevelFailed);
        manager->OnLevelSuccessed.Unsubscribe(this, &GameScreen::HandleLevelSuccessed);
    }
    subscribed.Reset();
    Input::OnFocusLost().Unsubscribe(this, &GameScreen::PauseLevel);
    Input::OnEnterBackground().Unsubscribe(this, &GameScreen::PauseLevel);
    Gamepad::OnDisconnected().Unsubscribe(this, &GameScreen::PauseLevel);
}

void GameScreen::PauseLevel() {
    GameManager* manager = GameManager::Instance();
    // Several sources can ask for a pause at nearly the same time, such as lost focus and going to
    // the background. The state test also keeps a level that has ended or not yet begun from being
    // paused.
    if (!manager || manager->GameState != GameState::Playing) return;
    manager->PauseLevel();
    if (auto* popup = ViewManager::GetPopup<PausePopup>()) popup->Show();
}

void GameScreen::ResumeLevel() { GameManager::Instance()->ResumeLevel(); }

void GameScreen::ReplayLevel() {
    // The old level is cleared before Show prepares the next one.
    GameManager::Instance()->ClearResources();
    if (auto* game = ViewManager::GetScreen<GameScreen>()) game->Show();
}

void GameScreen::NextLevel() {
    // Replaying is enough to go on, because HandleLevelSuccessed has already raised the stored
    // number: after winning level 7 it stands at 8 when this runs.
    ReplayLevel();
    // The next level is built under the card; its start animation runs as the card goes.
    if (LevelTransition* transition = LevelTransition::Instance()) transition->Uncover();
}

void GameScreen::ExitLevel() {
    GameManager::Instance()->ClearResources();
    if (auto* main = ViewManager::GetScreen<MainScreen>()) main->Show();
}

void GameScreen::HandleLevelSuccessed() {
    // Raised right away, before the delayed popup opens, which is why that popup takes one off for
    // its title: winning level 7 stores 8, and the title names 7.
    PlayerData::SetCurrentLevelNumber(PlayerData::CurrentLevelNumber() + 1);
    LevelsManager::Instance()->SwitchCurrentBackType();
    // The win plays out (fireworks, her fade) before the popup rises over it.
    GetGameObject().GetScene().Service<Tweener>().DelayedCall(this, LevelCompletedPopupDelay, [] {
        if (auto* popup = ViewManager::GetPopup<LevelCompletedPopup>()) popup->Show();
        UiSound::Play(SoundType::Win);
    });
    Analytics::Report("LevelCompleted", {{"Level", PlayerData::CurrentLevelNumber()}});
}

void GameScreen::HandleLevelFailed() {
    // The popup waits for the animation's callback. The stored level number is left alone, so a
    // replay stays on the same level.
    GameManager::Instance()->PlayDeathAnimation([] {
        if (auto* popup = ViewManager::GetPopup<LevelFailedPopup>()) popup->Show();
    });
    Analytics::Report("LevelFailed", {{"Level", PlayerData::CurrentLevelNumber()}});
}

// The returned function looks up the screen when it runs, not when it is made, so it holds no
// screen pointer and does nothing if none is found. Only the choice of operation is captured, so a
// popup can pass the function on and close.
std::function<void()> GameScreen::Then(void (GameScreen::*operation)()) {
    return [operation] {
        if (auto* game = ViewManager::GetScreen<GameScreen>()) (game->*operation)();
    };
}
