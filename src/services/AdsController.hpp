#pragma once

#include <memory>
#include <vector>

#include "foundation/Singleton.hpp"
#include "services/AdNetworkController.hpp"
#include "services/IVideoAdsProvider.hpp"

// The game's door to rewarded video: asks the preferred provider and, when it has no
// video, one other provider. Unprepared (no providers) until PrepareAdProviders runs at
// start-up; until then ShowVideoAd answers (false, false) inside the call.
class AdsController : public Singleton<AdsController>, public IVideoAdsProvider {
public:
    // Makes the ad network's adapter (which initialises the network) and lists it.
    void PrepareAdProviders();
    void PrepareVideoAdProviders();
    void ShowVideoAd(Callback callback) override;
    // Any of the providers has a video ready.
    bool IsVideoReady() const override;

    // The providers in the order they were added; they are not owned here.
    std::vector<IVideoAdsProvider*> videoAdProviders;
    IVideoAdsProvider* preferedVideoAdProvider = nullptr;
    std::unique_ptr<AdNetworkController> adNetworkController;

private:
    void TryOtherProvider(const Callback& callback);
};
