#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/tween/IFadeable.hpp"
#include "platform/tween/Tweener.hpp"

namespace {

class BenchGraphic : public Component, public IFadeable {
public:
    float Opacity() const override { return opacity; }
    void SetOpacity(float value) override { opacity = value; }
    float opacity = 1.0f;
};

// Starts one tween of each kind in turn (move x, move y, scale, subtree fade, value)
// on object i, all far too long to finish during the run.
void StartLongTween(Tweener& tweener, GameObject& object, int i, float& sink) {
    constexpr float Long = 1.0e6f;
    switch (i % 5) {
    case 0: tweener.MoveLocalX(object, 5.0f, Long).SetEase(Ease::EaseOutCirc); break;
    case 1: tweener.MoveLocalY(object, -5.0f, Long).SetPingPong(1000); break;
    case 2: tweener.Scale(object, glm::vec3(2.0f, 2.0f, 1.0f), Long).SetEase(Ease::EaseInCubic); break;
    case 3: tweener.Fade(object, 0.0f, Long, FadeScope::WithChildren); break;
    default: tweener.Value(&object, 0.0f, 1.0f, Long, [&sink](float v) { sink += v; }).SetEase(Ease::EaseInQuad); break;
    }
}

// The steady-state cost of n running tweens: one tween step per iteration.
void BM_TweenStep(benchmark::State& state) {
    Log::SetConsole(false);
    Scene scene;
    Tweener& tweener = scene.Service<Tweener>();
    float sink = 0.0f;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* object = scene.CreateGameObject("tweened");
        object->AddComponent<BenchGraphic>();
        StartLongTween(tweener, *object, i, sink);
    }
    tweener.Advance(Time::FixedStep); // the first step reads the start values
    const auto before = AllocationCounter::Count();
    for (auto _ : state) tweener.Advance(Time::FixedStep);
    state.counters["allocs/frame"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
    state.counters["tweens"] = static_cast<double>(tweener.ActiveCount());
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_TweenStep)->Arg(1000);

// Churn: n short moves that each start the next one from their completion action, so
// every frame completes and creates about n / 3 tweens from pooled records.
void BM_TweenChurn(benchmark::State& state) {
    Log::SetConsole(false);
    Scene scene;
    Tweener& tweener = scene.Service<Tweener>();
    struct Bouncer {
        Tweener* tweener;
        GameObject* object;
        void Go() {
            const float to = object->GetTransform().LocalPosition().x > 0.5f ? 0.0f : 1.0f;
            tweener->MoveLocalX(*object, to, 3.0f * Time::FixedStep).OnComplete([this] { Go(); });
        }
    };
    std::vector<Bouncer> bouncers;
    bouncers.reserve(static_cast<std::size_t>(state.range(0)));
    for (int i = 0; i < state.range(0); ++i) bouncers.push_back({&tweener, scene.CreateGameObject("bouncer")});
    for (Bouncer& b : bouncers) b.Go();
    for (int i = 0; i < 10; ++i) tweener.Advance(Time::FixedStep);
    const auto before = AllocationCounter::Count();
    for (auto _ : state) tweener.Advance(Time::FixedStep);
    state.counters["allocs/frame"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
    state.counters["tweens"] = static_cast<double>(tweener.ActiveCount());
}
BENCHMARK(BM_TweenChurn)->Arg(1000);

} // namespace
