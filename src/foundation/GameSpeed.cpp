/*
 * Checks a speed against the offered choices and resolves the one in force: the run's own speed
 * wins over the stored one.
 */
#include "foundation/GameSpeed.hpp"

#include <algorithm>

#include "foundation/PlayerData.hpp"

bool GameSpeed::IsChoice(int percent) { return std::find(Choices.begin(), Choices.end(), percent) != Choices.end(); }

int GameSpeed::Percent() {
    const std::optional<int>& runPercent = RunPercent();
    return runPercent ? *runPercent : PlayerData::GameSpeedPercent();
}

float GameSpeed::Factor() { return FactorOf(Percent()); }
