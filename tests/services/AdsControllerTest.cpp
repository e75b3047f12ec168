/*
 * Exercises the ads controller from a video request to its outcome, first through the real network
 * adapter and then with hand-made providers. Prepare configures the SDK, lets the controller
 * create its adapter and steps until a video can have loaded. A request then reaches the recording
 * presenter, where the test ends the video by calling the stored closed callback, and the recorder
 * notes when the answer arrives. The SDK's state is static, so set-up and tear-down both shut it
 * down. Timing is counted in frames, sixty to the second.
 */
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/ads/AdsSdk.hpp"
#include "services/AdsController.hpp"
#include "support/SceneFixture.hpp"

namespace {

// One outcome as the caller saw it: the answer, the frame it came on, and whether it
// came on the main thread from inside the request.
struct Outcome {
    // False when there was no video to show. When true, success tells whether the video was
    // watched to its end.
    bool loaded;
    bool success;
    std::int64_t frame;
    bool onMainThread;
};

// Takes the thread that constructs it as the main thread, so it has to be created on the test's
// own thread.
class Recorder {
public:
    IVideoAdsProvider::Callback Callback() {
        // The callback captures this, so the recorder must stay in place for as long as a request
        // may still answer.
        return [this](bool loaded, bool success) {
            outcomes.push_back({loaded, success, Time::FrameCount(), std::this_thread::get_id() == mainThread});
        };
    }
    std::vector<Outcome> outcomes;

private:
    std::thread::id mainThread = std::this_thread::get_id();
};

// Plays nothing: it keeps the playback so that the test decides when the video closes and whether
// it was watched, through current.closed.
class RecordingPresenter : public RewardedVideoPresenter {
public:
    void Present(const RewardedVideo&, RewardedVideoPlayback playback) override {
        ++presented;
        current = std::move(playback);
    }
    int presented = 0;
    RewardedVideoPlayback current;
};

// The network with a frame-locked clock, a video ready one second after start-up
// (unless there is no fill), and the controller in the scene.
class AdsControllerTest : public SceneFixture {
protected:
    // Shutting down first clears SDK state that an earlier test may have left. The manual clock
    // ties loading to the frames stepped instead of real time.
    void SetUp() override {
        SceneFixture::SetUp();
        AdsSdk::Shutdown();
        settings.manualClock = true;
        settings.loadDelay = 1.0;
        settings.networks = {"house", "lantern"};
        AdsSdk::SetPresenter(&presenter);
        controller = Create("Managers")->AddComponent<AdsController>();
    }
    // The observer goes first, as its functions may refer to a finished test's locals. The scene,
    // and with it the controller, is destroyed while the SDK is still up, and the SDK shuts down
    // before the presenter member dies.
    void TearDown() override {
        AdNetworkController::SetObserver({});
        scene.reset();
        AdsSdk::Shutdown();
        SceneFixture::TearDown();
    }
    // A fill rate of 1 yields a video and 0 yields none. The 61 frames last just over the load
    // delay of one second.
    void Prepare(double fillRate) {
        settings.fillRate = fillRate;
        AdsSdk::Configure(settings);
        controller->PrepareAdProviders();
        Step(61);
    }
    // Frames from now until the request's outcome arrives, or -1.
    int FramesUntilOutcome(std::size_t count = 1) {
        // Looks before stepping, so 0 means that the outcome had already arrived, and the result
        // is the number of frames stepped. The limit of 120 keeps a missing answer from hanging
        // the test.
        for (int frames = 0; frames <= 120; ++frames) {
            if (recorder.outcomes.size() >= count) return frames;
            Step();
        }
        return -1;
    }

