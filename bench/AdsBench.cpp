#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"
#include "platform/app/GameFrame.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/NullRenderBackend.hpp"
#include "platform/services/MainThread.hpp"
#include "platform/services/ads/AdsSdk.hpp"
#include "platform/ui/Canvas.hpp"
#include "scenes/SponsoredLayer.hpp"
#include "services/SponsoredScreen.hpp"
#include "support/OwnApp.hpp"

namespace {

constexpr const char* Key = "0123456789abcdef0123456789abcdef0123456789abcdef";

// The network on the frame clock with a video loaded and nothing due: what every frame
// of play pays for it.
void BM_AdsClockIdleFrame(benchmark::State& state) {
    Log::SetConsole(false);
    AdsSdk::Shutdown();
    AdsSdkSettings settings;
    settings.manualClock = true;
    settings.loadDelay = 1.0;
    AdsSdk::Configure(settings);
    AdsSdk::SetAutoCache(AdType::RewardedVideo, true);
    AdsSdk::Initialize(Key, AdType::RewardedVideo, true);
    AdsSdk::AdvanceClock(1.0);
    const auto before = AllocationCounter::Count();
    for (auto _ : state) AdsSdk::AdvanceClock(Time::FixedStep);
    state.counters["allocs/frame"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
    benchmark::DoNotOptimize(AdsSdk::IsLoaded(AdType::RewardedVideo));
    AdsSdk::Shutdown();
}
BENCHMARK(BM_AdsClockIdleFrame);

// A video shown, closed and loaded again: the show on the main thread, the "shown",
// "finished" and "closed" notifications and the next load's answer on the worker, each
// frame-synchronised (the main thread waits for the worker inside AdvanceClock).
void BM_AdsShowCloseReload(benchmark::State& state) {
    Log::SetConsole(false);
    AdsSdk::Shutdown();
    AdsSdkSettings settings;
    settings.manualClock = true;
    settings.loadDelay = 0.0;
    AdsSdk::Configure(settings);
    struct Presenter : RewardedVideoPresenter {
        void Present(const RewardedVideo&, RewardedVideoPlayback playback) override { playback.closed(true); }
    } presenter;
    AdsSdk::SetPresenter(&presenter);
    AdsSdk::SetAutoCache(AdType::RewardedVideo, true);
    AdsSdk::Initialize(Key, AdType::RewardedVideo, true);
    AdsSdk::AdvanceClock(0.0);
    for (auto _ : state) {
        AdsSdk::Show(AdType::RewardedVideo);
        AdsSdk::AdvanceClock(0.0);
    }
    if (!AdsSdk::IsLoaded(AdType::RewardedVideo)) state.SkipWithError("no video after the round trip");
    AdsSdk::Shutdown();
}
BENCHMARK(BM_AdsShowCloseReload)->Unit(benchmark::kMicrosecond);

// One game frame of the sponsored screen playing the rose shower (11 moving pictures),
// laid out and drawn through the null backend.
void BM_SponsoredScreenFrame(benchmark::State& state) {
    OwnApp app;
    Log::SetConsole(false);
    AdsSdk::Shutdown();
    Screen::SetSize(1080, 1920);
    Scene scene;
    SponsoredScreen& screen = BuildSponsoredScreen(scene);
    GameFrame::Step(scene, Time::FixedStep);
    RewardedVideo video;
    video.length = 1e6;
    video.closableAfter = 5.0;
    video.network = "house";
    screen.Present(video, {});
    NullRenderBackend backend({1080, 1920});
    Canvas* canvas = screen.GetGameObject().GetComponent<Canvas>();
    for (int i = 0; i < 120; ++i) GameFrame::Step(scene, Time::FixedStep);
    const auto before = AllocationCounter::Count();
    for (auto _ : state) {
        GameFrame::Step(scene, Time::FixedStep);
        canvas->DrawScreen(backend);
    }
    state.counters["allocs/frame"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
    MainThread::Clear();
}
BENCHMARK(BM_SponsoredScreenFrame);

} // namespace
