// The developer overlay's cost: whole game frames of steady play in the real game
// scene (input, game frame, drawing, present, as the application runs them) with the
// overlay's switches off, one at a time, and all on; through the null backend (what the
// overlay itself costs on the CPU) and through SDL's renderer on the offscreen driver
// (540 x 960, Mesa's GL here: the text and line quads' fill included). The overlay's
// cost is a mode's time less the "off" time; all off must allocate nothing.
#include <memory>

#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"
#include "BenchGame.hpp"
#include "platform/app/DebugOverlay.hpp"
#include "platform/app/GameFrame.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "scenes/PoolFillPanel.hpp"
#include "support/OwnApp.hpp"

namespace {

constexpr const char* ModeNames[] = {"off", "colliders", "pools", "timings", "all", "no overlay"};
constexpr int NoOverlay = 5;

DebugSwitches SwitchesOf(int mode) {
    DebugSwitches s;
    if (mode == 1 || mode == 4) s.Set(DebugSwitch::Colliders, true);
    if (mode == 2 || mode == 4) s.Set(DebugSwitch::Pools, true);
    if (mode == 3 || mode == 4) s.Set(DebugSwitch::Timings, true);
    return s;
}

// Args: mode (0 off, 1 colliders, 2 pools, 3 timings, 4 all, 5 no overlay made at all:
// the baseline for "off"), backend (0 null, 1 SDL).
void BM_DebugOverlayFrame(benchmark::State& state) {
    OwnApp app;
    const int mode = static_cast<int>(state.range(0));
    const bool sdl = state.range(1) != 0;
    std::unique_ptr<RenderBackend> backend = OpenBenchBackend(sdl);
    if (!backend) {
        state.SkipWithError("no renderer");
        return;
    }
    state.SetLabel(std::string(ModeNames[mode]) + (state.range(1) ? " sdl" : " null"));
    {
        Scene scene;
        LoadGameScene(scene);
        RegisterPoolFillPanel();
        DebugOverlay* debug = mode == NoOverlay ? nullptr : &scene.Service<DebugOverlay>();
        if (debug) debug->Switches() = SwitchesOf(mode);
        SceneRenderer renderer;
        std::int64_t frame = 0;
        // The application's frame: the same brackets around the same phases.
        const auto run = [&] {
            FrameTimings* timings = debug ? debug->ActiveTimings() : nullptr;
            if (timings) timings->Start();
            Input::BeginFrame();
            SteerBackAndForth(frame);
            if (debug) debug->ApplyKeys();
            if (timings) timings->Mark(FramePhase::Input);
            GameFrame::Step(scene, Time::FixedStep, timings);
            if (timings) timings->Start();
            renderer.Render(scene, *backend);
            if (timings) timings->Mark(FramePhase::Render);
            backend->Present();
            if (timings) {
                timings->Mark(FramePhase::Present);
                timings->EndSample();
            }
            ++frame;
        };
        // Settle: the start animation and several seconds of play warm every pool and
        // every text and sprite texture.
        for (int i = 0; i < 600; ++i) run();
        const auto before = AllocationCounter::Count();
        for (auto _ : state) run();
        state.counters["allocs/frame"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
    }
    CloseBenchBackend(std::move(backend), sdl);
}
BENCHMARK(BM_DebugOverlayFrame)
    ->ArgsProduct({{NoOverlay, 0, 1, 2, 3, 4}, {0, 1}})
    ->Iterations(1500)
    ->Unit(benchmark::kMicrosecond);

} // namespace
