/*
 * Simulates an ad network that holds at most one rewarded video at a time. A load is a timed job
 * on the AdWorker: seeded draws decide whether it fills, and the video then waits until Show takes
 * it or it expires. Show passes it to the presenter, whose callbacks report clicks and the close,
 * and the close may request the next load. Listener calls normally go through the worker; in a fed
 * session FeedVideo and FeedClosed take over loads and outcomes. Functions ending in Locked need
 * `mutex` held, while Say, Debug, Error and Notify take it themselves and must be called without
 * it.
 */
#include "platform/services/ads/AdsSdk.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/services/ads/AdWorker.hpp"

namespace {

// The network's state. `mutex` guards everything but the listener and the log handler,
// which have their own locks so a notification never waits on the network and the
// network never waits on a listener while holding its state.
struct Network {
    std::mutex mutex;
    AdsSdkSettings settings;
    RewardedVideoPresenter* presenter = nullptr;
    bool locationCheck = true;
    bool storageCheck = true;
    AdsLogLevel level = AdsLogLevel::None;
    int autoCacheTypes = 0;
    std::vector<std::string> disabledNetworks;

    bool initialised = false;
    bool consent = false;
    // A played-back session: the feed decides loads and outcomes.
    bool fed = false;
    // The fill of the running network: settings.networks without the disabled ones.
    std::vector<std::string> networks;
    std::optional<RewardedVideo> loaded;
    // True from the moment a load is scheduled, through its delay, until LoadJob starts, so there
    // is never a second load in the queue.
    bool loading = false;
    bool showing = false;
    bool shownBefore = false;
    // Failed loads in a row; sets the retry delay and returns to 0 on a fill.
    int failures = 0;
    std::uint64_t nextVideoId = 1;
    std::uint64_t draws = 0;
    // Tells the presenter's answers about the current video from late ones; it only
    // grows, also across Shutdown.
    std::uint64_t playback = 0;
    // Exists from Initialize until Shutdown moves it out.
    std::unique_ptr<AdWorker> worker;

    std::mutex listenerMutex;
    // Not owned: the listener must stay alive until it is replaced or cleared.
    RewardedVideoListener* listener = nullptr;

