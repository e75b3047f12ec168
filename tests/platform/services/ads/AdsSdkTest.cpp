/*
 * Drives the static AdsSdk through whole rewarded-video sessions: load, show, close, reward, retry
 * and expiry. A listener records notifications as words, a presenter stands in for the screen and
 * keeps the playback callbacks, and the fixture collects log lines. Most tests change the
 * settings, call Start, then move a manual clock by hand, so that the worker's notifications have
 * arrived when Take reads them. The SDK's state is global, so each test shuts it down before and
 * after.
 */
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/ads/AdsSdk.hpp"

namespace {

// 48 lower-case hexadecimal characters, the form Initialize accepts; the bad-key test below uses
// capitals to have one refused.
constexpr const char* Key = "0123456789abcdef0123456789abcdef0123456789abcdef";

// Every notification as a word ("loaded precache", "closed finished"...), with
// whether it came on the test's (main) thread.
class RecordingListener : public RewardedVideoListener {
public:
    void OnRewardedVideoLoaded(bool isPrecache) override { Add(isPrecache ? "loaded precache" : "loaded"); }
    void OnRewardedVideoFailedToLoad() override { Add("failed to load"); }
    void OnRewardedVideoShowFailed() override { Add("show failed"); }
    void OnRewardedVideoShown() override { Add("shown"); }
    // The amount is cut to a whole number, so a reward of 1.0 named "continue" reads "finished 1
    // continue".
    void OnRewardedVideoFinished(double amount, const std::string& name) override {
        Add("finished " + std::to_string(static_cast<int>(amount)) + " " + name);
    }
    void OnRewardedVideoClosed(bool finished) override { Add(finished ? "closed finished" : "closed early"); }
    void OnRewardedVideoExpired() override { Add("expired"); }
    void OnRewardedVideoClicked() override { Add("clicked"); }

    // Hands over the events and leaves an empty list, so each call returns just what came since
    // the one before.
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex);
        return std::exchange(events, {});
    }
    // A total over the listener's life: Take does not reset it.
    int OnMainThread() {
        std::lock_guard lock(mutex);
        return onMain;
    }

private:
    // Notifications can come from the worker while the test thread reads, so both the list and the
    // count are changed under the lock.
    void Add(std::string event) {
        std::lock_guard lock(mutex);
        if (std::this_thread::get_id() == mainThread) ++onMain;
        events.push_back(std::move(event));
    }
    std::mutex mutex;
    std::vector<std::string> events;
    int onMain = 0;
    // Taken at construction, which happens on the thread that runs the test, as the listener is a
    // member of the fixture.
    std::thread::id mainThread = std::this_thread::get_id();
};

// Plays nothing: the test acts as the screen by calling clicked or closed on the playback it was
// given. A new Present replaces current, while videos keeps the full history.
class RecordingPresenter : public RewardedVideoPresenter {
public:
    void Present(const RewardedVideo& video, RewardedVideoPlayback playback) override {
        videos.push_back(video);
        current = std::move(playback);
    }
    std::vector<RewardedVideo> videos;
    RewardedVideoPlayback current;
};

class AdsSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        AdsSdk::Shutdown();
        settings.manualClock = true;
        settings.loadDelay = 1.0;
        settings.networks = {"house", "meadow", "lantern"};
        // The handler locks because log lines may come from the worker as well as from the test.
        // It captures the fixture, so it must be removed before the fixture goes.
        AdsSdk::SetLogHandler([this](bool isError, const std::string& text) {
            std::lock_guard lock(logMutex);
            log.push_back((isError ? "error: " : "") + text);
        });
    }
    void TearDown() override {
        // Shut down while the handler, listener and presenter still exist, so that nothing calls
        // into them once they are destroyed.
        AdsSdk::Shutdown();
        AdsSdk::SetLogHandler(nullptr);
    }

    // Settings must be changed before this call. The presenter and listener are set before
    // Initialize, so they are in place when the first automatic load begins.
    void Start(bool consent = true) {
        AdsSdk::Configure(settings);
        AdsSdk::SetPresenter(&presenter);
        AdsSdk::SetLogLevel(AdsLogLevel::Debug);
        AdsSdk::SetAutoCache(AdType::RewardedVideo, true);
        AdsSdk::SetRewardedVideoListener(&listener);
        AdsSdk::Initialize(Key, AdType::RewardedVideo, consent);
    }
    // Matches any part of a line. Errors are stored with an "error: " prefix, so a text that
    // begins with it checks the severity too.
    bool Logged(const std::string& text) {
        std::lock_guard lock(logMutex);
        for (const auto& line : log) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    // Loads the first video and forgets the notifications so far.
    void LoadFirst() {
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // and fails at its own checks.
        AdsSdk::AdvanceClock(settings.loadDelay);
        ASSERT_TRUE(AdsSdk::IsLoaded(AdType::RewardedVideo));
        listener.Take();
    }

    AdsSdkSettings settings;
    RecordingListener listener;
    RecordingPresenter presenter;
    std::mutex logMutex;
    std::vector<std::string> log;
};

TEST_F(AdsSdkTest, AutoCachingLoadsAPrecacheVideoAfterTheDelayAndNotifiesFromTheWorkerThread) {
    Start();
    // The load is due at 1.0, so at 0.99 nothing may have happened; the next 0.01 completes it.
    AdsSdk::AdvanceClock(0.99);
    EXPECT_FALSE(AdsSdk::IsLoaded(AdType::RewardedVideo));
    EXPECT_TRUE(listener.Take().empty());
    AdsSdk::AdvanceClock(0.01);
    EXPECT_TRUE(AdsSdk::IsLoaded(AdType::RewardedVideo));
    EXPECT_FALSE(AdsSdk::IsLoaded(AdType::Interstitial)) << "only rewarded video is filled";
    EXPECT_EQ(listener.Take(), (std::vector<std::string>{"loaded precache"}));
    EXPECT_EQ(listener.OnMainThread(), 0);
}

TEST_F(AdsSdkTest, WithoutFillEveryAttemptFailsAndTheRetriesWaitLongerEachTime) {
    settings.fillRate = 0.0;
    Start();
    std::vector<int> failedAt;
    // Takes the events after each second, so failedAt holds the second of each failure. The gaps
    // double, 8 + 8 = 16 being the last within the 20 seconds; another doubling would put the next
    // at 32.
    for (int second = 1; second <= 20; ++second) {
        AdsSdk::AdvanceClock(1.0);
        for (const auto& event : listener.Take()) {
            EXPECT_EQ(event, "failed to load");
            failedAt.push_back(second);
        }
    }
    EXPECT_EQ(failedAt, (std::vector<int>{1, 2, 4, 8, 16})) << "waits 1, 2, 4, 8 s after the failures";
    EXPECT_FALSE(AdsSdk::IsLoaded(AdType::RewardedVideo));
}

TEST_F(AdsSdkTest, ShowingPlaysThroughThePresenterAndAWatchedVideoIsRewardedThenReplaced) {
    Start();
    LoadFirst();
    ASSERT_TRUE(AdsSdk::Show(AdType::RewardedVideo));
    ASSERT_EQ(presenter.videos.size(), 1u);
    EXPECT_EQ(presenter.videos[0].length, settings.videoLength);
    EXPECT_EQ(presenter.videos[0].closableAfter, settings.closableAfter);
    EXPECT_TRUE(presenter.videos[0].personalised);
    EXPECT_FALSE(AdsSdk::IsLoaded(AdType::RewardedVideo)) << "the video on screen is no longer loaded";
    // Advancing by zero moves no time but lets the worker deliver what is due now, so the
    // notification is there when Take looks.
    AdsSdk::AdvanceClock(0.0);
    EXPECT_EQ(listener.Take(), (std::vector<std::string>{"shown"}));

    presenter.current.clicked();
    presenter.current.closed(true);
    // The presenter's callback may fire twice; a repeated close must not pay the reward again.
    presenter.current.closed(true);
    AdsSdk::AdvanceClock(0.0);
    EXPECT_EQ(listener.Take(), (std::vector<std::string>{"clicked", "finished 1 continue", "closed finished"}))
        << "a second close of the same video is ignored";
    AdsSdk::AdvanceClock(settings.loadDelay);
    EXPECT_EQ(listener.Take(), (std::vector<std::string>{"loaded"})) << "after a show it is no precache";
    EXPECT_EQ(listener.OnMainThread(), 0);
}

