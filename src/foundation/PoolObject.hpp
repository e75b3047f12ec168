#pragma once

#include <string>

#include "platform/core/Component.hpp"

// Carried by every pooled copy: remembers which pool it belongs to and whether it is
// idle in that pool. Items of the tunnel derive from it.
class PoolObject : public Component {
public:
    std::string poolName;
    bool isPooled = false;
};
