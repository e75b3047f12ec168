/*
 * Offers replay or menu after a lost level: each click handler plays the click sound, then a
 * separate method closes the popup with the matching game screen operation as its follow-up.
 */
#include "ui/popups/LevelFailedPopup.hpp"

#include "ui/UiSound.hpp"
#include "ui/ViewManager.hpp"
#include "ui/screens/GameScreen.hpp"

void LevelFailedPopup::Show() { ViewManager::Instance()->ShowPopup(this, false); }

void LevelFailedPopup::OnReplayClicked() {
    UiSound::Click();
    ReplayLevel();
}

void LevelFailedPopup::OnMenuClicked() {
    UiSound::Click();
    OpenMenu();
}

void LevelFailedPopup::ReplayLevel() {
    CloseThen(GameScreen::Then(&GameScreen::ReplayLevel));
}

void LevelFailedPopup::OpenMenu() {
    CloseThen(GameScreen::Then(&GameScreen::ExitLevel));
}
