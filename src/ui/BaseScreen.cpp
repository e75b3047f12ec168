#include "ui/BaseScreen.hpp"

#include "platform/core/GameObject.hpp"

void BaseScreen::ShowScreen() {
    GetGameObject().SetActive(true);
    if (UIScreen) UIScreen->SetActive(true);
}

void BaseScreen::HideScreen() {
    GetGameObject().SetActive(false);
    if (UIScreen) UIScreen->SetActive(false);
    // Run from a moved-out copy (a listener may set a new one while it runs); a
    // listener set meanwhile is cleared as well, as the listener is one-shot.
    auto listener = std::move(closeHandler);
    closeHandler = nullptr;
    if (listener) listener();
    closeHandler = nullptr;
}