TEST_F(AdsSdkTest, AVideoClosedEarlyIsNotRewarded) {
    Start();
    LoadFirst();
    ASSERT_TRUE(AdsSdk::Show(AdType::RewardedVideo));
    // "shown" has not been taken yet, so it comes out together with the close, in order, and no
    // "finished" stands between them.
    presenter.current.closed(false);
    AdsSdk::AdvanceClock(0.0);
    EXPECT_EQ(listener.Take(), (std::vector<std::string>{"shown", "closed early"}));
}

TEST_F(AdsSdkTest, ShowFailsWithoutAVideoWhileOneIsOnScreenAndWithoutAPresenter) {
    Start();
    // Nothing has loaded yet: the clock is at 0 and the first load needs a full loadDelay.
    EXPECT_FALSE(AdsSdk::Show(AdType::RewardedVideo));
    AdsSdk::AdvanceClock(0.0);
    EXPECT_EQ(listener.Take(), (std::vector<std::string>{"show failed"}));
    EXPECT_TRUE(Logged("error: Show: no rewarded video is loaded"));

    LoadFirst();
    ASSERT_TRUE(AdsSdk::Show(AdType::RewardedVideo));
    EXPECT_FALSE(AdsSdk::Show(AdType::RewardedVideo));
    EXPECT_EQ(presenter.videos.size(), 1u);
    EXPECT_TRUE(Logged("a rewarded video is already on screen"));

    presenter.current.closed(true);
    AdsSdk::SetPresenter(nullptr);
    AdsSdk::AdvanceClock(settings.loadDelay);
    // Drops what the earlier shows and the reload reported, leaving the refusal below as the only
    // event.
    listener.Take();
    EXPECT_FALSE(AdsSdk::Show(AdType::RewardedVideo));
    AdsSdk::AdvanceClock(0.0);
    EXPECT_EQ(listener.Take(), (std::vector<std::string>{"show failed"}));
    EXPECT_TRUE(AdsSdk::IsLoaded(AdType::RewardedVideo)) << "a refused show keeps the video";
}

TEST_F(AdsSdkTest, DeclinedConsentServesOnlyNonPersonalisedVideosAndSaysSo) {
    Start(false);
    LoadFirst();
    ASSERT_TRUE(AdsSdk::Show(AdType::RewardedVideo));
    // The presenter receives the consent choice with each video, through this flag.
    EXPECT_FALSE(presenter.videos.at(0).personalised);
    EXPECT_TRUE(Logged("consent declined: serving non-personalised videos only"));
}

TEST_F(AdsSdkTest, ABadApplicationKeyIsRefusedWithoutShowingIt) {
    AdsSdk::Configure(settings);
    // Right length, but with capitals A to F among the first 16 characters. The check on
    // substr(16) looks for the other 32, so even the tail of the key must stay out of the log.
    const std::string badKey = "0123456789ABCDEF0123456789abcdef0123456789abcdef";
    AdsSdk::Initialize(badKey, AdType::RewardedVideo, true);
    EXPECT_FALSE(AdsSdk::IsInitialized());
    EXPECT_TRUE(Logged("error: Initialize: the application key is not 48 lower-case hexadecimal characters"));
    EXPECT_FALSE(Logged(badKey.substr(16)));
    EXPECT_FALSE(AdsSdk::Show(AdType::RewardedVideo));
}

