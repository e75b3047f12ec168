#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Pool.hpp"
#include "foundation/PoolInfo.hpp"

// A set of named pools configured in the scene. The pools are made when the component
// wakes (as its scene object comes into being), before anyone can ask for copies.
// Misuse is logged and the call returns without effect.
class ObjectsPool : public Component {
public:
    std::vector<PoolInfo> poolInfo;

    void Awake() override;

    GameObject* GetObjectFromPool(const std::string& poolName, const glm::vec3& position, const glm::quat& rotation);
    void ReturnObjectToPool(GameObject* go);

    // The pool serving a name, or nullptr (for reports and configuration checks).
    const Pool* FindPool(const std::string& poolName) const;
    Pool* FindPool(const std::string& poolName);
    std::vector<const Pool*> Pools() const;

private:
    void CheckForDuplicatePoolNames();
    void CreatePools();

    std::map<std::string, std::unique_ptr<Pool>> poolDictionary;
};
