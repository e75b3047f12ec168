/*
 * Offers a second chance for a video or, once VideoWaitTime has passed and no video is ready, for
 * free. The button handlers record the outcome in secondChance and then go through OnBackClicked,
 * which hides the popup. The listener set by Show(onClose) hands that outcome to the caller.
 */
#include "ui/popups/ContinueGamePopup.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Time.hpp"
#include "services/AdsController.hpp"
#include "ui/ViewManager.hpp"

void ContinueGamePopup::Show() {
    secondChance = false;
    waitingForVideo = false;
    offerTime = 0.0f;
    // Chosen before the popup opens, so it does not come up with the buttons of an earlier offer.
    ShowReadyButton();
    ViewManager::Instance()->ShowPopup(this, false);
}

void ContinueGamePopup::OnEnable() { videoPictures.Take(VideoPictures); }

void ContinueGamePopup::OnDisable() { videoPictures.Release(); }

void ContinueGamePopup::Update() {
    offerTime += Time::DeltaTime();
    ShowReadyButton();
}

void ContinueGamePopup::ShowReadyButton() {
    // A video on screen keeps its button, so the popup under it does not change.
    const AdsController* ads = AdsController::Instance();
    const bool ready = waitingForVideo || (ads && ads->IsVideoReady());
    if (VideoButton && VideoButton->ActiveSelf() != ready) VideoButton->SetActive(ready);
    const bool free = !ready && offerTime >= VideoWaitTime;
    if (FreeButton && FreeButton->ActiveSelf() != free) FreeButton->SetActive(free);
}

void ContinueGamePopup::Show(std::function<void(bool)> onClose) {
    SetCloseListener([this, onClose = std::move(onClose)] {
        // The flag is read when the listener runs, not when it is set, so it carries the player's
        // final choice.
        if (onClose) onClose(secondChance);
    });
    Show();
}

void ContinueGamePopup::OnPlayClicked() {
    AdsController* ads = AdsController::Instance();
    if (!ads || waitingForVideo) return;
    waitingForVideo = true;
    // The popup may be destroyed before the video reports back, so the callback holds a Ref and
    // checks it instead of capturing this.
    Ref<ContinueGamePopup> self(this);
    ads->ShowVideoAd([self](bool loaded, bool success) {
        ContinueGamePopup* popup = self.Get();
        // OnBackClicked clears waitingForVideo, so a result that arrives while the flag is down is
        // ignored and does not close the popup again.
        if (!popup || !popup->waitingForVideo) return;
        popup->waitingForVideo = false;
        // A video that could not be loaded still grants the second chance; one that loaded but
        // ended without success does not.
        popup->secondChance = success || !loaded;
        popup->OnBackClicked();
    });
}

void ContinueGamePopup::OnFreeClicked() {
    if (waitingForVideo) return;
    secondChance = true;
    OnBackClicked();
}

void ContinueGamePopup::OnCloseClicked() {
    secondChance = false;
    OnBackClicked();
}

void ContinueGamePopup::OnBackClicked() {
    waitingForVideo = false;
    ViewManager::Instance()->HidePopup(this, false);
}
