#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"
#include "platform/app/GameFrame.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"

namespace {

class Spinner : public Component {
public:
    void Update() override {
        auto& t = GetTransform();
        t.SetLocalPosition(t.LocalPosition() + glm::vec3(0.0f, -Time::DeltaTime(), 0.0f));
    }
};

// A component without an Update of its own (a collider, a renderer...).
class Still : public Component {};

// The bare cost of the component walk: n objects each moving every frame, beside m
// idle ones as a game scene has them: pooled copies (inactive, with a mover each) and
// components that never update, shuffled among the live ones in creation order.
void BM_SceneFrame(benchmark::State& state) {
    Log::SetConsole(false);
    Scene scene;
    const auto live = state.range(0), idle = state.range(1);
    for (std::int64_t i = 0; i < live + idle; ++i) {
        GameObject* o = scene.CreateGameObject("o");
        const bool isLive = idle == 0 || i % ((live + idle) / live) == 0;
        if (isLive) {
            o->AddComponent<Spinner>();
        } else if (i % 2 == 0) {
            o->AddComponent<Spinner>();
            o->SetActive(false);
        } else {
            o->AddComponent<Still>();
        }
    }
    GameFrame::Step(scene, Time::FixedStep);
    state.counters["updating"] = static_cast<double>(scene.UpdatingCount());
    const auto before = AllocationCounter::Count();
    for (auto _ : state) GameFrame::Step(scene, Time::FixedStep);
    state.counters["allocs/frame"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
}
BENCHMARK(BM_SceneFrame)->Args({100, 0})->Args({1000, 0})->Args({530, 1060});

} // namespace

BENCHMARK_MAIN();
