#include "ui/BasePopup.hpp"

#include "platform/core/GameObject.hpp"
#include "ui/ScreenLock.hpp"
#include "ui/ViewManager.hpp"

namespace {

void SetLock(bool on) {
    ScreenLock* lock = ScreenLock::Instance();
    if (!lock) return;
    if (on) lock->Activate();
    else lock->Deactivate();
}

} // namespace

void BasePopup::ShowPopup(bool immediate) {
    if (immediate) AppearImmediate();
    else Appear();
}

void BasePopup::HidePopup(bool immediate) {
    if (immediate) DisappearImmediate();
    else Disappear();
}

void BasePopup::Appear() {
    if (IsOpenAndStaying()) return;
    Reopen();
    SetLock(true);
    GetGameObject().SetActive(true);
    AppearWithAnimation([] { SetLock(false); });
}

void BasePopup::AppearImmediate() {
    if (IsOpenAndStaying()) return;
    Reopen();
    GetGameObject().SetActive(true);
    AppearNoAnimation();
}

void BasePopup::Disappear() {
    closing = true;
    SetLock(true);
    DisappearWithAnimation([this] {
        SetLock(false);
        Closed();
    });
}

void BasePopup::DisappearImmediate() {
    DisappearNoAnimation();
    Closed();
}

bool BasePopup::IsOpenAndStaying() const { return GetGameObject().ActiveSelf() && !closing; }

void BasePopup::Reopen() {
    if (!closing) return;
    // Opened again while its exit still ran: the exit is cut short by the entry, so the
    // popup never closed and the follow-up of that close is dropped. The exit's end no
    // longer comes to switch the lock off, so it goes off here (an animated entry puts
    // it on again).
    closing = false;
    closeHandler = nullptr;
    SetLock(false);
}

void BasePopup::Closed() {
    closing = false;
    GetGameObject().SetActive(false);
    // Run from a moved-out copy (a listener may set a new one while it runs); a
    // listener set meanwhile is cleared as well, as the listener is one-shot.
    auto listener = std::move(closeHandler);
    closeHandler = nullptr;
    if (listener) listener();
    closeHandler = nullptr;
}

void BasePopup::CloseThen(std::function<void()> followUp) {
    SetCloseListener(std::move(followUp));
    ViewManager::Instance()->HidePopup(this, false);
}
