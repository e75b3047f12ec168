/*
 * Gives BaseRose the green type, which also names the object.
 */
#pragma once

#include "tunnel/items/BaseRose.hpp"

class GreenRose : public BaseRose {
public:
    RoseType Type() const override { return RoseType::Green; }
};
