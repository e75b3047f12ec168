/*
 * Builds a Pool from each configured entry and routes requests to it by name. Awake reports
 * unnamed and duplicate entries first and then creates the pools all the same. A copy goes out
 * through GetObjectFromPool and finds its way back by the poolName in its PoolObject component, so
 * whoever returns it need not know where it came from.
 */
#include "foundation/ObjectsPool.hpp"

#include <fmt/format.h>

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"

void ObjectsPool::Awake() {
    CheckForDuplicatePoolNames();
    CreatePools();
}

void ObjectsPool::CheckForDuplicatePoolNames() {
    for (std::size_t i = 0; i < poolInfo.size(); ++i) {
        if (poolInfo[i].poolName.empty()) Log::Error(fmt::format("Pool {0} does not have a name!", i));
        // Starting after i reports each pair once: three entries of one name give 0 & 1, 0 & 2 and
        // 1 & 2. Entries without a name count as equal too.
        for (std::size_t j = i + 1; j < poolInfo.size(); ++j) {
            if (poolInfo[i].poolName == poolInfo[j].poolName) {
                Log::Error(fmt::format("Pool {0} & {1} have the same name. Assign different names.", i, j));
            }
        }
    }
}

void ObjectsPool::CreatePools() {
    // A later entry with the same name replaces the earlier one; the earlier pool's
    // copies stay in the scene, never handed out.
    for (const PoolInfo& info : poolInfo) {
        poolDictionary[info.poolName] = std::make_unique<Pool>(GetGameObject().GetScene(), info.poolName,
                                                               info.templateObject, info.poolSize, info.fixedSize);
    }
}

GameObject* ObjectsPool::GetObjectFromPool(const std::string& poolName, const glm::vec3& position,
                                           const glm::quat& rotation) {
    auto it = poolDictionary.find(poolName);
    if (it == poolDictionary.end()) {
        Log::Error("Invalid pool name specified: " + poolName);
        return nullptr;
    }
    GameObject* result = it->second->NextAvailableObject(position, rotation);
    // An exhausted pool is no error: the caller gets nullptr and must do without the copy.
    if (!result) Log::Warning("No object available in pool. Consider setting fixedSize to false.: " + poolName);
    return result;
}

void ObjectsPool::RefuseCopyWithout(GameObject& copy, const std::string& poolName, const char* user,
                                    const std::string& type) {
    Log::Error(fmt::format("{0}: pool '{1}' hands out objects without a {2}: give its template one", user, poolName,
                           type));
    // Take has the copy out of its pool by now and gives its caller nullptr, so nobody else could
    // return it; without this, each failed call would use up one more copy.
    ReturnObjectToPool(&copy);
}

// `go` must not be null, as it is used at once.
void ObjectsPool::ReturnObjectToPool(GameObject* go) {
    PoolObject* po = go->GetComponent<PoolObject>();
    if (!po) {
        Log::Warning("Specified object is not a pooled inst: " + go->Name());
        return;
    }
    auto it = poolDictionary.find(po->poolName);
    if (it == poolDictionary.end()) {
        Log::Warning("No pool available with name: " + po->poolName);
        return;
    }
    it->second->ReturnObjectToPool(po);
}

const Pool* ObjectsPool::FindPool(const std::string& poolName) const {
    auto it = poolDictionary.find(poolName);
    return it == poolDictionary.end() ? nullptr : it->second.get();
}

Pool* ObjectsPool::FindPool(const std::string& poolName) {
    auto it = poolDictionary.find(poolName);
    return it == poolDictionary.end() ? nullptr : it->second.get();
}

// In order of name. The pointers are borrowed: the pools stay owned by this component.
std::vector<const Pool*> ObjectsPool::Pools() const {
    std::vector<const Pool*> out;
    for (const auto& [name, pool] : poolDictionary) out.push_back(pool.get());
    return out;
}
