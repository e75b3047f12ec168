#include "services/AdNetworkController.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/MainThread.hpp"
#include "platform/services/ads/AdsSdk.hpp"
#include "platform/tween/Tweener.hpp"
#include "services/BuildConfigurator.hpp"
#include "services/BuildValues.hpp"
#include "services/ConsentAnswer.hpp"

AdNetworkController::AdNetworkController() : token(std::make_shared<Token>(Token{this})) {
    AdsSdk::DisableLocationPermissionCheck();
    AdsSdk::DisableWriteExternalStoragePermissionCheck();
    AdsSdk::SetLogLevel(AdsLogLevel::Debug);
    AdsSdk::SetAutoCache(AdType::RewardedVideo, true);
    AdsSdk::DisableNetwork(BuildValues::Shared().DisabledAdNetwork);
    // The player's consent answer goes to the network, so a declined consent is
    // honoured: the network then serves only non-personalised videos.
    const bool consent = ConsentAnswer::Read() == ConsentAnswer::Answer::Agreed;
    AdsSdk::Initialize(BuildConfigurator::Instance().Common.AdNetworkKey, AdType::RewardedVideo, consent);
    AdsSdk::SetRewardedVideoListener(this);
}

AdNetworkController::~AdNetworkController() {
    // After this returns no notification reaches this adapter.
    AdsSdk::SetRewardedVideoListener(nullptr);
    token->self = nullptr;
}

bool AdNetworkController::IsVideoReady() const {
    if (answeredFrame == Time::FrameCount()) return ready;
    answeredFrame = Time::FrameCount();
    const bool was = ready;
    ready = AdsSdk::IsLoaded(AdType::RewardedVideo);
    if (const Observer& observer = Watcher(); ready != was && observer.readiness) observer.readiness(ready, AdsSdk::LoadedClip());
    return ready;
}

void AdNetworkController::ShowVideoAd(Callback callback) {
    externalVideoCallback = std::move(callback);
    if (IsVideoReady()) {
        AdsSdk::Show(AdType::RewardedVideo);
        return;
    }
    CallExternalCallback(false, false);
}

void AdNetworkController::CallExternalCallback(bool loaded, bool success) {
    if (!externalVideoCallback) return;
    Scene* scene = Scene::Current();
    if (!scene) return;
    scene->Service<Tweener>().DelayedCall(CallbackDelay, [token = token, loaded, success] {
        if (token->self) token->self->DeliverPending(loaded, success);
    });
}

void AdNetworkController::DeliverPending(bool loaded, bool success) {
    // The slot is emptied before the call, so a request made by the callback itself
    // keeps its own callback.
    Callback callback = std::move(externalVideoCallback);
    externalVideoCallback = nullptr;
    if (callback) callback(loaded, success);
}

void AdNetworkController::OnRewardedVideoClosed(bool finished) {
    MainThread::Post([token = token, finished] {
        if (token->self) token->self->Closed(finished);
    });
}

void AdNetworkController::Closed(bool finished) {
    if (const Observer& observer = Watcher(); observer.closed) observer.closed(finished);
    CallExternalCallback(true, finished);
}

// The other notifications carry no outcome. A video that fails to show leaves the
// request pending until the next one replaces it.
void AdNetworkController::OnRewardedVideoLoaded(bool) {}
void AdNetworkController::OnRewardedVideoFailedToLoad() {}
void AdNetworkController::OnRewardedVideoShowFailed() {}
void AdNetworkController::OnRewardedVideoShown() {}
void AdNetworkController::OnRewardedVideoFinished(double, const std::string&) {}
void AdNetworkController::OnRewardedVideoExpired() {}
void AdNetworkController::OnRewardedVideoClicked() {}
