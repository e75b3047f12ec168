/*
 * Plays the game by itself through the same key and click input a player uses. While a level is
 * being played, each Update gathers the nearby items into the planner, describes the heroine to it
 * and gets back a steering direction, which Hold turns into key presses. After that it decides
 * whether to click the combo button, asking the same planner whether a card can still be avoided.
 * The last direction is kept in steering and fed into the next choice, and the two holding flags
 * remember which keys are down.
 */
#include "gameplay/AutoplayBot.hpp"

#include <algorithm>
#include <cmath>

#include "foundation/KeyBindings.hpp"
#include "gameplay/CheshirIndicator.hpp"
#include "gameplay/GameManager.hpp"
#include "heroine/Mirel.hpp"
#include "hud/LivesIndicator.hpp"
#include "platform/core/IClickable.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Collider2D.hpp"
#include "tunnel/TunnelGenerator.hpp"
#include "tunnel/TunnelItemsGenerator.hpp"
#include "tunnel/items/BaseBonus.hpp"
#include "tunnel/items/BaseCard.hpp"
#include "tunnel/items/BaseRose.hpp"
#include "tunnel/movers/TunnelItemMover.hpp"
#include "foundation/ScreenGeometry.hpp"

namespace {

// Room for a tunnel's worth of items, so the lists do not grow during play.
constexpr std::size_t ExpectedItems = 128;
// How far the wall's rock reaches in from half the tunnel width, about.
constexpr float WallIntrusion = 0.25f;

// Half the extent of a collider about its object's centre at its scale, unrotated.
glm::vec2 HalfSize(const Collider2D* collider) {
    // An object without a collider counts as a box of 0.6 by 0.6 world units, whatever its scale.
    if (!collider) return glm::vec2(0.3f);
    const glm::vec3 scale = glm::abs(collider->GetTransform().LossyScale());
    // The larger axis scale applies both ways: radius 0.5 at scale 2 by 1 gives a half size of 1
    // by 1.
    if (collider->Shape() == ColliderShape::Circle) return glm::vec2(collider->Radius() * std::max(scale.x, scale.y));
    if (collider->Shape() == ColliderShape::Polygons) {
        glm::vec2 reach(0.0f);
        for (const auto& polygon : collider->Polygons()) {
            // The farthest x and the farthest y are kept separately, on either side of the centre,
            // so a shape spanning 0.1 to 0.5 in x reaches 0.5 both ways.
            for (const glm::vec2 p : polygon) reach = glm::max(reach, glm::abs(p));
        }
        return reach * glm::vec2(scale);
    }
    return collider->Size() * glm::vec2(scale) / 2.0f;
}

// What a bonus is worth to her now, against roses of 10 to 60 points.
float BonusValue(BonusType type, const Mirel& mirel, const LivesIndicator* lives) {
    // A heart doubles in value while a life is missing, and a bubble while she has none. Without a
    // lives indicator the heart counts as if the lives were full.
    switch (type) {
    case BonusType::Heart: return lives && !lives->IsMaxLives() ? 300.0f : 150.0f;
    case BonusType::Bubble: return mirel.IsBubbleActive() ? 150.0f : 300.0f;
    case BonusType::Umbrella: return 60.0f;
    case BonusType::Potion: return 60.0f;
    case BonusType::Clock: return 30.0f;
    case BonusType::Teapot: return 20.0f;
    case BonusType::Sweet: return 10.0f;
    }
    return 0.0f;
}

} // namespace

void AutoplayBot::Awake() { planner.Reserve(ExpectedItems); }

// Returns a negative number for left, a positive one for right and 0 for neither, also when the
// manager, the heroine or the item generator is absent. Describe and ValueOf use the manager
// without checking it again, so they rely on the test made here.
int AutoplayBot::ChooseSteering() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->Mirel || !manager->TunnelItemsGenerator) return 0;
    const Mirel& mirel = *manager->Mirel;
    GatherItems(mirel, *manager->TunnelItemsGenerator);
    return planner.Choose(Describe(mirel), steering);
}

BotHeroine AutoplayBot::Describe(const Mirel& mirel) const {
    BotHeroine h;
    h.position = mirel.GetTransform().Position();
    h.half = HalfSize(mirel.GetComponent<Collider2D>());
    // With the controls locked steering cannot move her sideways, so the planner is given no side
    // step.
    h.sideStep = mirel.IsControllsLocked() ? 0.0f : mirel.CurrentHorizontalSpeed();
    h.maxSideSpeed = mirel.MaxHorizontalSpeed();
    // Negative is downwards, her normal direction; a reverse move turns the sign.
    h.verticalSpeed = mirel.MaxVerticalSpeed() * (mirel.IsReverseMove() ? 1.0f : -1.0f);
    h.safeTime = mirel.GodModeTimer();
    h.bubble = mirel.IsBubbleActive();
    const GameManager* manager = GameManager::Instance();
    const float halfTunnel = manager->TunnelGenerator ? manager->TunnelGenerator->TunnelWidth() / 2.0f
                                                      : ScreenGeometry::Of(GetGameObject().GetScene()).ScreenRect().width / 2.0f;
    // This is how far her centre may be from the tunnel's middle before her side meets the rock: a
    // tunnel 6 wide and a half width of 0.3 give 3 - 0.25 - 0.3 = 2.45.
    h.reachX = halfTunnel - WallIntrusion - h.half.x;
    return h;
}

