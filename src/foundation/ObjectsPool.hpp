#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Pool.hpp"
#include "foundation/PoolInfo.hpp"
#include "foundation/TypeName.hpp"

// A set of named pools configured in the scene. The pools are made when the component
// wakes (as its scene object comes into being), before anyone can ask for copies.
// Misuse is logged and the call returns without effect.
class ObjectsPool : public Component {
public:
    std::vector<PoolInfo> poolInfo;

    void Awake() override;

    GameObject* GetObjectFromPool(const std::string& poolName, const glm::vec3& position, const glm::quat& rotation);
    void ReturnObjectToPool(GameObject* go);

    // The component T of a copy handed out at the origin; nullptr when the pool has no
    // copy to give (the pool logs why), or when its copies have no T: that is logged,
    // naming `user`, the pool and T, and the copy goes straight back.
    template <class T>
    T* Take(const std::string& poolName, const char* user) {
        GameObject* copy = GetObjectFromPool(poolName, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (!copy) return nullptr;
        if (T* component = copy->GetComponent<T>()) return component;
        RefuseCopyWithout(*copy, poolName, user, TypeName<T>());
        return nullptr;
    }

    // The pool serving a name, or nullptr (for reports and configuration checks).
    const Pool* FindPool(const std::string& poolName) const;
    Pool* FindPool(const std::string& poolName);
    std::vector<const Pool*> Pools() const;

private:
    void RefuseCopyWithout(GameObject& copy, const std::string& poolName, const char* user, const std::string& type);
    void CheckForDuplicatePoolNames();
    void CreatePools();

    std::map<std::string, std::unique_ptr<Pool>> poolDictionary;
};
