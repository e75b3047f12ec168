/*
 * Supplies the Umbrella type and the width from GameData to code holding a BaseBonus.
 */
#pragma once

#include "foundation/GameData.hpp"
#include "tunnel/items/BaseBonus.hpp"

class UmbrellaBonus : public BaseBonus {
public:
    BonusType Type() const override { return BonusType::Umbrella; }
    float BonusSize() const override { return GameData::UmbrellaBonusWidth; }
};
