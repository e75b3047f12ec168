/*
 * Gives BaseCard the spades suit, which selects its level chance.
 */
#pragma once

#include "tunnel/items/BaseCard.hpp"

class SpadesCard : public BaseCard {
public:
    CardType Type() const override { return CardType::Spades; }
};
