#pragma once

#include <functional>

// Something that can play a rewarded video. The callback receives (loaded, success):
// (false, false) no video could be shown, (true, true) a video was watched to its end,
// (true, false) it was closed early.
class IVideoAdsProvider {
public:
    using Callback = std::function<void(bool loaded, bool success)>;
    virtual ~IVideoAdsProvider() = default;
    virtual void ShowVideoAd(Callback callback) = 0;
};
