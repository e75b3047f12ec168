#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"
#include "foundation/ObjectsPool.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"

namespace {

// Taking a copy and giving it back, the cycle every wall piece and item goes through:
// a stack pop/push plus activation and re-parenting. Steady state allocates nothing.
void BM_PoolTakeGiveBack(benchmark::State& state) {
    Log::SetConsole(false);
    Scene scene;
    Prefab piece("Piece", [](Scene& s) {
        GameObject* root = s.CreateGameObject("Piece");
        s.CreateGameObject("Child", &root->GetTransform());
        return root;
    });
    const int batch = static_cast<int>(state.range(0));
    scene.BeginBuild();
    auto* pools = scene.CreateGameObject("Pools")->AddComponent<ObjectsPool>();
    pools->poolInfo = {{"Pieces", &piece, batch, true}};
    scene.EndBuild();
    std::vector<GameObject*> taken;
    taken.reserve(static_cast<std::size_t>(batch));
    const glm::quat identity(1, 0, 0, 0);
    const auto before = AllocationCounter::Count();
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) taken.push_back(pools->GetObjectFromPool("Pieces", glm::vec3(0.0f), identity));
        for (GameObject* go : taken) pools->ReturnObjectToPool(go);
        taken.clear();
    }
    state.SetItemsProcessed(state.iterations() * batch);
    state.counters["allocs/iter"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
}
BENCHMARK(BM_PoolTakeGiveBack)->Arg(1)->Arg(64);

} // namespace
