/*
 * Gives BaseBonus the sweet type, which selects its level chance, and its width.
 */
#pragma once

#include "foundation/GameData.hpp"
#include "tunnel/items/BaseBonus.hpp"

class SweetBonus : public BaseBonus {
public:
    BonusType Type() const override { return BonusType::Sweet; }
    float BonusSize() const override { return GameData::SweetBonusWidth; }
};
