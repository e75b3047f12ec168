#include "heroine/AutoplayBot.hpp"

#include <cmath>

#include "gameplay/GameManager.hpp"
#include "heroine/Mirel.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "tunnel/items/BaseCard.hpp"
#include "tunnel/items/BaseRose.hpp"
#include "tunnel/items/TunnelItem.hpp"
#include "ui/ViewManager.hpp"

namespace {

// Steering stops this close to the target (world units), so she does not dither.
constexpr float DeadZone = 0.15f;
// How wide a card's threat is on each side of its centre, in heroine widths.
constexpr float CardReach = 1.1f;

} // namespace

float AutoplayBot::ChooseTargetX(float heroineX, float heroineY) const {
    GameManager* manager = GameManager::Instance();
    const Rect screen = ViewManager::Instance()->ScreenRect();
    const float reachY = screen.height * LookAhead;
    const float width = manager && manager->Mirel ? manager->Mirel->Size().x : 1.0f;

    float bestX = heroineX, bestValue = 0.0f;
    float pushLeft = 0.0f, pushRight = 0.0f;
    for (TunnelItem* item : GetGameObject().GetScene().FindObjectsOfType<TunnelItem>()) {
        const glm::vec3 p = item->GetTransform().Position();
        const float below = heroineY - p.y;
        if (below < -width || below > reachY) continue;
        if (dynamic_cast<BaseCard*>(item)) {
            // A card ahead pushes her to the side of it she is already on.
            const float dx = heroineX - p.x;
            if (std::fabs(dx) < width * CardReach) (dx >= 0 ? pushRight : pushLeft) += 1.0f;
        } else if (auto* rose = dynamic_cast<BaseRose*>(item)) {
            // Nearer and richer roses first; one she cannot reach sideways in time is worth less.
            const float value = static_cast<float>(rose->Score()) / (1.0f + below + std::fabs(p.x - heroineX));
            if (value > bestValue) {
                bestValue = value;
                bestX = p.x;
            }
        }
    }
    if (pushLeft > pushRight) return heroineX - width * CardReach;
    if (pushRight > pushLeft) return heroineX + width * CardReach;
    return bestX;
}

void AutoplayBot::Update() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->IsGamePlaying() || !manager->Mirel) {
        Hold(false, false);
        return;
    }
    const glm::vec3 p = manager->Mirel->GetTransform().Position();
    const float target = ChooseTargetX(p.x, p.y);
    Hold(target < p.x - DeadZone, target > p.x + DeadZone);
}

void AutoplayBot::OnDisable() { Hold(false, false); }

void AutoplayBot::Hold(bool left, bool right) {
    if (left != holdingLeft) left ? Input::KeyDown(KeyCode::LeftArrow) : Input::KeyUp(KeyCode::LeftArrow);
    if (right != holdingRight) right ? Input::KeyDown(KeyCode::RightArrow) : Input::KeyUp(KeyCode::RightArrow);
    holdingLeft = left;
    holdingRight = right;
}