    AdsSdkSettings settings;
    RecordingPresenter presenter;
    Recorder recorder;
    AdsController* controller = nullptr;
};

TEST_F(AdsControllerTest, BeforePreparationTheAnswerIsNoVideoInsideTheCall) {
    // No frame is stepped before the checks, so the answer must have come from inside the call.
    controller->ShowVideoAd(recorder.Callback());
    ASSERT_EQ(recorder.outcomes.size(), 1u);
    EXPECT_FALSE(recorder.outcomes[0].loaded);
    EXPECT_FALSE(recorder.outcomes[0].success);
    // A missing callback has to be tolerated on this path as well.
    controller->ShowVideoAd(nullptr);
    EXPECT_EQ(presenter.presented, 0);
}

TEST_F(AdsControllerTest, PreparingMakesTheAdapterThePreferredAndOnlyProvider) {
    Prepare(1.0);
    ASSERT_NE(controller->adNetworkController, nullptr);
    EXPECT_EQ(controller->videoAdProviders, (std::vector<IVideoAdsProvider*>{controller->adNetworkController.get()}));
    EXPECT_EQ(controller->preferedVideoAdProvider, controller->adNetworkController.get());
    EXPECT_TRUE(AdsSdk::IsInitialized());
    EXPECT_TRUE(AdsSdk::IsLoaded(AdType::RewardedVideo));
}

TEST_F(AdsControllerTest, WithNoVideoTheAnswerComesATenthOfASecondLaterOnTheMainThread) {
    // The SDK is prepared as usual but has nothing to show, so the request goes through the
    // adapter and its delayed delivery.
    Prepare(0.0);
    controller->ShowVideoAd(recorder.Callback());
    EXPECT_TRUE(recorder.outcomes.empty()) << "never from inside the request";
    EXPECT_EQ(FramesUntilOutcome(), 6) << "0.1 s at 60 frames a second";
    EXPECT_FALSE(recorder.outcomes[0].loaded);
    EXPECT_FALSE(recorder.outcomes[0].success);
    EXPECT_TRUE(recorder.outcomes[0].onMainThread);
    EXPECT_EQ(presenter.presented, 0);
}

// A window's network loads on its own time, maybe between two questions of one frame:
// the game gets one answer a frame, and the observer (a replay's recorder) hears every
// change of it and every outcome, on the frame the game learnt it.
TEST_F(AdsControllerTest, TheGameGetsOneAnswerAFrameAndTheObserverHearsWhatItLearnt) {
    // Each entry carries the frame on which it was heard. The initial "not ready" is no change and
    // is not reported, so three entries are expected.
    std::vector<std::string> heard;
    AdNetworkController::SetObserver(
        {[&](bool ready, int) { heard.push_back((ready ? "ready on " : "gone on ") + std::to_string(Time::FrameCount())); },
         [&](bool watched) { heard.push_back((watched ? "watched on " : "closed early on ") + std::to_string(Time::FrameCount())); }});
    AdsSdk::Configure(settings);
    controller->PrepareAdProviders();
    const AdNetworkController& adapter = *controller->adNetworkController;
    // This first question fixes the frame's answer. The clock then moves on without a new frame,
    // so the SDK has a video while the adapter still says no.
    EXPECT_FALSE(adapter.IsVideoReady());
    AdsSdk::AdvanceClock(settings.loadDelay);
    ASSERT_TRUE(AdsSdk::IsLoaded(AdType::RewardedVideo));
    EXPECT_FALSE(adapter.IsVideoReady()) << "the frame's answer holds for the frame";
    Step();
    const std::int64_t readyFrame = Time::FrameCount();
    EXPECT_TRUE(controller->IsVideoReady());
    controller->ShowVideoAd(recorder.Callback());
    ASSERT_EQ(presenter.presented, 1);
    presenter.current.closed(true);
    ASSERT_GE(FramesUntilOutcome(), 0);
    EXPECT_TRUE(recorder.outcomes[0].success);
    const std::int64_t outcomeFrame = recorder.outcomes[0].frame;
    // Nothing has asked about readiness since the video was shown, so the observer hears of its
    // loss on the frame of this question.
    EXPECT_FALSE(adapter.IsVideoReady()) << "the video shown is no longer loaded";
    const std::int64_t goneFrame = Time::FrameCount();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0], "ready on " + std::to_string(readyFrame));
    // The outcome reached the game a tenth of a second before its caller heard it.
    EXPECT_EQ(heard[1], "watched on " + std::to_string(outcomeFrame - 6));
    EXPECT_EQ(heard[2], "gone on " + std::to_string(goneFrame));
}

struct PlaybackCase {
    const char* name;
    bool watchedToEnd;
};

class AdsControllerPlaybackTest : public AdsControllerTest, public ::testing::WithParamInterface<PlaybackCase> {};

TEST_P(AdsControllerPlaybackTest, TheOutcomeComesATenthOfASecondAfterTheNetworkSaysClosed) {
    Prepare(1.0);
    controller->ShowVideoAd(recorder.Callback());
    ASSERT_EQ(presenter.presented, 1);
    // Well beyond the 7 frames an outcome takes, so an answer sent at the start of the video would
    // show up here.
    Step(30);
    EXPECT_TRUE(recorder.outcomes.empty()) << "nothing while the video plays";

    presenter.current.closed(GetParam().watchedToEnd);
    EXPECT_EQ(FramesUntilOutcome(), 7) << "one frame for the network's notification, then 0.1 s";
    ASSERT_EQ(recorder.outcomes.size(), 1u);
    EXPECT_TRUE(recorder.outcomes[0].loaded);
    EXPECT_EQ(recorder.outcomes[0].success, GetParam().watchedToEnd);
    EXPECT_TRUE(recorder.outcomes[0].onMainThread);
    EXPECT_FALSE(controller->adNetworkController->HasPendingRequest());
    // Leaves ample time for a second delivery of the same outcome to appear.
    Step(120);
    EXPECT_EQ(recorder.outcomes.size(), 1u) << "called once";
}

