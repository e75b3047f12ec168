#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"
#include "BenchGame.hpp"
#include "foundation/ObjectsPool.hpp"
#include "gameplay/CheshirIndicator.hpp"
#include "gameplay/GameManager.hpp"
#include "gameplay/LevelParams.hpp"
#include "heroine/Mirel.hpp"
#include "platform/app/GameFrame.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "tunnel/TunnelItemsGenerator.hpp"
#include "tunnel/items/BaseRose.hpp"
#include "support/OwnApp.hpp"

namespace {

void Settle(Scene& scene, int frames) {
    for (int i = 0; i < frames; ++i) GameFrame::Step(scene, Time::FixedStep);
}

// Puts the combo that the multiplier m offers into play at once.
void TriggerCombo(GameManager& manager, int multiplier) {
    manager.CheshirIndicator->ResetCheshir();
    manager.CheshirIndicator->IncreaseState(multiplier - 1);
    manager.ActivateCheshirBonus();
}

// The game frame with the rose shower and the magnet running all the time, renewed before
// they end: the tunnel fills with three times the roses and the magnet pulls every rose
// and bonus within reach to the heroine, so collections, effects, floating scores and
// sounds come many a second. The blast runs too, so no card ends the run.
void BM_GameFrameComboStress(benchmark::State& state) {
    OwnApp app;
    Scene scene;
    GameManager* manager = LoadGameScene(scene);
    Settle(scene, 90);
    // The level must not end during the measured frames.
    manager->LevelParams->LevelLength = 1.0e6f;
    auto renew = [&] {
        TriggerCombo(*manager, 5);
        TriggerCombo(*manager, 3);
        TriggerCombo(*manager, 9);
    };
    std::int64_t frame = 0;
    // Warm up with the combos running, so the effect pools have grown to their need.
    for (; frame < 1200; ++frame) {
        if (frame % 240 == 0) renew();
        GameFrame::Step(scene, Time::FixedStep);
    }
    const int scoreBefore = manager->Score;
    const auto before = AllocationCounter::Count();
    for (auto _ : state) {
        if (frame % 240 == 0) renew();
        Input::BeginFrame();
        SteerBackAndForth(frame);
        GameFrame::Step(scene, Time::FixedStep);
        ++frame;
    }
    state.counters["allocs/frame"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
    state.counters["points/frame"] = benchmark::Counter(static_cast<double>(manager->Score - scoreBefore) /
                                                        static_cast<double>(state.iterations()));
    state.counters["playing"] = manager->IsGamePlaying() ? 1 : 0;
}
BENCHMARK(BM_GameFrameComboStress)->Iterations(1500);

// One rose collected at the heroine's side (score, floating score, collection effect,
// sound, the rose back to its pool), then one frame of play, which gives back the
// effects whose time is up. allocs/rose counts the collection alone; the frame's own
// allocations are BM_GameFrame's business.
void BM_RoseCollection(benchmark::State& state) {
    OwnApp app;
    Scene scene;
    GameManager* manager = LoadGameScene(scene);
    Settle(scene, 90);
    ObjectsPool* pools = manager->TunnelItemsGenerator->ObjectsPool;
    std::uint64_t collectionAllocations = 0;
    auto collectOne = [&] {
        GameObject* go = pools->GetObjectFromPool("WhiteRoses", manager->Mirel->GetTransform().Position(),
                                                  glm::quat(1, 0, 0, 0));
        auto* rose = go->GetComponent<BaseRose>();
        const auto before = AllocationCounter::Count();
        manager->NotifyRoseCollected(*rose);
        collectionAllocations += AllocationCounter::Count() - before;
        GameFrame::Step(scene, Time::FixedStep);
    };
    // Warm: two seconds of one rose a frame fill the effect pools to what they need.
    for (int i = 0; i < 300; ++i) collectOne();
    collectionAllocations = 0;
    for (auto _ : state) collectOne();
    state.counters["allocs/rose"] =
        benchmark::Counter(static_cast<double>(collectionAllocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RoseCollection)->Iterations(1000);

} // namespace
