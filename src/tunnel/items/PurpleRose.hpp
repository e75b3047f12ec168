/*
 * Gives BaseRose the purple type, which also names the object.
 */
#pragma once

#include "tunnel/items/BaseRose.hpp"

class PurpleRose : public BaseRose {
public:
    RoseType Type() const override { return RoseType::Purple; }
};
