/*
 * Gives BaseBonus the bubble type, which selects its level chance, and its width.
 */
#pragma once

#include "foundation/GameData.hpp"
#include "tunnel/items/BaseBonus.hpp"

class BubbleBonus : public BaseBonus {
public:
    BonusType Type() const override { return BonusType::Bubble; }
    float BonusSize() const override { return GameData::BubbleBonusWidth; }
};
