/*
 * Tracks the current screen and the open popups and tells them when to show, hide or go back.
 * SwitchScreen and ShowPopup update the record before they show anything, so code run by the
 * showing already sees the new state. Update turns a back press into one PerformBack, which
 * reaches a single receiver.
 */
#include "ui/ViewManager.hpp"

#include <algorithm>

#include "foundation/ScreenGeometry.hpp"
#include "platform/input/Gamepad.hpp"
#include "platform/input/Input.hpp"
#include "ui/BasePopup.hpp"
#include "ui/BaseScreen.hpp"

void ViewManager::SwitchScreen(BaseScreen* newScreen) {
    if (newScreen == currentScreen) return;
    if (currentScreen) currentScreen->HideScreen();
    // Until here the old screen still counts as current, even while its HideScreen runs. A null
    // newScreen is allowed and leaves no screen current.
    previousScreen = currentScreen;
    currentScreen = newScreen;
    if (newScreen) newScreen->ShowScreen();
}

void ViewManager::ShowPopup(BasePopup* newPopup, bool immediate) {
    if (!newPopup || std::find(currentPopups.begin(), currentPopups.end(), newPopup) != currentPopups.end()) return;
    currentPopups.push_back(newPopup);
    newPopup->ShowPopup(immediate);
}

void ViewManager::HidePopup(BasePopup* popup, bool immediate) {
    if (!popup) return;
    // Erasing a popup that is not listed changes nothing, so the call below is still reached.
    std::erase(currentPopups, popup);
    popup->HidePopup(immediate);
}

void ViewManager::CloseAllPopups() {
    // The popups' own HidePopup, so the list is not changed while it is walked.
    const std::vector<BasePopup*> open = currentPopups;
    for (BasePopup* popup : open) popup->HidePopup(true);
    currentPopups.clear();
}

void ViewManager::PerformBack() {
    if (!currentPopups.empty()) {
        // The popup itself decides what back means; nothing is taken off the list here.
        currentPopups.back()->OnBackClicked();
    } else if (currentScreen) {
        currentScreen->OnBackClicked();
    }
}

void ViewManager::Update() {
    // The pad's east button is its back key, and a layer holding the back key holds it too.
    const bool padBack = Gamepad::GetButtonDown(GamepadButton::East) && !Input::BackKeyHeld();
    // Both sources share one condition, so pressing the key and the pad button in the same frame
    // goes back once.
    if (Input::BackKeyDown() || padBack) PerformBack();
}

ScreenGeometry& ViewManager::Geometry() const { return ScreenGeometry::Of(GetGameObject().GetScene()); }

float ViewManager::ScreenRatio() { return Geometry().ScreenRatio(); }
float ViewManager::RatioCorrection() { return Geometry().RatioCorrection(); }
Rect ViewManager::ScreenRect() { return Geometry().ScreenRect(); }
Rect ViewManager::CameraRect() { return Geometry().CameraRect(); }
