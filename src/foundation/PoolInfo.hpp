#pragma once

#include <string>

#include "platform/core/Prefab.hpp"

// One configured pool, as the scene sets it up.
struct PoolInfo {
    std::string poolName;
    const Prefab* templateObject = nullptr; // the template the pool copies
    int poolSize = 0;                       // copies made when the pool is created
    bool fixedSize = false;                 // true: never more copies than poolSize
};
