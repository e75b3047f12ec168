#pragma once

#include <functional>

#include "platform/core/Component.hpp"

// Base of every popup; it sits on the popup's root object, and the popup is open while
// that object is active. Opening and closing go through the screen manager
// (ViewManager::ShowPopup / HidePopup), which keeps the list of open popups.
//
// The follow-up of a popup (resume, next level, the continue answer) is its close
// listener: set before the popup closes, run once after it has closed (after the exit
// animation, with the screen lock off and the object hidden), then cleared. A listener
// that sets a new listener on the same popup therefore has it cleared again.
class BasePopup : public Component {
public:
    // AppearImmediate when immediate, else Appear.
    virtual void ShowPopup(bool immediate);
    // DisappearImmediate when immediate, else Disappear.
    virtual void HidePopup(bool immediate);
    // A close control: the back action (the continue popup declines first).
    virtual void OnCloseClicked() { OnBackClicked(); }
    // What the back key does while this popup is the top one.
    virtual void OnBackClicked() = 0;

    void SetCloseListener(std::function<void()> onClose) { closeHandler = std::move(onClose); }

    // With the screen lock on from the start until afterAnimation (which switches it
    // off): activates the object and animates it in. Does nothing when already open
    // (and not closing: one opened again during its exit comes back).
    void Appear();
    // Activates the object and places it open at once; the lock is not touched.
    void AppearImmediate();
    // With the lock on: animates out, then switches the lock off, hides the object and
    // runs the close listener.
    void Disappear();
    // Places the popup closed, hides it and runs the close listener at once.
    void DisappearImmediate();

protected:
    // Sets the close listener to followUp and closes the popup through the screen
    // manager, animated: the follow-up runs once the popup has left the screen.
    void CloseThen(std::function<void()> followUp);

    // Each animation calls afterAnimation exactly once, when it has ended.
    virtual void AppearWithAnimation(std::function<void()> afterAnimation) = 0;
    virtual void AppearNoAnimation() = 0;
    virtual void DisappearWithAnimation(std::function<void()> afterAnimation) = 0;
    virtual void DisappearNoAnimation() = 0;

private:
    bool IsOpenAndStaying() const;
    void Reopen();
    void Closed();

    std::function<void()> closeHandler;
    // Between Disappear and the end of its exit animation.
    bool closing = false;
};
