/*
 * Passes a video request to the preferred provider and, when that one had nothing loaded, to the
 * first other provider in the list. A loaded video ends the request with its own outcome, watched
 * or not.
 */
#include "services/AdsController.hpp"

void AdsController::PrepareAdProviders() {
    // A second adapter would destroy the first while the list still held its raw pointer.
    if (adNetworkController) {
        Log::Warning("AdsController: the ad providers are already prepared");
        return;
    }
    adNetworkController = std::make_unique<AdNetworkController>();
    PrepareVideoAdProviders();
}

void AdsController::PrepareVideoAdProviders() {
    videoAdProviders.push_back(adNetworkController.get());
    preferedVideoAdProvider = adNetworkController.get();
}

void AdsController::ShowVideoAd(Callback callback) {
    if (!preferedVideoAdProvider) {
        if (callback) callback(false, false);
        return;
    }
    // The answer may arrive after this object is gone; the caller then gets (false, false) without
    // a second provider being asked.
    Ref<AdsController> self(this);
    preferedVideoAdProvider->ShowVideoAd([self, callback](bool loaded, bool success) {
        if (loaded) {
            if (callback) callback(true, success);
        } else if (self) {
            self->TryOtherProvider(callback);
        } else if (callback) {
            callback(false, false);
        }
    });
}

bool AdsController::IsVideoReady() const {
    for (const IVideoAdsProvider* provider : videoAdProviders) {
        if (provider && provider->IsVideoReady()) return true;
    }
    // Covers a preferred provider that was set without being listed.
    return preferedVideoAdProvider && preferedVideoAdProvider->IsVideoReady();
}

void AdsController::TryOtherProvider(const Callback& callback) {
    for (IVideoAdsProvider* provider : videoAdProviders) {
        if (provider == preferedVideoAdProvider) continue;
        // Only this one other provider is asked, whatever it answers.
        provider->ShowVideoAd([callback](bool loaded, bool success) {
            if (callback) callback(loaded, success);
        });
        return;
    }
    if (callback) callback(false, false);
}
