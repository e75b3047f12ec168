#pragma once

#include <functional>
#include <string>

#include "platform/services/ads/AdType.hpp"
#include "platform/services/ads/AdsLogLevel.hpp"
#include "platform/services/ads/AdsSdkSettings.hpp"
#include "platform/services/ads/RewardedVideoListener.hpp"
#include "platform/services/ads/RewardedVideoPresenter.hpp"

// Our rewarded-video network, one per process, in the shape apps expect of an ad SDK:
// set it up, initialise it with the app's key, register a listener, ask whether a video
// is loaded, show it, and hear back through the listener.
//
// It loads on its own worker thread (AdWorker): a load answers after
// AdsSdkSettings::loadDelay, filled with the chance fillRate from a mediated network
// that is not switched off. With automatic caching on, it loads at initialisation, again
// after each shown video and after a failure (waiting longer after each failure, up to a
// minute). Every listener notification comes from the worker thread.
//
// Configure, SetLogHandler and SetPresenter are the host's; the rest is the app's API.
// All of them are called on the host's main thread.
class AdsSdk {
public:
    // The application key's form: 48 lower-case hexadecimal characters.
    static constexpr std::size_t AppKeyLength = 48;
    static constexpr double MaxRetryDelay = 60.0;

    // Settings for the next Initialize (a running network keeps its own).
    static void Configure(const AdsSdkSettings& settings);
    // Where the network's messages go; called on any thread. isError marks problems,
    // which are written at every log level.
    using LogHandler = std::function<void(bool isError, const std::string& text)>;
    static void SetLogHandler(LogHandler handler);
    // Who puts a video on screen; without one, Show fails.
    static void SetPresenter(RewardedVideoPresenter* presenter);

    static void DisableLocationPermissionCheck();
    static void DisableWriteExternalStoragePermissionCheck();
    static void SetLogLevel(AdsLogLevel level);
    static void SetAutoCache(int adTypes, bool autoCache);
    // Takes one mediated network out of the fill, by its identifier.
    static void DisableNetwork(const std::string& network);
    // Starts the network. A key that is not 48 lower-case hexadecimal characters is
    // refused (an error, never showing the key) and the network stays off. Without the
    // viewer's consent only non-personalised videos are served.
    static void Initialize(const std::string& appKey, int adTypes, bool hasConsent);
    static bool IsInitialized();
    // The listener may be replaced or removed (null) at any time; once the call returns,
    // the old one receives nothing more.
    static void SetRewardedVideoListener(RewardedVideoListener* listener);
    static bool IsLoaded(int adTypes);
    // The loaded video's clip; 0 when none is loaded.
    static int LoadedClip();
    // Shows the loaded rewarded video through the presenter; false (and a show-failed
    // notification) when none is loaded, one is already on screen, or there is no
    // presenter.
    static bool Show(int adTypes);

    // The host's frame: moves a manual clock on and runs the work that fell due.
    static void AdvanceClock(double seconds);

    // A recorded session played back (the host's): from now until Shutdown the network
    // loads nothing by itself and notifies nobody; a video is loaded when FeedVideo says
    // so, and a shown video's outcome reaches the listener when FeedClosed says so, on
    // the main thread, as the recorded one reached the game.
    static void PlayFed();
    static bool Fed();
    // A video of the settings' length and reward, showing `clip`, loaded now; or the
    // loaded one gone (loaded = false).
    static void FeedVideo(bool loaded, int clip);
    static void FeedClosed(bool watchedToEnd);
    // Stops the network and forgets its state and settings (app exit, tests).
    static void Shutdown();
};
