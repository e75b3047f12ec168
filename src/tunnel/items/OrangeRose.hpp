/*
 * Gives BaseRose the orange type, which also names the object.
 */
#pragma once

#include "tunnel/items/BaseRose.hpp"

class OrangeRose : public BaseRose {
public:
    RoseType Type() const override { return RoseType::Orange; }
};
