#pragma once

#include <functional>

#include "platform/services/ads/RewardedVideo.hpp"

// What the viewer does with a video on screen, reported back to the network.
struct RewardedVideoPlayback {
    std::function<void()> clicked;
    // Once, when the video's screen goes away: whether it was watched to its end.
    std::function<void(bool watchedToEnd)> closed;
};

// Puts a video on screen. The host supplies it (it owns the drawing); the network calls
// Present on the host's main thread from inside AdsSdk::Show, and the presenter answers
// through the playback's actions, also on the main thread.
class RewardedVideoPresenter {
public:
    virtual ~RewardedVideoPresenter() = default;
    virtual void Present(const RewardedVideo& video, RewardedVideoPlayback playback) = 0;
};
