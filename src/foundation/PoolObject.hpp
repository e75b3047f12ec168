#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.hpp"

// Carried by every pooled copy: remembers which pool it belongs to and whether it is
// idle in that pool. Items of the tunnel derive from it.
class PoolObject : public Component {
public:
    std::string poolName;
    bool isPooled = false;

    // Changes every time the copy goes back to its pool, so a PooledRef taken before can
    // tell the copy handed out again from the item it was.
    std::uint32_t Generation() const { return generation; }

private:
    friend class Pool;
    std::uint32_t generation = 0;
};
