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

// The bare cost of the component walk: n objects each moving every frame.
void BM_SceneFrame(benchmark::State& state) {
    Log::SetConsole(false);
    Scene scene;
    for (int i = 0; i < state.range(0); ++i) scene.CreateGameObject("o")->AddComponent<Spinner>();
    GameFrame::Step(scene, Time::FixedStep);
    const auto before = AllocationCounter::Count();
    for (auto _ : state) GameFrame::Step(scene, Time::FixedStep);
    state.counters["allocs/frame"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
}
BENCHMARK(BM_SceneFrame)->Arg(100)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
