/*
 * Gives BaseCard the diamonds suit, which selects its level chance.
 */
#pragma once

#include "tunnel/items/BaseCard.hpp"

class DiamondsCard : public BaseCard {
public:
    CardType Type() const override { return CardType::Diamonds; }
};
