#include "services/AdsController.hpp"

#include <algorithm>

void AdsController::AddVideoAdProvider(IVideoAdsProvider* provider) {
    if (!provider) return;
    videoAdProviders.push_back(provider);
    if (!preferedVideoAdProvider) preferedVideoAdProvider = provider;
}

void AdsController::ShowVideoAd(Callback callback) {
    if (!preferedVideoAdProvider) {
        if (callback) callback(false, false);
        return;
    }
    preferedVideoAdProvider->ShowVideoAd([this, callback = std::move(callback)](bool loaded, bool success) {
        if (loaded) {
            if (callback) callback(true, success);
            return;
        }
        TryFallback(callback);
    });
}

void AdsController::TryFallback(Callback callback) {
    const auto other = std::find_if(videoAdProviders.begin(), videoAdProviders.end(),
                                    [this](IVideoAdsProvider* p) { return p != preferedVideoAdProvider; });
    if (other == videoAdProviders.end()) {
        if (callback) callback(false, false);
        return;
    }
    // Only this one other provider is tried, whatever it answers.
    (*other)->ShowVideoAd([callback = std::move(callback)](bool loaded, bool success) {
        if (callback) callback(loaded, success);
    });
}
