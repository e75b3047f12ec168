#pragma once

#include <functional>

#include "platform/core/Component.hpp"

// Base of every full-screen screen. The screen is shown while its own object (and its
// interface part, UIScreen, when it has one) is active; the screen manager switches
// between screens with ShowScreen and HideScreen.
class BaseScreen : public Component {
public:
    // The screen's canvas content, shown and hidden with the screen's own object.
    GameObject* UIScreen = nullptr;

    // Activates the screen's object, then UIScreen.
    virtual void ShowScreen();
    // Deactivates both, then runs the close listener once and clears it.
    virtual void HideScreen();
    // A close control: the back action.
    virtual void OnCloseClicked() { OnBackClicked(); }
    // What the back key does while this screen is current and no popup is open.
    virtual void OnBackClicked() = 0;

    void SetCloseListener(std::function<void()> onClose) { closeHandler = std::move(onClose); }

private:
    std::function<void()> closeHandler;
};
