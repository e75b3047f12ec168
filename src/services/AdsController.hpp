#pragma once

#include <vector>

#include "foundation/Singleton.hpp"
#include "services/IVideoAdsProvider.hpp"

// The rewarded-video facade: plays a video through the preferred provider and, when
// that one has none, through the first other provider. Without providers it answers
// (false, false) at once, inside the call.
class AdsController : public Singleton<AdsController>, public IVideoAdsProvider {
public:
    // Appends a provider; the first one added becomes the preferred one.
    void AddVideoAdProvider(IVideoAdsProvider* provider);

    // The callback runs at most once per request, and only if given.
    void ShowVideoAd(Callback callback) override;

private:
    void TryFallback(Callback callback);

    std::vector<IVideoAdsProvider*> videoAdProviders;
    IVideoAdsProvider* preferedVideoAdProvider = nullptr;
};
