/*
 * Asks before quitting: Quit runs as the follow-up of the popup's close, while staying just hides
 * the popup.
 */
#include "ui/popups/QuitGamePopup.hpp"

#include "platform/app/Application.hpp"
#include "ui/UiSound.hpp"
#include "ui/ViewManager.hpp"

void QuitGamePopup::Show() { ViewManager::Instance()->ShowPopup(this, false); }

void QuitGamePopup::OnQuitClicked() {
    UiSound::Click();
    CloseThen([] { Application::Quit(); });
}

void QuitGamePopup::OnStayClicked() {
    UiSound::Click();
    ViewManager::Instance()->HidePopup(this, false);
}
