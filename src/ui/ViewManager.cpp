#include "ui/ViewManager.hpp"

#include <algorithm>

#include "platform/core/Screen.hpp"
#include "platform/input/Gamepad.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "ui/BasePopup.hpp"
#include "ui/BaseScreen.hpp"

void ViewManager::SwitchScreen(BaseScreen* newScreen) {
    if (newScreen == currentScreen) return;
    if (currentScreen) currentScreen->HideScreen();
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
        currentPopups.back()->OnBackClicked();
    } else if (currentScreen) {
        currentScreen->OnBackClicked();
    }
}

void ViewManager::Update() {
    // The pad's east button is its back key, and a layer holding the back key holds it too.
    const bool padBack = Gamepad::GetButtonDown(GamepadButton::East) && !Input::BackKeyHeld();
    if (Input::BackKeyDown() || padBack) PerformBack();
}

float ViewManager::ScreenRatio() {
    if (screenRatio == 0.0f) {
        screenRatio = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    }
    return screenRatio;
}

float ViewManager::RatioCorrection() {
    if (ratioCorrection == 0.0f) {
        const float r = ScreenRatio();
        ratioCorrection = r >= TallScreenRatio ? WideScreenWidthShare / r : 1.0f;
    }
    return ratioCorrection;
}

Rect ViewManager::ScreenRect() {
    if (screenRect == Rect{}) {
        Camera* camera = Camera::Main();
        if (!camera) {
            Log::Error("ViewManager: no camera tagged \"MainCamera\" in the scene; the screen rectangle is unknown");
            return screenRect;
        }
        const glm::vec3 p0 = camera->ViewportToWorldPoint({0, 0, 0});
        const glm::vec3 p1 = camera->ViewportToWorldPoint({1, 1, 0});
        screenRect = {p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
    }
    return screenRect;
}

Rect ViewManager::CameraRect() {
    const Rect size = ScreenRect();
    Camera* camera = Camera::Main();
    const glm::vec3 c = camera ? camera->GetTransform().Position() : glm::vec3(0.0f);
    return {c.x - size.width / 2, c.y - size.height / 2, size.width, size.height};
}
