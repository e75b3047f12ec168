#include "scenes/PlayCounter.hpp"

#include "gameplay/GameManager.hpp"
#include "hud/LivesIndicator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

void PlayCounter::Start() { manager = GetGameObject().GetScene().FindObjectOfType<GameManager>(); }

void PlayCounter::Update() {
    const GameManager* game = manager.Get();
    if (!game || !game->LivesIndicator) return;
    // A demo's lives are not the player's; its level refills them before play.
    if (game->Demo) {
        lastLives = -1;
        return;
    }
    const int lives = game->LivesIndicator->LivesCount();
    // A new level refills the lives: only a drop is a life lost.
    if (lastLives >= 0 && lives < lastLives) livesLost += lastLives - lives;
    lastLives = lives;
    const bool continued = game->SecondChanceUsed();
    if (continued && !lastContinued) ++continues;
    lastContinued = continued;
}
