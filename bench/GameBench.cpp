#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"
#include "gameplay/GameManager.hpp"
#include "platform/app/GameFrame.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/store/MemoryPrefsStore.hpp"
#include "platform/store/Prefs.hpp"
#include "scenes/GameScene.hpp"

namespace {

// The whole game frame of steady play in the real game scene (heroine, camera, tunnel,
// spawner, movers, contacts, HUD indicators, tweens), without drawing. The level is
// long so the run never reaches its end; the heroine steers left and right.
void BM_GameFrame(benchmark::State& state) {
    Log::SetConsole(false);
    Screen::SetSize(540, 960);
    Prefs::Install(std::make_unique<MemoryPrefsStore>());
    Random::Seed(1);
    Time::Reset();
    Input::Reset();
    Scene scene;
    RegisterGameScene();
    SceneManager::LoadSceneNow(scene, "Game");
    GameManager* manager = scene.FindObjectOfType<GameManager>();
    // Settle: the start animation, then several seconds of play so every pool is warm.
    for (int i = 0; i < 600; ++i) GameFrame::Step(scene, Time::FixedStep);
    const auto before = AllocationCounter::Count();
    std::int64_t frame = 0;
    for (auto _ : state) {
        Input::BeginFrame();
        if (frame % 90 == 0) Input::KeyDown(KeyCode::LeftArrow);
        if (frame % 90 == 45) Input::KeyUp(KeyCode::LeftArrow);
        GameFrame::Step(scene, Time::FixedStep);
        ++frame;
    }
    state.counters["allocs/frame"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
    state.counters["playing"] = manager && manager->IsGamePlaying() ? 1 : 0;
}
BENCHMARK(BM_GameFrame)->Iterations(1500);

} // namespace
