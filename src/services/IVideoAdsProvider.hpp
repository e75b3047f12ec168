#pragma once

#include <functional>

// Something that can play a rewarded video and say how it went:
// (false, false) no video could be shown; (true, true) watched to its end and closed;
// (true, false) closed before its end.
class IVideoAdsProvider {
public:
    using Callback = std::function<void(bool loaded, bool success)>;

    virtual ~IVideoAdsProvider() = default;
    // The callback may be empty; it is called at most once.
    virtual void ShowVideoAd(Callback callback) = 0;
    // Whether a video could be shown now, without waiting for one to load.
    virtual bool IsVideoReady() const = 0;
};