    std::mutex logMutex;
    AdsSdk::LogHandler log;
};

Network& TheNetwork() {
    static Network network;
    return network;
}

// Copies the level and releases `mutex` before calling the handler, so a handler may call back
// into the network. It must not call SetLogHandler, whose lock is held during the call. Errors
// ignore the level; other texts need at least `needed`, so at Debug a Verbose text is dropped.
void Say(bool isError, AdsLogLevel needed, const std::string& text) {
    Network& n = TheNetwork();
    AdsLogLevel level;
    {
        std::lock_guard lock(n.mutex);
        level = n.level;
    }
    if (!isError && (level == AdsLogLevel::None || level < needed)) return;
    std::lock_guard lock(n.logMutex);
    if (n.log) n.log(isError, text);
}

void Debug(const std::string& text) { Say(false, AdsLogLevel::Debug, text); }
void Error(const std::string& text) { Say(true, AdsLogLevel::None, text); }

// Worker thread: hands one notification to the listener, if there is one.
template <class F>
void Notify(const char* name, F call) {
    Say(false, AdsLogLevel::Verbose, std::string("notifying ") + name);
    Network& n = TheNetwork();
    // Held during the call, so once SetRewardedVideoListener returns, the previous listener is no
    // longer being called. For the same reason a listener must not replace itself from inside a
    // notification.
    std::lock_guard lock(n.listenerMutex);
    if (n.listener) call(*n.listener);
}

// Runs a notification on the worker thread; `n.mutex` held.
template <class F>
void ScheduleNotifyLocked(Network& n, const char* name, F call) {
    // With zero delay, notifications keep the order they were scheduled in. The job keeps only the
    // pointer `name`, so pass a string literal. In a fed session nothing is sent from here.
    if (n.worker && !n.fed) n.worker->Schedule(0.0, [name, call] { Notify(name, call); });
}

// The seeded draw behind every load: splitmix64 of the seed and the draw's number,
// mapped to [0, 1) by hand so every platform draws the same.
double DrawLocked(Network& n) {
    std::uint64_t z = n.settings.seed + 0x9E3779B97F4A7C15ull * (++n.draws);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
    // stays below 1.
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

// Runs `change` on the network's state under its lock.
template <class F>
auto Locked(F change) {
    // `change` must not log or call anything else that locks `mutex`, which is not recursive.
    Network& n = TheNetwork();
    std::lock_guard lock(n.mutex);
    return change(n);
}

bool AutoCachesLocked(const Network& n) { return (n.autoCacheTypes & AdType::RewardedVideo) != 0; }

void LoadJob(bool precache);

// Callers need not check the state first: the request is dropped when a load is pending, a video
// is loaded or showing, or the session is fed. They must therefore clear `loading`, `loaded` or
// `showing` before asking for the next load.
void RequestLoadLocked(Network& n, double delay, bool precache) {
    if (!n.initialised || !n.worker || n.fed || n.loading || n.loaded || n.showing) return;
    n.loading = true;
    n.worker->Schedule(delay, [precache] { LoadJob(precache); });
}

void ExpireJob(std::uint64_t id) {
    Network& n = TheNetwork();
    {
        std::lock_guard lock(n.mutex);
        // Expiry timers are not cancelled when a video is shown. If video 1 was shown and video 2
        // is now loaded, the timer of 1 finds id 2 and leaves it alone.
        if (!n.loaded || n.loaded->id != id) return;
        n.loaded.reset();
        if (AutoCachesLocked(n)) RequestLoadLocked(n, n.settings.loadDelay, false);
    }
    Debug("rewarded video " + std::to_string(id) + " expired");
    Notify("expired", [](RewardedVideoListener& l) { l.OnRewardedVideoExpired(); });
}

// Copies consent, lengths and reward into the video as they stand now and uses up the next id. A
// clip outside 0 to ClipCount - 1 is clamped, which matters for clips that come from the feed.
RewardedVideo VideoLocked(Network& n, std::string network, int clip) {
    RewardedVideo video;
    video.id = n.nextVideoId++;
    video.network = std::move(network);
    video.clip = std::clamp(clip, 0, RewardedVideo::ClipCount - 1);
    video.personalised = n.consent;
    video.length = n.settings.videoLength;
    video.closableAfter = n.settings.closableAfter;
    video.rewardAmount = n.settings.rewardAmount;
    video.rewardName = n.settings.rewardName;
    return video;
}

std::optional<RewardedVideo> FillLocked(Network& n) {
    // All three draws are made before the outcome is looked at, so a failed load uses up as many
    // as a filled one and the n-th load sees the same draws whatever happened before.
    const bool filled = DrawLocked(n) < n.settings.fillRate;
    const double networkDraw = DrawLocked(n);
    const double clipDraw = DrawLocked(n);
    if (!filled || n.networks.empty()) return std::nullopt;
    const auto count = static_cast<double>(n.networks.size());
    // Scales the draw to an index: with 3 networks, 0.7 gives 2.1 and so index 2. The min keeps
    // the index in range should the product round up to the count.
    return VideoLocked(n, n.networks[std::min(n.networks.size() - 1, static_cast<std::size_t>(networkDraw * count))],
                       static_cast<int>(clipDraw * RewardedVideo::ClipCount));
}

void LoadJob(bool precache) {
    Network& n = TheNetwork();
    std::optional<RewardedVideo> video;
    double retry = 0.0;
    {
        std::lock_guard lock(n.mutex);
        // Cleared first, as the retry below would otherwise be refused.
        n.loading = false;
        if (!n.initialised) return;
        video = FillLocked(n);
        if (video) {
            // Copied, not moved, because the log text after the lock still reads `video`.
            n.loaded = video;
            n.failures = 0;
            if (n.settings.expiry > 0.0 && n.worker) {
                n.worker->Schedule(n.settings.expiry, [id = video->id] { ExpireJob(id); });
            }
        } else {
            ++n.failures;
            // Doubles with each failure in a row: a load delay of 2 s gives 2, 4, then 8 s, up to
            // MaxRetryDelay. A load delay under 1 s counts as 1 s, and the exponent stops at 16.
            retry = std::min(AdsSdk::MaxRetryDelay,
                             std::max(1.0, n.settings.loadDelay) * std::ldexp(1.0, std::min(n.failures - 1, 16)));
            if (AutoCachesLocked(n)) RequestLoadLocked(n, retry, precache);
        }
    }
    if (video) {
        Debug("rewarded video " + std::to_string(video->id) + " loaded from '" + video->network + "'" +
              (video->personalised ? "" : " (non-personalised)"));
        Notify("loaded", [precache](RewardedVideoListener& l) { l.OnRewardedVideoLoaded(precache); });
    } else {
        Debug("no rewarded video to fill; trying again in " + std::to_string(static_cast<int>(retry)) + " s");
        Notify("failed to load", [](RewardedVideoListener& l) { l.OnRewardedVideoFailedToLoad(); });
    }
}

bool IsAppKey(const std::string& key) {
    return key.size() == AdsSdk::AppKeyLength &&
           std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Acts once per playback: a second close finds `showing` false, and a late one from an earlier
// video carries an older number. "finished" is scheduled before "closed", so the listener hears of
// the reward first.
void OnPlaybackClosed(std::uint64_t playback, bool watchedToEnd) {
    Network& n = TheNetwork();
    std::lock_guard lock(n.mutex);
    if (!n.showing || n.playback != playback) return;
    n.showing = false;
    if (watchedToEnd) {
        ScheduleNotifyLocked(n, "finished", [amount = n.settings.rewardAmount, name = n.settings.rewardName](
                                                RewardedVideoListener& l) { l.OnRewardedVideoFinished(amount, name); });
    }
    ScheduleNotifyLocked(n, "closed", [watchedToEnd](RewardedVideoListener& l) { l.OnRewardedVideoClosed(watchedToEnd); });
    if (AutoCachesLocked(n)) RequestLoadLocked(n, n.settings.loadDelay, false);
}

void OnPlaybackClicked(std::uint64_t playback) {
    Network& n = TheNetwork();
    std::lock_guard lock(n.mutex);
    // Clicks leave `showing` set, so each click during the same video is notified.
    if (!n.showing || n.playback != playback) return;
    ScheduleNotifyLocked(n, "clicked", [](RewardedVideoListener& l) { l.OnRewardedVideoClicked(); });
}

std::string ShowRefusalLocked(const Network& n) {
    if (n.showing) return "a rewarded video is already on screen";
    if (!n.loaded) return "no rewarded video is loaded";
    if (!n.presenter) return "there is no presenter to show a video on";
    return {};
}

} // namespace

void AdsSdk::Configure(const AdsSdkSettings& settings) {
    Locked([&](Network& n) {
        // Settings are fixed while the network runs; a later call changes nothing until Shutdown.
        if (!n.initialised) n.settings = settings;
    });
}

void AdsSdk::SetLogHandler(LogHandler handler) {
    Network& n = TheNetwork();
    std::lock_guard lock(n.logMutex);
    n.log = std::move(handler);
}

void AdsSdk::SetPresenter(RewardedVideoPresenter* presenter) {
    // Not owned. Show uses the pointer after releasing the lock, so the presenter must outlive any
    // Show in progress.
    Locked([&](Network& n) { n.presenter = presenter; });
}

void AdsSdk::DisableLocationPermissionCheck() {
    Locked([](Network& n) { n.locationCheck = false; });
}

void AdsSdk::DisableWriteExternalStoragePermissionCheck() {
    Locked([](Network& n) { n.storageCheck = false; });
}

void AdsSdk::SetLogLevel(AdsLogLevel level) {
    Locked([&](Network& n) { n.level = level; });
}

void AdsSdk::SetAutoCache(int adTypes, bool autoCache) {
    Locked([&](Network& n) {
        // Adds or removes only the given flags: 128 with 1 added is 129, and removing 128 leaves
        // 1. Switching off does not cancel a load already scheduled.
        n.autoCacheTypes = autoCache ? (n.autoCacheTypes | adTypes) : (n.autoCacheTypes & ~adTypes);
        // Before Initialize this request is dropped, and Initialize makes its own. The load counts
        // as a precache until the first video has been shown.
        if (AutoCachesLocked(n)) RequestLoadLocked(n, n.settings.loadDelay, !n.shownBefore);
    });
}

void AdsSdk::DisableNetwork(const std::string& network) {
    Network& n = TheNetwork();
    bool known = false;
    {
        std::lock_guard lock(n.mutex);
        known = std::find(n.settings.networks.begin(), n.settings.networks.end(), network) != n.settings.networks.end();
        // Remembered for Initialize, which builds the running list from the settings; the erase
        // below covers a network that is already running.
        n.disabledNetworks.push_back(network);
        std::erase(n.networks, network);
    }
    if (known) {
        Debug("network '" + network + "' switched off");
    } else {
        Error("DisableNetwork: '" + network + "' is not one of the mediated networks; nothing switched off");
    }
}

void AdsSdk::Initialize(const std::string& appKey, int adTypes, bool hasConsent) {
    if (!IsAppKey(appKey)) {
        Error("Initialize: the application key is not 48 lower-case hexadecimal characters; the network stays off");
        return;
    }
    Network& n = TheNetwork();
    // Also carries the outcome out of the locked block: "again" marks a repeated call, since
    // logging has to wait until the lock is released.
    std::string checks;
    {
        std::lock_guard lock(n.mutex);
        if (n.initialised) {
            checks = "again";
        } else {
            n.initialised = true;
            n.consent = hasConsent;
            n.networks = n.settings.networks;
            for (const std::string& off : n.disabledNetworks) std::erase(n.networks, off);
            n.worker = std::make_unique<AdWorker>(n.settings.manualClock ? AdWorker::Clock::Manual
                                                                         : AdWorker::Clock::Steady);
            checks = std::string("location permission check ") + (n.locationCheck ? "on" : "off") +
                     ", storage permission check " + (n.storageCheck ? "on" : "off");
            // `initialised` and the worker must be set by now, or RequestLoadLocked would drop the
            // request. The first load needs the rewarded flag both in this call and in
            // SetAutoCache.
            if ((adTypes & AdType::RewardedVideo) && AutoCachesLocked(n)) {
                RequestLoadLocked(n, n.settings.loadDelay, true);
            }
        }
    }
    if (checks == "again") {
        Error("Initialize: the network is already initialised; the call is ignored");
        return;
    }
    Debug("initialised (" + checks + ")");
    if (!hasConsent) Debug("consent declined: serving non-personalised videos only");
}

bool AdsSdk::IsInitialized() {
    return Locked([](Network& n) { return n.initialised; });
}

void AdsSdk::SetRewardedVideoListener(RewardedVideoListener* listener) {
    Network& n = TheNetwork();
    std::lock_guard lock(n.listenerMutex);
    n.listener = listener;
}

bool AdsSdk::IsLoaded(int adTypes) {
    return Locked([&](Network& n) { return (adTypes & AdType::RewardedVideo) && n.loaded.has_value(); });
}

int AdsSdk::LoadedClip() {
    // 0 is also a valid clip, so ask IsLoaded to tell it from no video.
    return Locked([](Network& n) { return n.loaded ? n.loaded->clip : 0; });
}

bool AdsSdk::Show(int adTypes) {
    Network& n = TheNetwork();
    std::optional<RewardedVideo> video;
    std::string refusal;
    RewardedVideoPresenter* presenter = nullptr;
    std::uint64_t playback = 0;
    {
        std::lock_guard lock(n.mutex);
        if (!n.initialised) {
            refusal = "the network is not initialised";
        } else if (!(adTypes & AdType::RewardedVideo)) {
            refusal = "only rewarded video is served";
        } else {
            refusal = ShowRefusalLocked(n);
        }
        if (!refusal.empty()) {
            // A refusal is reported twice: by the return value at once and, outside a fed session,
            // to the listener from the worker.
            ScheduleNotifyLocked(n, "show failed", [](RewardedVideoListener& l) { l.OnRewardedVideoShowFailed(); });
        } else {
            video = std::move(n.loaded);
            // Moving from an optional leaves it engaged, so without the reset a video would still
            // seem loaded.
            n.loaded.reset();
            n.showing = true;
            n.shownBefore = true;
            playback = ++n.playback;
            presenter = n.presenter;
            // Scheduled before Present runs, so "shown" comes ahead of "closed" even if the
            // presenter closes at once.
            ScheduleNotifyLocked(n, "shown", [](RewardedVideoListener& l) { l.OnRewardedVideoShown(); });
        }
    }
    if (!video) {
        Error("Show: " + refusal);
        return false;
    }
    Debug("showing rewarded video " + std::to_string(video->id) + " from '" + video->network + "'");
    // Called without the lock because both callbacks take it, and a presenter may call them from
    // inside Present. They carry the playback number so that late answers can be recognised.
    presenter->Present(*video, {[playback] { OnPlaybackClicked(playback); },
                                [playback](bool watchedToEnd) { OnPlaybackClosed(playback, watchedToEnd); }});
    return true;
}

void AdsSdk::AdvanceClock(double seconds) {
    // Outside the lock: the jobs that run meanwhile need it.
    AdWorker* worker = Locked([](Network& n) { return n.worker.get(); });
    if (worker) worker->Advance(seconds);
}

void AdsSdk::PlayFed() {
    // Stays set until Shutdown; from here on RequestLoadLocked and ScheduleNotifyLocked do
    // nothing.
    Locked([](Network& n) { n.fed = true; });
}

bool AdsSdk::Fed() {
    return Locked([](Network& n) { return n.fed; });
}

void AdsSdk::FeedVideo(bool loaded, int clip) {
    Locked([&](Network& n) {
        if (!n.fed || !n.initialised) return;
        if (!loaded) {
            n.loaded.reset();
        } else if (!n.loaded && !n.showing) {
            n.loaded = VideoLocked(n, n.networks.empty() ? std::string("house") : n.networks.front(), clip);
        }
    });
}

void AdsSdk::FeedClosed(bool watchedToEnd) {
    if (!Fed()) return;
    // Runs the listener on the calling thread. `showing` is not touched here; the presenter's own
    // close clears it through OnPlaybackClosed.
    Notify("closed", [watchedToEnd](RewardedVideoListener& l) { l.OnRewardedVideoClosed(watchedToEnd); });
}

// Must not be called from a listener: Notify holds the listener lock that is taken here, and the
// worker would be joining itself. The log handler stays installed.
void AdsSdk::Shutdown() {
    Network& n = TheNetwork();
    std::unique_ptr<AdWorker> worker;
    {
        std::lock_guard lock(n.mutex);
        // Taken out under the lock, so from here on no load or notification can be scheduled; a
        // LoadJob still running finds `initialised` false and returns.
        worker = std::move(n.worker);
        const std::uint64_t playback = n.playback;
        n.settings = AdsSdkSettings{};
        n.presenter = nullptr;
        n.locationCheck = n.storageCheck = true;
        n.level = AdsLogLevel::None;
        n.autoCacheTypes = 0;
        n.disabledNetworks.clear();
        n.initialised = n.consent = n.fed = n.loading = n.showing = n.shownBefore = false;
        n.networks.clear();
        n.loaded.reset();
        n.failures = 0;
        n.nextVideoId = 1;
        n.draws = 0;
        // Not restarted at 0: if the last video was playback 3, the next is 4, and a late answer
        // to 3 is still ignored.
        n.playback = playback;
    }
    SetRewardedVideoListener(nullptr);
    // Joined outside the lock: a job still running needs it to finish.
    worker.reset();
}
