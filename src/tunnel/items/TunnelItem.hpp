#pragma once

#include "foundation/PoolObject.hpp"

// Base of every collectible in the tunnel (roses, cards, bonuses). Pooled; tagged
// "TunnelItem" so the heroine knows to collect it.
class TunnelItem : public PoolObject {
public:
    // Called by the heroine when she touches the item; reports to the game manager.
    virtual void Collect() = 0;
};