INSTANTIATE_TEST_SUITE_P(Cases, AdsControllerPlaybackTest,
                         ::testing::Values(PlaybackCase{"WatchedToTheEnd", true}, PlaybackCase{"ClosedEarly", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The adapter keeps one callback slot. The first request is due on frame 6 and the second, made on
// frame 2, on frame 8. The delivery on frame 6 calls whichever callback is in the slot, four
// frames after the second request, and empties it.
TEST_F(AdsControllerTest, ASecondQuickRequestTakesOverTheSlotAndGetsTheFirstOutcome) {
    Prepare(0.0);
    Recorder first;
    controller->ShowVideoAd(first.Callback());
    Step(2);
    controller->ShowVideoAd(recorder.Callback());
    EXPECT_EQ(FramesUntilOutcome(), 4) << "the first request's delivery, 0.1 s after the first request";
    Step(60);
    EXPECT_TRUE(first.outcomes.empty()) << "the earlier caller is dropped";
    ASSERT_EQ(recorder.outcomes.size(), 1u) << "the second delivery finds the slot empty";
    EXPECT_FALSE(recorder.outcomes[0].loaded);
}

TEST_F(AdsControllerTest, ARequestWithoutCallbackStillShowsTheVideoAndReportsNothing) {
    Prepare(1.0);
    controller->ShowVideoAd(nullptr);
    EXPECT_EQ(presenter.presented, 1);
    presenter.current.closed(true);
    // More than the 7 frames a delivery takes, so the request must be finished by then even with
    // nobody to call.
    Step(20);
    EXPECT_FALSE(controller->adNetworkController->HasPendingRequest());
    EXPECT_TRUE(log->Texts(LogLevel::Error).empty());
}

TEST_F(AdsControllerTest, AVideoThatFailsToShowLeavesTheRequestPendingUntilTheNextReplacesIt) {
    Prepare(1.0);
    // Without a presenter the loaded video cannot be shown, and no closing event follows to
    // complete the request.
    AdsSdk::SetPresenter(nullptr);
    controller->ShowVideoAd(recorder.Callback());
    Step(60);
    EXPECT_TRUE(recorder.outcomes.empty());
    EXPECT_TRUE(controller->adNetworkController->HasPendingRequest());
}

// A second adapter would replace the one that may still hold a request, and would be listed twice
// among the providers.
TEST_F(AdsControllerTest, PreparingTwiceKeepsTheFirstAdapter) {
    Prepare(1.0);
    AdNetworkController* first = controller->adNetworkController.get();
    controller->PrepareAdProviders();
    EXPECT_EQ(controller->adNetworkController.get(), first);
    EXPECT_EQ(controller->videoAdProviders.size(), 1u);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "AdsController: the ad providers are already prepared"));
}

// A provider that answers at once with a set outcome and counts the requests.
class FakeProvider : public IVideoAdsProvider {
public:
    FakeProvider(bool loaded, bool success) : loaded(loaded), success(success) {}
    // Answers before returning, so the fallback tests need no frames. The request is counted even
    // when there is no callback.
    void ShowVideoAd(Callback callback) override {
        ++asked;
        if (callback) callback(loaded, success);
    }
    bool IsVideoReady() const override { return loaded; }
    bool loaded;
    bool success;
    int asked = 0;
};

// Sets the controller's providers by hand instead of calling Prepare. The fakes are fixture
// members and outlive the controller, which is destroyed in TearDown and holds plain pointers to
// them.
class AdsControllerFallbackTest : public AdsControllerTest {
protected:
    // The three answers differ, so the outcome reveals which provider gave it.
    FakeProvider preferred{false, false};
    FakeProvider second{true, false};
    FakeProvider third{true, true};
};

TEST_F(AdsControllerFallbackTest, WithoutAVideoFromThePreferredProviderOnlyTheFirstOtherOneIsAsked) {
    // The preferred provider stands in the middle of the list, so going through the others must
    // skip it, and it is asked just once.
    controller->videoAdProviders = {&second, &preferred, &third};
    controller->preferedVideoAdProvider = &preferred;
    controller->ShowVideoAd(recorder.Callback());
    EXPECT_EQ(preferred.asked, 1);
    EXPECT_EQ(second.asked, 1);
    EXPECT_EQ(third.asked, 0) << "only one other provider is tried, whatever it answers";
    ASSERT_EQ(recorder.outcomes.size(), 1u);
    EXPECT_TRUE(recorder.outcomes[0].loaded);
    EXPECT_FALSE(recorder.outcomes[0].success) << "the other provider's answer, unchanged";
}

TEST_F(AdsControllerFallbackTest, APreferredProviderWithAVideoAnswersAlone) {
    // Assigning over the member keeps its address and resets its request count.
    preferred = FakeProvider(true, true);
    controller->videoAdProviders = {&preferred, &second};
    controller->preferedVideoAdProvider = &preferred;
    controller->ShowVideoAd(recorder.Callback());
    EXPECT_EQ(second.asked, 0);
    ASSERT_EQ(recorder.outcomes.size(), 1u);
    EXPECT_TRUE(recorder.outcomes[0].success);
}

TEST_F(AdsControllerFallbackTest, WithNoOtherProviderTheAnswerIsNoVideo) {
    controller->videoAdProviders = {&preferred};
    controller->preferedVideoAdProvider = &preferred;
    controller->ShowVideoAd(recorder.Callback());
    ASSERT_EQ(recorder.outcomes.size(), 1u);
    EXPECT_FALSE(recorder.outcomes[0].loaded);
    controller->ShowVideoAd(nullptr);
    // One request came with a callback and one without, and both reached the provider.
    EXPECT_EQ(preferred.asked, 2) << "a request without callback is still made";
}

} // namespace
