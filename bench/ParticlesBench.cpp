// 500 live particles in five emitters of the looks the game uses (spinning petals and
// shards, stretched streaks, gravity and drag), held steady by their streams: one
// iteration is a frame's step of every particle and the batching of their quads into
// one draw call per emitter (the null backend takes the calls). Goal: at most 50 us a
// frame and no allocation ("allocs/frame" 0).
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/NullRenderBackend.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/render/ParticleRandom.hpp"
#include "platform/render/SpriteLibrary.hpp"

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr int Emitters = 5;
constexpr int PerEmitter = 100;

ParticleLook BenchLook(int index) {
    ParticleLook look;
    look.Picture = SpriteLibrary::Shared().Add("bench/particle-" + std::to_string(index),
                                               "<svg width=\"40\" height=\"30\"><ellipse cx=\"20\" cy=\"15\" "
                                               "rx=\"20\" ry=\"15\"/></svg>");
    // Two seconds of life at 50 births a second: 100 alive once warm.
    look.LifetimeMin = look.LifetimeMax = 2.0f;
    look.SpeedMin = 1.0f;
    look.SpeedMax = 3.0f;
    look.SpreadRadius = 2.0f;
    look.Gravity = {0.0f, -2.0f};
    look.Drag = 0.5f;
    look.SpinMin = -180.0f;
    look.SpinMax = 180.0f;
    look.Scale = {{0.0f, 0.4f}, {0.2f, 1.0f}, {1.0f, 0.6f}};
    look.Tint = {{0.0f, Color::White()}, {0.7f, Color::White()}, {1.0f, Color::White().WithAlpha(0.0f)}};
    if (index == 0) look.StretchSeconds = 0.08f;
    return look;
}

void BM_ParticlesStepAndBatch(benchmark::State& state) {
    ParticleRandom random(1);
    std::vector<std::unique_ptr<ParticleEmitter>> emitters;
    for (int i = 0; i < Emitters; ++i) {
        emitters.push_back(std::make_unique<ParticleEmitter>(BenchLook(i), PerEmitter + 8, random));
        emitters.back()->SetRate(50.0f);
    }
    NullRenderBackend backend{{1080, 1920}};
    // 10 x 17.8 world units over the screen, as the game's view.
    const ParticleView view{{0.0f, 0.0f}, {108.0f, 108.0f}, {540.0f, 960.0f}};
    const glm::vec2 screen(1080.0f, 1920.0f);
    for (int i = 0; i < 180; ++i) {
        for (auto& e : emitters) {
            e->Step(Frame);
            e->Draw(backend, view, screen);
        }
    }
    int live = 0;
    for (auto& e : emitters) live += e->LiveCount();
    const auto before = AllocationCounter::Count();
    for (auto _ : state) {
        for (auto& e : emitters) {
            e->Step(Frame);
            e->Draw(backend, view, screen);
        }
        benchmark::ClobberMemory();
    }
    state.counters["allocs/frame"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
    state.counters["live"] = live;
}
BENCHMARK(BM_ParticlesStepAndBatch)->Unit(benchmark::kMicrosecond);

} // namespace
