/*
 * Answers White when code holding a BaseRose asks its type.
 */
#pragma once

#include "tunnel/items/BaseRose.hpp"

class WhiteRose : public BaseRose {
public:
    RoseType Type() const override { return RoseType::White; }
};
