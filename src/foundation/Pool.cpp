/*
 * Keeps copies of one template ready for reuse, so that taking one is usually a pop from a stack
 * instead of an instantiation. The constructor fills the stack through NewObjectInstance and
 * AddObjectToPool; NextAvailableObject takes a copy and clears its isPooled, and
 * ReturnObjectToPool checks the copy's poolName and isPooled before AddObjectToPool puts it back.
 */
#include "foundation/Pool.hpp"

#include <fmt/format.h>

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"

Pool::Pool(Scene& owner, std::string name, const Prefab* poolTemplate, int initialCount, bool fixed)
    : scene(&owner), fixedSize(fixed), poolObjectTemplate(poolTemplate), poolSize(initialCount),
      poolName(std::move(name)) {
    parentGO.Reset(scene->CreateGameObject("_Pooled_" + poolName));
    if (initialCount > 0) availableObjStack.reserve(static_cast<std::size_t>(initialCount));
    for (int i = 0; i < initialCount; ++i) {
        if (PoolObject* po = NewObjectInstance()) AddObjectToPool(po);
    }
}

PoolObject* Pool::NewObjectInstance() {
    if (!poolObjectTemplate || !poolObjectTemplate->IsValid()) {
        Log::Error("pool '" + poolName + "' has no template: give it one in the scene's pool configuration");
        return nullptr;
    }
    GameObject* copy = poolObjectTemplate->Instantiate(*scene);
    if (!copy) return nullptr;
    PoolObject* po = copy->GetComponent<PoolObject>();
    // A copy that already carries a PoolObject keeps it; otherwise a plain one is added, so every
    // copy can record its pool.
    if (!po) po = copy->AddComponent<PoolObject>();
    po->poolName = poolName;
    return po;
}

void Pool::AddObjectToPool(PoolObject* po) {
    GameObject& go = po->GetGameObject();
    go.SetActive(false);
    if (parentGO) go.GetTransform().SetParent(&parentGO->GetTransform(), false);
    availableObjStack.push_back(po);
    po->isPooled = true;
    // The new number makes each PooledRef taken earlier read as none. A copy from the initial fill
    // is therefore first handed out at generation 1, one made by growth at 0.
    ++po->generation;
}

GameObject* Pool::NextAvailableObject(const glm::vec3& position, const glm::quat& rotation) {
    PoolObject* po = nullptr;
    if (!availableObjStack.empty()) {
        po = availableObjStack.back();
        availableObjStack.pop_back();
    } else if (!fixedSize) {
        ++poolSize;
        Log::Info(fmt::format("Growing pool {0}. New size: {1}", poolName, poolSize));
        po = NewObjectInstance();
    } else {
        Log::Warning("No object available & cannot grow pool: " + poolName);
    }
    if (!po) return nullptr;
    po->isPooled = false;
    GameObject& go = po->GetGameObject();
    go.SetActive(true);
    go.GetTransform().SetPosition(position);
    go.GetTransform().SetRotation(rotation);
    return &go;
}

void Pool::ReturnObjectToPool(PoolObject* po) {
    if (po->poolName != poolName) {
        Log::Error(fmt::format("Trying to add object to incorrect pool {0} {1}", po->poolName, poolName));
        return;
    }
    // Without this check a second return would push the same pointer twice, and two later callers
    // would share one object.
    if (po->isPooled) {
        Log::Warning(po->Name() + " is already in pool. Why are you trying to return it again? Check usage.");
        return;
    }
    AddObjectToPool(po);
}
