/*
 * Gives BaseRose the blue type, which also names the object.
 */
#pragma once

#include "tunnel/items/BaseRose.hpp"

class BlueRose : public BaseRose {
public:
    RoseType Type() const override { return RoseType::Blue; }
};
