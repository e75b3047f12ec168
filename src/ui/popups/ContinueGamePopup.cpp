#include "ui/popups/ContinueGamePopup.hpp"

#include "platform/core/Object.hpp"
#include "services/AdsController.hpp"
#include "ui/ViewManager.hpp"

void ContinueGamePopup::Show() {
    secondChance = false;
    waitingForVideo = false;
    ViewManager::Instance()->ShowPopup(this, false);
}

void ContinueGamePopup::Show(std::function<void(bool)> onClose) {
    SetCloseListener([this, onClose = std::move(onClose)] {
        if (onClose) onClose(secondChance);
    });
    Show();
}

void ContinueGamePopup::OnPlayClicked() {
    AdsController* ads = AdsController::Instance();
    if (!ads || waitingForVideo) return;
    waitingForVideo = true;
    Ref<ContinueGamePopup> self(this);
    ads->ShowVideoAd([self](bool loaded, bool success) {
        ContinueGamePopup* popup = self.Get();
        if (!popup || !popup->waitingForVideo) return;
        popup->waitingForVideo = false;
        popup->secondChance = success || !loaded;
        popup->OnBackClicked();
    });
}

void ContinueGamePopup::OnCloseClicked() {
    secondChance = false;
    OnBackClicked();
}

void ContinueGamePopup::OnBackClicked() {
    waitingForVideo = false;
    ViewManager::Instance()->HidePopup(this, false);
}
