/*
 * Clock type and width; the spawner tests for this class to delay clocks.
 */
#pragma once

#include "foundation/GameData.hpp"
#include "tunnel/items/BaseBonus.hpp"

class ClockBonus : public BaseBonus {
public:
    BonusType Type() const override { return BonusType::Clock; }
    float BonusSize() const override { return GameData::ClockBonusWidth; }
};
