#include "services/SponsoredScreen.hpp"

#include <cmath>

#include "foundation/StringExtensions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/ads/AdsSdk.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "services/SponsoredClip.hpp"

namespace {

// Whole seconds left, counting 3, 2, 1 (never 0 while time is left); a trace of
// rounding in the summed frame times does not hold a number back for a frame.
int SecondsLeft(double total, double elapsed) {
    return static_cast<int>(std::ceil(std::max(0.0, total - elapsed - 1e-6)));
}

} // namespace

void SponsoredScreen::OnEnable() { AdsSdk::SetPresenter(this); }

void SponsoredScreen::OnDisable() {
    // A video cut off by the screen going away counts as closed early.
    if (state != State::Idle) Finish(false);
    AdsSdk::SetPresenter(nullptr);
}

void SponsoredScreen::Present(const RewardedVideo& shown, RewardedVideoPlayback answer) {
    video = shown;
    playback = std::move(answer);
    elapsed = 0.0;
    shownRewardIn = shownCloseIn = -1;
    state = State::Playing;
    // The back key is the video's while it plays, as on a phone, where the video covers
    // the app: nothing under it (the continue offer) may act on it.
    Input::HoldBackKey(this);
    Content->SetActive(true);
    RewardPanel->SetActive(false);
    CloseButton->GetGameObject().SetActive(false);
    CloseHint->GetGameObject().SetActive(true);
    std::string source = StringExtensions::Localize("ads_sponsored") + " \xc2\xb7 " + video.network;
    if (!video.personalised) source += " \xc2\xb7 " + StringExtensions::Localize("ads_nonPersonalised");
    SourceText->SetText(source);
    Clip->Play(video.clip);
    ShowProgress();
}

void SponsoredScreen::Update() {
    if (state == State::Idle) return;
    if (Input::HeldBackKeyDown(this)) {
        OnCloseClicked();
        if (state == State::Idle) return;
    }
    elapsed += Time::DeltaTime();
    Clip->SetTime(static_cast<float>(elapsed));
    if (state == State::Playing) {
        if (elapsed >= video.length - 1e-6) {
            Reward();
        } else {
            ShowProgress();
        }
    }
}

void SponsoredScreen::ShowProgress() {
    ProgressFill->SetFillAmount(static_cast<float>(elapsed / video.length));
    // The texts change once a second: formatted only then, not every frame.
    const int rewardIn = SecondsLeft(video.length, elapsed);
    if (rewardIn != shownRewardIn) {
        shownRewardIn = rewardIn;
        CountdownText->SetText(Localization::Format("ads_rewardIn", rewardIn));
    }
    const bool closable = Closable();
    CloseButton->GetGameObject().SetActive(closable);
    CloseHint->GetGameObject().SetActive(!closable);
    const int closeIn = SecondsLeft(video.closableAfter, elapsed);
    if (!closable && closeIn != shownCloseIn) {
        shownCloseIn = closeIn;
        CloseHint->SetText(std::to_string(closeIn));
    }
}

bool SponsoredScreen::Closable() const { return elapsed >= video.closableAfter - 1e-6; }

void SponsoredScreen::Reward() {
    state = State::Rewarded;
    ProgressFill->SetFillAmount(1.0f);
    CountdownText->SetText(StringExtensions::Localize("ads_closeToCarryOn"));
    RewardPanel->SetActive(true);
    CloseButton->GetGameObject().SetActive(true);
    CloseHint->GetGameObject().SetActive(false);
}

void SponsoredScreen::OnCloseClicked() {
    if (state == State::Idle) return;
    if (state == State::Playing && !Closable()) return;
    Finish(state == State::Rewarded);
}

void SponsoredScreen::OnClipClicked() {
    if (state != State::Idle && playback.clicked) playback.clicked();
}

void SponsoredScreen::Finish(bool watchedToEnd) {
    state = State::Idle;
    Input::ReleaseBackKey(this);
    if (Content) Content->SetActive(false);
    RewardedVideoPlayback answered = std::move(playback);
    playback = {};
    if (answered.closed) answered.closed(watchedToEnd);
}
