/*
 * Gives BaseBonus the heart type, which selects its level chance, and its width.
 */
#pragma once

#include "foundation/GameData.hpp"
#include "tunnel/items/BaseBonus.hpp"

class HeartBonus : public BaseBonus {
public:
    BonusType Type() const override { return BonusType::Heart; }
    float BonusSize() const override { return GameData::HeartBonusWidth; }
};
