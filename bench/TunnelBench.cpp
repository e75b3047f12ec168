#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"
#include "BenchGame.hpp"
#include "foundation/ObjectsPool.hpp"
#include "gameplay/GameManager.hpp"
#include "gameplay/LevelParams.hpp"
#include "gameplay/LevelsManager.hpp"
#include "platform/app/GameFrame.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "tunnel/TunnelGenerator.hpp"
#include "tunnel/TunnelItemsGenerator.hpp"
#include "tunnel/items/BaseRose.hpp"
#include "support/OwnApp.hpp"

namespace {

// The tunnel's and the spawner's share of a frame, called as the game manager calls
// them (build, parallax, items for a grown stretch, the hearts card), with the view
// falling at the default set's speed through a full tunnel, one default-length level
// after another. The game scene is loaded and its level paused, so nothing else runs:
// no updates, movers or contacts.
class TunnelDriver {
public:
    explicit TunnelDriver(bool roseStorm) {
        manager = LoadGameScene(scene);
        for (int i = 0; i < 120 && !manager->IsGamePlaying(); ++i) GameFrame::Step(scene, Time::FixedStep);
        manager->PauseLevel();
        generator = manager->TunnelGenerator;
        items = manager->TunnelItemsGenerator;
        if (roseStorm) MakeRosesCertain();
        // Warm up: a full tunnel and, in the storm, pools grown to what it needs.
        for (int i = 0; i < 9000; ++i) Frame();
    }

    void Frame() {
        // A level of the default set's length, then the next one, as the level loop does.
        if (y < -levelLength) NextLevel();
        y -= speed / 60.0f;
        manager->CameraHolder->SetPosition({0.0f, y, 0.0f});
        const float start = generator->TunnelY();
        generator->BuildTunnelNext();
        const float end = generator->TunnelY();
        generator->MoveTunnelBack(-speed / 60.0f);
        if (start != end) items->BuildNewItems(start, end);
        items->BuildHeartsCard();
    }

    TunnelItemsGenerator* items = nullptr;

private:
    void NextLevel() {
        generator->ClearResources();
        items->ClearResources();
        y = 0.0f;
        manager->CameraHolder->SetPosition({0.0f, y, 0.0f});
        generator->Init(LevelsManager::Instance()->GetCurrentBackType());
        items->Init();
        generator->BuildTunnelNext();
        items->BuildNewItems(-5.0f, generator->TunnelY());
    }

    void MakeRosesCertain() {
        std::vector<BaseRose*> roses;
        for (const Prefab* p : items->ItemTemplates) {
            if (auto* rose = dynamic_cast<BaseRose*>(p->TemplateComponent<TunnelItem>(scene))) roses.push_back(rose);
        }
        for (GameObject* root : RootObjects()) root->GetComponentsInChildren(roses, true);
        for (BaseRose* rose : roses) rose->RoseChance = 1.0f;
    }
    std::vector<GameObject*> RootObjects() const {
        std::vector<GameObject*> roots;
        for (const auto& object : scene.Objects()) {
            if (!object->GetTransform().Parent()) roots.push_back(object.get());
        }
        return roots;
    }

    OwnApp app;
    Scene scene;
    GameManager* manager = nullptr;
    TunnelGenerator* generator = nullptr;
    float y = 0.0f;
    float speed = 6.8f;
    float levelLength = 340.0f;
};

void RunTunnel(benchmark::State& state, bool roseStorm) {
    TunnelDriver driver(roseStorm);
    const long long placed = driver.items->PlacedCount() + driver.items->NotPlacedCount();
    const long long attempts = driver.items->AttemptCount();
    const std::size_t infos = Log::Count(LogLevel::Info);
    const auto before = AllocationCounter::Count();
    for (auto _ : state) driver.Frame();
    state.counters["allocs/frame"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
    // Pool growth and "NOT PLACED" are the only messages the tunnel writes in play.
    state.counters["infoLogs"] = static_cast<double>(Log::Count(LogLevel::Info) - infos);
    const long long placedNow = driver.items->PlacedCount() + driver.items->NotPlacedCount() - placed;
    state.counters["attempts/item"] =
        placedNow > 0 ? static_cast<double>(driver.items->AttemptCount() - attempts) / static_cast<double>(placedNow) : 0.0;
    state.counters["items/frame"] = static_cast<double>(placedNow) / static_cast<double>(state.iterations());
    state.counters["notPlaced"] = static_cast<double>(driver.items->NotPlacedCount());
    state.counters["liveItems"] = driver.items->ItemCount();
}

void BM_TunnelFrame(benchmark::State& state) { RunTunnel(state, false); }
void BM_TunnelFrameRoseStorm(benchmark::State& state) { RunTunnel(state, true); }
BENCHMARK(BM_TunnelFrame)->Iterations(6000);
BENCHMARK(BM_TunnelFrameRoseStorm)->Iterations(6000);

}  // namespace
