// What floating scores cost a drawn frame: steady play in the real game scene drawn
// through the null backend, with no rose collected and with one collected at her side
// every frame (its floating "+N" taken from its pool, written, popped in, drifting and
// fading, some sixty on screen at once, with the rose's flash and petals), the HUD's
// counting score switched off in both. The goal: the frames with floating scores
// allocate no more than the frames without. The allocations a frame are split by phase:
// the collection, the game frame, the drawing.
#include <cstdint>
#include <memory>

#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"
#include "BenchGame.hpp"
#include "foundation/ObjectsPool.hpp"
#include "gameplay/GameManager.hpp"
#include "gameplay/LevelParams.hpp"
#include "heroine/Mirel.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/RenderBackend.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/ui/Text.hpp"
#include "support/OwnApp.hpp"
#include "tunnel/TunnelItemsGenerator.hpp"
#include "tunnel/items/BaseRose.hpp"

namespace {

void CollectRoseAtHer(GameManager& manager) {
    ObjectsPool* pools = manager.TunnelItemsGenerator->ObjectsPool;
    GameObject* go = pools->GetObjectFromPool("WhiteRoses", manager.Mirel->GetTransform().Position(),
                                              glm::quat(1, 0, 0, 0));
    if (auto* rose = go ? go->GetComponent<BaseRose>() : nullptr) manager.NotifyRoseCollected(*rose);
}

// Arg: 0 no rose collected, 1 a rose collected every frame.
void BM_FloatingScoresFrame(benchmark::State& state) {
    OwnApp app;
    const bool scores = state.range(0) != 0;
    state.SetLabel(scores ? "a floating score a frame" : "none");
    std::unique_ptr<RenderBackend> backend = OpenBenchBackend(false);
    {
        Scene scene;
        GameManager* manager = LoadGameScene(scene);
        // The level must not end during the measured frames.
        manager->LevelParams->LevelLength = 1.0e6f;
        // The score's own label counts up after every rose and lays out each number it
        // passes: it is off in both runs, so the difference is the floating scores'.
        if (manager->ScoreText) manager->ScoreText->SetEnabled(false);
        SceneRenderer renderer;
        std::int64_t frame = 0;
        // Allocations by phase: the collection, the game frame, the drawing.
        std::uint64_t collecting = 0;
        FrameAllocations counted;
        const auto run = [&] {
            Input::BeginFrame();
            SteerBackAndForth(frame);
            const std::uint64_t mark = AllocationCounter::Count();
            if (scores && manager->IsGamePlaying()) CollectRoseAtHer(*manager);
            collecting += AllocationCounter::Count() - mark;
            StepAndDraw(scene, renderer, *backend, counted);
            ++frame;
        };
        // Settle: the start animation and several seconds of play, so the labels' pool
        // has grown to what a score a frame needs and every glyph and texture is made.
        for (int i = 0; i < 600; ++i) run();
        collecting = 0;
        counted = {};
        const int scoreBefore = manager->Score;
        const auto before = AllocationCounter::Count();
        for (auto _ : state) run();
        state.counters["allocs/frame"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
        const auto perFrame = [&](std::uint64_t count) {
            return benchmark::Counter(static_cast<double>(count) / static_cast<double>(state.iterations()));
        };
        state.counters["collect"] = perFrame(collecting);
        state.counters["step"] = perFrame(counted.stepping);
        state.counters["draw"] = perFrame(counted.drawing);
        state.counters["points/frame"] = benchmark::Counter(static_cast<double>(manager->Score - scoreBefore) /
                                                            static_cast<double>(state.iterations()));
    }
    CloseBenchBackend(std::move(backend), false);
}
BENCHMARK(BM_FloatingScoresFrame)->Arg(0)->Arg(1)->Iterations(1500)->Unit(benchmark::kMicrosecond);

} // namespace
