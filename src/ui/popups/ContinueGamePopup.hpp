#pragma once

#include "gameplay/ContinueOffer.hpp"
#include "platform/ui/PicturesHold.hpp"
#include "ui/StandartPopup.hpp"

// The second chance when the last life is lost, once per level: watching a rewarded
// video earns it. A video watched to its end earns the continue, one closed early does
// not, and when no video could be shown at all the continue is granted anyway (the
// player is not punished for a missing video). The popup stays open while the video
// plays; its close listener hands SecondChance to the game manager.
//
// The video button is shown only while a video is ready, so nobody taps it and waits;
// when none is ready within VideoWaitTime of the offer, the free continue button stands
// in its place. "No, thanks" is a button of the same size and look as the video's.
class ContinueGamePopup : public StandartPopup, public ContinueOffer {
public:
    bool SecondChance() const { return secondChance; }

    // Starts as declined and opens.
    void Show();
    // The game manager's seam: onClose receives SecondChance once the popup has closed.
    void Show(std::function<void(bool secondChance)> onClose) override;

    static constexpr float VideoWaitTime = 5.0f;

    // Scene data: the video button and the free continue shown instead of it.
    GameObject* VideoButton = nullptr;
    GameObject* FreeButton = nullptr;
    // The video's screen, whose pictures are made while the offer is open.
    PicturesOnDemand* VideoPictures = nullptr;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPlayClicked();
    // Continues without a video, offered once none was ready in time.
    void OnFreeClicked();
    // Declines.
    void OnCloseClicked() override;
    // Closes; the listener then hands SecondChance on (back therefore declines).
    void OnBackClicked() override;

private:
    bool secondChance = false;
    // A video request is on its way: a second tap on play does not ask again.
    bool waitingForVideo = false;
    // Seconds since the offer opened.
    float offerTime = 0.0f;

    void ShowReadyButton();
    PicturesHold videoPictures;
};
