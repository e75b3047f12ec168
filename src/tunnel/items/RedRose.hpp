#pragma once

#include "tunnel/items/BaseRose.hpp"

class TunnelItemRoundMover;

// The red rose circles around the place the spawner chose for it.
class RedRose : public BaseRose {
public:
    // Template data: its own round mover.
    ::TunnelItemRoundMover* TunnelItemRoundMover = nullptr;

    RoseType Type() const override { return RoseType::Red; }
    void Init(float x, float y) override;
};
