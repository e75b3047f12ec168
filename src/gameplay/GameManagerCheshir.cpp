// The combo (Cheshire) bonuses. The indicator, the bonus button, the magnet and the
// blast belong to the combo work; until it lands no combo bonus ever runs, the
// multiplier stays at its resting value 1, and these seams change nothing.
#include "gameplay/GameManager.hpp"

void GameManager::ActivateCheshirBonus() {}

bool GameManager::IsCheshirBonusActive(CheshirBonusState state) const { return activeCheshirBonuses.count(state) > 0; }

void GameManager::ResetCheshir() {}

void GameManager::UpdateCheshirBonusText() {}

void GameManager::UpdateActiveCheshirBonuses() {}

void GameManager::StopMagnet() {}

void GameManager::ScaleMagnetToHeroine() {}

void GameManager::FollowHeroineWithAreas() {}

int GameManager::CheshirMultiplier() const { return 1; }
