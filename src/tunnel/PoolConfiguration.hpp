#pragma once

#include <algorithm>
#include <string>

#include "foundation/ObjectsPool.hpp"

// Configuration checks read the pool list as configured, so they work before the pools
// are made (the ObjectsPool makes them when it wakes, which may come after the check
// inside a scene build).
struct PoolConfiguration {
    static bool Has(const ObjectsPool& pools, const std::string& name) {
        return std::any_of(pools.poolInfo.begin(), pools.poolInfo.end(),
                           [&](const PoolInfo& info) { return info.poolName == name; });
    }
};
