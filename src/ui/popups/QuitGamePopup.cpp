#include "ui/popups/QuitGamePopup.hpp"

#include "platform/app/Application.hpp"
#include "ui/ViewManager.hpp"

void QuitGamePopup::Show() { ViewManager::Instance()->ShowPopup(this, false); }

void QuitGamePopup::OnQuitClicked() { CloseThen([] { Application::Quit(); }); }

void QuitGamePopup::OnStayClicked() { ViewManager::Instance()->HidePopup(this, false); }