TEST_F(AdsSdkTest, ASwitchedOffNetworkNeverFillsAndAnUnknownOneIsAnError) {
    settings.networks = {"house", "lantern"};
    AdsSdk::Configure(settings);
    // Switched off before Start, which configures again with the same settings; the switch has to
    // outlast that.
    AdsSdk::DisableNetwork("lantern");
    AdsSdk::DisableNetwork("nowhere");
    EXPECT_TRUE(Logged("error: DisableNetwork: 'nowhere' is not one of the mediated networks"));
    Start();
    // One video could come from "house" by chance, so twenty are loaded, shown and closed before
    // the networks are compared.
    for (int i = 0; i < 20; ++i) {
        AdsSdk::AdvanceClock(settings.loadDelay);
        ASSERT_TRUE(AdsSdk::Show(AdType::RewardedVideo));
        presenter.current.closed(true);
    }
    for (const auto& video : presenter.videos) EXPECT_EQ(video.network, "house");
}

TEST_F(AdsSdkTest, ALoadedVideoExpiresAndIsLoadedAgain) {
    settings.expiry = 30.0;
    Start();
    LoadFirst();
    // The video loaded at 1.0, so the clock is now at 30.0. Expiry counts from the load, which
    // makes it due at 31.0; counted from the start it would have expired here.
    AdsSdk::AdvanceClock(29.0);
    EXPECT_TRUE(listener.Take().empty());
    AdsSdk::AdvanceClock(1.0);
    EXPECT_EQ(listener.Take(), (std::vector<std::string>{"expired"}));
    EXPECT_FALSE(AdsSdk::IsLoaded(AdType::RewardedVideo));
    AdsSdk::AdvanceClock(settings.loadDelay);
    // The replacement is a plain "loaded", not a precache, although no video has been shown.
    EXPECT_EQ(listener.Take(), (std::vector<std::string>{"loaded"}));
}

TEST_F(AdsSdkTest, TheSameSeedReplaysTheSameFills) {
    settings.fillRate = 0.5;
    // Plays 100 seconds in half-second steps and returns the events with their steps. Shutdown
    // comes first so that each run starts afresh from its seed.
    const auto run = [this](std::uint64_t seed) {
        AdsSdk::Shutdown();
        settings.seed = seed;
        Start();
        std::vector<std::string> events;
        for (int step = 0; step < 200; ++step) {
            AdsSdk::AdvanceClock(0.5);
            // Asking IsLoaded first keeps refused shows, and their "show failed" events, out of
            // the record.
            if (AdsSdk::IsLoaded(AdType::RewardedVideo) && AdsSdk::Show(AdType::RewardedVideo)) {
                // The clip and network are recorded too, so the runs must agree on what was chosen
                // and not just on when it loaded.
                events.push_back("clip " + std::to_string(presenter.videos.back().clip) + " from " +
                                 presenter.videos.back().network);
                // Even steps watch to the end and odd ones close early, the same way in both runs.
                presenter.current.closed(step % 2 == 0);
            }
            for (auto& e : listener.Take()) events.push_back(std::to_string(step) + " " + e);
        }
        return events;
    };
    const auto first = run(7);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
    // Guards against a hollow match: two nearly empty lists would also be equal.
    EXPECT_GT(first.size(), 40u);
}

TEST_F(AdsSdkTest, ARemovedListenerHearsNothingMore) {
    Start();
    AdsSdk::SetRewardedVideoListener(nullptr);
    AdsSdk::AdvanceClock(settings.loadDelay);
    // The load itself still succeeds, so the silence comes from the missing listener and not from
    // a missing video.
    EXPECT_TRUE(AdsSdk::IsLoaded(AdType::RewardedVideo));
    EXPECT_TRUE(listener.Take().empty());
}

