/*
 * Gives BaseBonus the potion type, which selects its level chance, and its width.
 */
#pragma once

#include "foundation/GameData.hpp"
#include "tunnel/items/BaseBonus.hpp"

class PotionBonus : public BaseBonus {
public:
    BonusType Type() const override { return BonusType::Potion; }
    float BonusSize() const override { return GameData::PotionBonusWidth; }
};
