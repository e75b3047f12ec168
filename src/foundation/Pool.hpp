#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "foundation/PoolObject.hpp"
#include "platform/core/Prefab.hpp"

class Scene;

// A stack of idle copies of one template. Idle copies are inactive children of the
// container "_Pooled_<name>"; the copy given back last is handed out first. Copies are
// never destroyed by the pool.
class Pool {
public:
    Pool(Scene& scene, std::string poolName, const Prefab* poolObjectTemplate, int initialCount, bool fixedSize);

    // An active copy placed at position/rotation (world), or nullptr when a fixed pool is
    // exhausted. A growable pool makes one more copy and logs the growth.
    GameObject* NextAvailableObject(const glm::vec3& position, const glm::quat& rotation);
    void ReturnObjectToPool(PoolObject* po);

    const std::string& PoolName() const { return poolName; }
    int PoolSize() const { return poolSize; }
    int IdleCount() const { return static_cast<int>(availableObjStack.size()); }
    bool FixedSize() const { return fixedSize; }
    GameObject* Container() const { return parentGO.Get(); }

private:
    PoolObject* NewObjectInstance();
    void AddObjectToPool(PoolObject* po);

    Scene* scene;
    std::vector<PoolObject*> availableObjStack;
    bool fixedSize;
    const Prefab* poolObjectTemplate;
    int poolSize;
    std::string poolName;
    Ref<GameObject> parentGO;
};
