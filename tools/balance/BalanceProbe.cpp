/*
 * Stores a level's outcome in one static result, which outlives the application that Record() asks
 * to quit.
 */
#include "BalanceProbe.hpp"

#include "gameplay/GameManager.hpp"
#include "hud/LivesIndicator.hpp"
#include "platform/app/Application.hpp"

BalanceProbe::Result& BalanceProbe::Last() {
    static Result result;
    return result;
}

void BalanceProbe::Record(bool won) {
    const GameManager* manager = GameManager::Instance();
    Result& result = Last();
    result.ended = true;
    result.won = won;
    // A missing manager or indicator is recorded as zero.
    result.score = manager ? manager->Score : 0;
    result.lives = manager && manager->LivesIndicator ? manager->LivesIndicator->LivesCount() : 0;
    Application::Quit();
}
