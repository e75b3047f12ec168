/*
 * Gives BaseCard the clubs suit, which selects its level chance.
 */
#pragma once

#include "tunnel/items/BaseCard.hpp"

class ClubsCard : public BaseCard {
public:
    CardType Type() const override { return CardType::Clubs; }
};