TEST_F(AdsSdkTest, WithTheSteadyClockVideosLoadInRealTime) {
    settings.manualClock = false;
    settings.loadDelay = 0.01;
    Start();
    std::vector<std::string> events;
    // The notification follows the video becoming loaded on the worker: wait for it.
    for (int i = 0; i < 10000 && events.empty(); ++i) {
        // Up to 10000 sleeps of at least 1 ms, so a notification that never comes ends in a failed
        // comparison rather than a hang.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        events = listener.Take();
    }
    EXPECT_EQ(events, (std::vector<std::string>{"loaded precache"}));
    EXPECT_TRUE(AdsSdk::IsLoaded(AdType::RewardedVideo));
    EXPECT_EQ(listener.OnMainThread(), 0);
}

TEST_F(AdsSdkTest, InitialisingTwiceIsRefused) {
    Start();
    AdsSdk::Initialize(Key, AdType::RewardedVideo, true);
    EXPECT_TRUE(Logged("error: Initialize: the network is already initialised"));
    EXPECT_TRUE(Logged("initialised (location permission check on, storage permission check on)"));
}

} // namespace

namespace {

// A played-back session: the feed, not the network's clock or its fill, decides.
TEST_F(AdsSdkTest, AFedNetworkLoadsOnlyWhatIsFedAndTellsOnlyTheFedOutcome) {
    // Chosen before Start, and still in force after Configure and Initialize.
    AdsSdk::PlayFed();
    Start();
    AdsSdk::AdvanceClock(60.0);
    EXPECT_FALSE(AdsSdk::IsLoaded(AdType::RewardedVideo)) << "no load of its own";

    // Takes effect at once, without advancing the clock; the second argument is the clip that
    // LoadedClip and the presenter then report.
    AdsSdk::FeedVideo(true, 2);
    ASSERT_TRUE(AdsSdk::IsLoaded(AdType::RewardedVideo));
    EXPECT_EQ(AdsSdk::LoadedClip(), 2);
    ASSERT_TRUE(AdsSdk::Show(AdType::RewardedVideo));
    ASSERT_EQ(presenter.videos.size(), 1u);
    EXPECT_EQ(presenter.videos[0].clip, 2);
    EXPECT_EQ(presenter.videos[0].length, settings.videoLength);
    presenter.current.closed(true);
    // Long enough for a load or a notification of the network's own to turn up, if there were one.
    AdsSdk::AdvanceClock(60.0);
    EXPECT_TRUE(listener.Take().empty()) << "the screen's own close is not the recorded outcome";
    EXPECT_FALSE(AdsSdk::IsLoaded(AdType::RewardedVideo)) << "and it loads no next video by itself";

    // Reaches the listener inside this call, on the calling thread. That is why the count below is
    // 1, where worker notifications leave it at 0.
    AdsSdk::FeedClosed(false);
    EXPECT_EQ(listener.Take(), (std::vector<std::string>{"closed early"}));
    EXPECT_EQ(listener.OnMainThread(), 1) << "on the main thread, on the frame it is fed";

    AdsSdk::FeedVideo(true, 0);
    // Feeding false takes the loaded video away again without a show.
    AdsSdk::FeedVideo(false, 0);
    EXPECT_FALSE(AdsSdk::IsLoaded(AdType::RewardedVideo)) << "a video gone, as an expired one goes";
}

TEST_F(AdsSdkTest, OnlyAPlaybackIsFedAndShutdownEndsIt) {
    Start();
    // No PlayFed came before, so this must be ignored; the zero advance gives a wrongly queued
    // event its chance to appear.
    AdsSdk::FeedClosed(true);
    AdsSdk::AdvanceClock(0.0);
    EXPECT_TRUE(listener.Take().empty()) << "a network of its own takes no feed";
    AdsSdk::PlayFed();
    AdsSdk::Shutdown();
    EXPECT_FALSE(AdsSdk::Fed());
}

} // namespace