void AutoplayBot::GatherItems(const Mirel& mirel, const TunnelItemsGenerator& spawner) {
    planner.Clear();
    const float y = mirel.GetTransform().Position().y;
    // The limit applies above her as well as below, so items stay in view when a reverse move
    // carries her up.
    const float reach = ScreenGeometry::Of(GetGameObject().GetScene()).ScreenRect().height * LookAhead;
    for (const Transform* child : spawner.GetTransform().Children()) {
        const TunnelItem* item = child->GetGameObject().GetComponent<TunnelItem>();
        // A magnetised item flies to her by itself.
        if (!item || item->IsMagnetizing() || std::fabs(child->Position().y - y) > reach) continue;
        AddItem(*item);
    }
}

void AutoplayBot::AddItem(const TunnelItem& item) {
    BotItem seen;
    seen.half = HalfSize(item.GetComponent<Collider2D>());
    seen.card = dynamic_cast<const BaseCard*>(&item) != nullptr;
    // Cards are told apart by the card flag, so their value stays 0.
    seen.value = seen.card ? 0.0f : ValueOf(item);
    glm::vec2* path = planner.Add(seen);
    const TunnelItemMover* mover = item.Mover();
    const bool moving = mover && mover->Enabled();
    for (int s = 0; s < BotPlanner::Steps; ++s) {
        // Entry s is the position s + 1 steps from now, so the first entry already lies one step
        // ahead and the present position is not in the path of a moving item.
        const float seconds = static_cast<float>(s + 1) * BotPlanner::StepSeconds;
        // An item with no mover, or with a disabled one, fills its whole path with the place it is
        // at now.
        path[s] = moving ? mover->PredictedPosition(seconds) : glm::vec2(item.GetTransform().Position());
    }
}

float AutoplayBot::ValueOf(const TunnelItem& item) const {
    if (const auto* rose = dynamic_cast<const BaseRose*>(&item)) return static_cast<float>(rose->Score());
    const GameManager* manager = GameManager::Instance();
    if (const auto* bonus = dynamic_cast<const BaseBonus*>(&item)) {
        return BonusValue(bonus->Type(), *manager->Mirel, manager->LivesIndicator);
    }
    return 0.0f;
}

void AutoplayBot::Update() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->IsGamePlaying() || !manager->Mirel) {
        // Resetting the choice and releasing both keys keeps a direction from one level from being
        // held, or weighed by the planner, when play starts again.
        steering = 0;
        Hold(false, false);
        return;
    }
    steering = ChooseSteering();
    Hold(steering < 0, steering > 0);
    // This comes after the steering choice, which refills the planner that is asked here about
    // unavoidable cards. It also relies on the manager check above.
    TakeComboWhenWorthIt();
}

// Having no offer is ruled out first, so a coming hit cannot approve an empty one. Blast and
// Magnet are taken only ahead of a hit, a Heart also when a life is missing, and Roses also from a
// multiplier of 6: at 5 the bot waits.
bool AutoplayBot::WorthTaking(CheshirBonusState offer, int multiplier, bool lifeMissing, bool hitAhead) {
    if (offer == CheshirBonusState::None) return false;
    // The hit would reset the multiplier: spend it first.
    if (hitAhead) return true;
    switch (offer) {
    case CheshirBonusState::Heart: return lifeMissing;
    case CheshirBonusState::Blast: return false;
    case CheshirBonusState::Roses: return multiplier >= 6;
    case CheshirBonusState::Magnet:
    case CheshirBonusState::None: return false;
    }
    return false;
}

void AutoplayBot::TakeComboWhenWorthIt() const {
    const GameManager* manager = GameManager::Instance();
    const CheshirIndicator* combo = manager->CheshirIndicator;
    // The offer is only clicked while its button is active on screen, as a player would have to.
    if (!combo || !manager->CheshirBonusButton || !manager->CheshirBonusButton->ActiveInHierarchy()) return;
    const bool lifeMissing = manager->LivesIndicator && !manager->LivesIndicator->IsMaxLives();
    if (!WorthTaking(combo->ActiveBonus(), combo->Multiplier(), lifeMissing, planner.CardUnavoidable())) return;
    if (auto* button = manager->CheshirBonusButton->GetComponent<IClickable>()) button->Click();
}

// Update no longer runs once the bot is disabled, so a key still held would have nothing here to
// release it.
void AutoplayBot::OnDisable() { Hold(false, false); }

void AutoplayBot::Hold(bool left, bool right) {
    // The player's bound keys, so a remapped game plays the same.
    const KeyCode leftKey = KeyBindings::Key(KeyAction::SteerLeft);
    const KeyCode rightKey = KeyBindings::Key(KeyAction::SteerRight);
    // Only changes are sent: staying on the left sends nothing, and going from left to right sends
    // left up, then right down.
    if (left != holdingLeft) left ? Input::KeyDown(leftKey) : Input::KeyUp(leftKey);
    if (right != holdingRight) right ? Input::KeyDown(rightKey) : Input::KeyUp(rightKey);
    holdingLeft = left;
    holdingRight = right;
}
