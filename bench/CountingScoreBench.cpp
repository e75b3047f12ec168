// What the HUD's counting score costs a drawn frame: steady play in the real game scene
// with points added every frame, so the score's label eases to a new number every frame
// ("Score: 1234" passing through every value on its way), against the same play with the
// label switched off; through the null backend (the CPU side) and SDL's renderer on the
// offscreen driver (540 x 960). The goal: the counting label allocates nothing, so both
// allocate alike. The allocations a frame are split into the game frame and the drawing.
#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"
#include "BenchGame.hpp"
#include "gameplay/GameManager.hpp"
#include "gameplay/LevelParams.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/RenderBackend.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/ui/Text.hpp"
#include "support/OwnApp.hpp"

namespace {

// Points added a frame while counting: the label trails the score by about 140 points and
// shows a new number every frame.
constexpr int PointsPerFrame = 7;

// Args: the score's label (0 off, 1 counting), backend (0 null, 1 SDL).
void BM_CountingScoreFrame(benchmark::State& state) {
    OwnApp app;
    const bool label = state.range(0) != 0;
    const bool sdl = state.range(1) != 0;
    std::unique_ptr<RenderBackend> backend = OpenBenchBackend(sdl);
    if (!backend) {
        state.SkipWithError("no renderer");
        return;
    }
    state.SetLabel(std::string(label ? "score counting" : "score label off") + (sdl ? " sdl" : " null"));
    {
        Scene scene;
        GameManager* manager = LoadGameScene(scene);
        // The level must not end during the measured frames.
        manager->LevelParams->LevelLength = 1.0e6f;
        if (!label && manager->ScoreText) manager->ScoreText->SetEnabled(false);
        SceneRenderer renderer;
        std::int64_t frame = 0;
        FrameAllocations counted;
        const auto run = [&] {
            Input::BeginFrame();
            SteerBackAndForth(frame);
            if (manager->IsGamePlaying()) manager->Score += PointsPerFrame;
            StepAndDraw(scene, renderer, *backend, counted);
            ++frame;
        };
        // Settle: the start animation and several seconds of play, the score counting
        // through a few thousand points already.
        for (int i = 0; i < 600; ++i) run();
        counted = {};
        const float shownBefore = manager->DisplayedScore();
        const auto before = AllocationCounter::Count();
        for (auto _ : state) run();
        state.counters["allocs/frame"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
        const auto perFrame = [&](double count) {
            return benchmark::Counter(count / static_cast<double>(state.iterations()));
        };
        state.counters["step"] = perFrame(static_cast<double>(counted.stepping));
        state.counters["draw"] = perFrame(static_cast<double>(counted.drawing));
        state.counters["shown/frame"] = perFrame(manager->DisplayedScore() - shownBefore);
    }
    CloseBenchBackend(std::move(backend), sdl);
}
BENCHMARK(BM_CountingScoreFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(1500)
    ->Unit(benchmark::kMicrosecond);

} // namespace
