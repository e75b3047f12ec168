/*
 * Gives BaseCard the hearts suit, which selects its level chance.
 */
#pragma once

#include "tunnel/items/BaseCard.hpp"

class HeartsCard : public BaseCard {
public:
    CardType Type() const override { return CardType::Hearts; }
};
