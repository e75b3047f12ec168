#pragma once

#include <string>

// The rewarded-video notifications. Every one is called on the network's own worker
// thread, never on the host's main thread: an implementation must hand its work over
// (and must not call back into the network from here).
class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    // isPrecache: the video was cached ahead of time, before any video had been shown.
    virtual void OnRewardedVideoLoaded(bool isPrecache) = 0;
    virtual void OnRewardedVideoFailedToLoad() = 0;
    virtual void OnRewardedVideoShowFailed() = 0;
    virtual void OnRewardedVideoShown() = 0;
    virtual void OnRewardedVideoFinished(double amount, const std::string& name) = 0;
    virtual void OnRewardedVideoClosed(bool finished) = 0;
    virtual void OnRewardedVideoExpired() = 0;
    virtual void OnRewardedVideoClicked() = 0;
};
