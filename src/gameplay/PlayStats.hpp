#pragma once

#include <array>

#include "foundation/GameEnums.hpp"

// What happened in play since the game scene was loaded, for the headless report and
// balancing: lives lost to cards, items collected per kind, combos offered and taken.
// Counting allocates nothing.
class PlayStats {
public:
    void CountRose(RoseType type);
    void CountCard(CardType type);
    void CountBonus(BonusType type);
    void CountLifeLost() { ++livesLost; }
    void CountComboOffered() { ++combosOffered; }
    void CountComboUsed() { ++combosUsed; }

    int LivesLost() const { return livesLost; }
    int CombosOffered() const { return combosOffered; }
    int CombosUsed() const { return combosUsed; }
    int Roses(RoseType type) const;
    int Cards(CardType type) const;
    int Bonuses(BonusType type) const;

private:
    // Indexed by the enumerations' values (roses count from 1).
    std::array<int, 7> roses{};
    std::array<int, 4> cards{};
    std::array<int, 7> bonuses{};
    int livesLost = 0;
    int combosOffered = 0;
    int combosUsed = 0;
};
