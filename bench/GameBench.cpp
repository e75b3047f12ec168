#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"
#include "BenchGame.hpp"
#include "gameplay/GameManager.hpp"
#include "platform/app/GameFrame.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"

namespace {

// The whole game frame of steady play in the real game scene (heroine, camera, tunnel,
// spawner, movers, contacts, HUD indicators, tweens), without drawing. The level is
// long so the run never reaches its end; the heroine steers left and right.
void BM_GameFrame(benchmark::State& state) {
    Scene scene;
    GameManager* manager = LoadGameScene(scene);
    // Settle: the start animation, then several seconds of play so every pool is warm.
    for (int i = 0; i < 600; ++i) GameFrame::Step(scene, Time::FixedStep);
    const auto before = AllocationCounter::Count();
    std::int64_t frame = 0;
    for (auto _ : state) {
        Input::BeginFrame();
        SteerBackAndForth(frame);
        GameFrame::Step(scene, Time::FixedStep);
        ++frame;
    }
    state.counters["allocs/frame"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
    state.counters["playing"] = manager && manager->IsGamePlaying() ? 1 : 0;
}
BENCHMARK(BM_GameFrame)->Iterations(1500);

} // namespace
