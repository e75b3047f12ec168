#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"
#include "BenchGame.hpp"
#include "gameplay/GameManager.hpp"
#include "gameplay/AutoplayBot.hpp"
#include "platform/app/GameFrame.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "support/OwnApp.hpp"

namespace {

enum Player { Steering, Bot };

// The whole game frame of steady play in the real game scene (heroine, camera, tunnel,
// spawner, movers, contacts, HUD indicators, tweens), without drawing: the heroine
// steered left and right by a fixed pattern, or played by the autoplay bot as
// --autoplay does. The level is long enough that neither run reaches its end.
void BM_GameFrame(benchmark::State& state) {
    OwnApp app;
    const auto player = static_cast<Player>(state.range(0));
    state.SetLabel(player == Bot ? "bot" : "steering");
    Scene scene;
    GameManager* manager = LoadGameScene(scene);
    if (player == Bot && manager) manager->GetGameObject().AddComponent<AutoplayBot>();
    auto frame = [&, n = std::int64_t{0}]() mutable {
        Input::BeginFrame();
        if (player == Steering) SteerBackAndForth(n);
        GameFrame::Step(scene, Time::FixedStep);
        ++n;
    };
    // Settle: the start animation, then several seconds of play so every pool is warm.
    for (int i = 0; i < 600; ++i) frame();
    const auto before = AllocationCounter::Count();
    for (auto _ : state) frame();
    state.counters["allocs/frame"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
    state.counters["playing"] = manager && manager->IsGamePlaying() ? 1 : 0;
}
BENCHMARK(BM_GameFrame)->Arg(Steering)->Arg(Bot)->Iterations(1500);

} // namespace
