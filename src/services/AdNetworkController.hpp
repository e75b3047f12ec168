#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/AppContext.hpp"
#include "platform/services/ads/RewardedVideoListener.hpp"
#include "services/IVideoAdsProvider.hpp"

// The adapter over our ad network (AdsSdk). Constructing it initialises the network;
// a request shows the loaded video, and the outcome reaches the caller 0.1 s after the
// network's "closed" (or after the request when no video is loaded), from a delayed
// call on the main thread, never from inside a notification or the request itself.
//
// The network's notifications arrive on its worker thread: the adapter only posts
// them to the main thread there. One callback slot: a new request replaces a pending
// one, whose caller then hears nothing.
//
// The network loads on its own time, so within a frame the game gets one answer to
// "is a video ready": the first one asked that frame. That answer and the outcome
// reaching the main thread are all the game learns of the network, and they are what
// the observer hears of (a recorder of the session).
class AdNetworkController : public IVideoAdsProvider, public RewardedVideoListener {
public:
    static constexpr float CallbackDelay = 0.1f;

    AdNetworkController();
    ~AdNetworkController() override;
    AdNetworkController(const AdNetworkController&) = delete;
    AdNetworkController& operator=(const AdNetworkController&) = delete;

    void ShowVideoAd(Callback callback) override;
    bool IsVideoReady() const override;
    // Main thread: schedules the delivery of an outcome to the pending request.
    void CallExternalCallback(bool loaded, bool success);

    void OnRewardedVideoLoaded(bool isPrecache) override;
    void OnRewardedVideoFailedToLoad() override;
    void OnRewardedVideoShowFailed() override;
    void OnRewardedVideoShown() override;
    void OnRewardedVideoFinished(double amount, const std::string& name) override;
    void OnRewardedVideoClosed(bool finished) override;
    void OnRewardedVideoExpired() override;
    void OnRewardedVideoClicked() override;

    bool HasPendingRequest() const { return static_cast<bool>(externalVideoCallback); }

    struct Observer {
        // The frame's answer changed; `clip` is the ready video's.
        std::function<void(bool ready, int clip)> readiness;
        // A shown video's outcome reached the main thread.
        std::function<void(bool watchedToEnd)> closed;
    };
    // One observer for every adapter of the app; an empty one removes it.
    static void SetObserver(Observer newObserver) { Watcher() = std::move(newObserver); }

private:
    // What posted and delayed work reaches the adapter through: cleared when the
    // adapter goes, so work that outlives it finds nobody (main thread only).
    struct Token {
        AdNetworkController* self;
    };

    void DeliverPending(bool loaded, bool success);
    void Closed(bool finished);

    Callback externalVideoCallback;
    std::shared_ptr<Token> token;
    mutable std::int64_t answeredFrame = -1;
    mutable bool ready = false;
    // The app's observer (AppContext).
    static Observer& Watcher() { return AppContext::Current().Get<Observer>(); }
};
