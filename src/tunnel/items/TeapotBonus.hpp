/*
 * Gives BaseBonus the teapot type, which selects its level chance, and its width.
 */
#pragma once

#include "foundation/GameData.hpp"
#include "tunnel/items/BaseBonus.hpp"

class TeapotBonus : public BaseBonus {
public:
    BonusType Type() const override { return BonusType::Teapot; }
    float BonusSize() const override { return GameData::TeapotBonusWidth; }
};
