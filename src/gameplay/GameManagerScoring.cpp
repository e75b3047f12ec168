// Collection reports and the score. The collection effects (points times the combo
// multiplier, lives lost to cards, bonuses handed to the heroine, floating scores and
// the score label) belong to the scoring work; until it lands these are the seams the
// items already report to, and they change nothing.
#include "gameplay/GameManager.hpp"

void GameManager::NotifyRoseCollected(BaseRose& /*rose*/) {}

void GameManager::NotifyCardCollected(BaseCard& /*card*/) {}

void GameManager::NotifyBonusCollected(BaseBonus& /*bonus*/) {}

void GameManager::IncreaseScore(int points) { Score += points; }

void GameManager::UpdateScoreText(bool /*immediate*/) {}

void GameManager::ShowPopupScoreEffect(int /*points*/, const glm::vec3& /*worldPosition*/) {}

void GameManager::InitFinishLine() {}
