/*
 * Supplies what the rose colours share: spawn chance, collection report and sizing. Unlike cards
 * and bonuses, a rose carries its base chance in its own template data.
 */
#include "tunnel/items/BaseRose.hpp"

#include <cmath>

#include "foundation/EnumNames.hpp"
#include "foundation/GameData.hpp"
#include "foundation/CheshirBonuses.hpp"
#include "foundation/SceneLink.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tunnel/ItemCollector.hpp"

glm::vec2 BaseRose::Size() const {
    return Renderer ? Renderer->LocalBounds().Size() * std::abs(GetTransform().LocalScale().x) : glm::vec2(0.0f);
}

// Without combo state in the scene the base chance applies.
float BaseRose::Chance() const {
    const CheshirBonuses* combo = SceneLink<CheshirBonuses>::Of(GetGameObject().GetScene());
    const bool shower = combo && combo->IsCheshirBonusActive(CheshirBonusState::Roses);
    return ChanceWith(RoseChance, shower);
}

// A base chance of 0.2 becomes 0.6 during the shower.
float BaseRose::ChanceWith(float roseChance, bool roseShower) {
    return roseShower ? roseChance * GameData::CheshirRosesChanceMult : roseChance;
}

void BaseRose::Collect() {
    if (ItemCollector* collector = SceneLink<ItemCollector>::Of(GetGameObject().GetScene())) collector->NotifyRoseCollected(*this);
}

// The name is built once, while size and position are renewed on each use.
void BaseRose::Init(float x, float y) {
    if (itemName.empty()) itemName = std::string(EnumName(Type())) + "Rose";
    SizeAndName(Renderer, GameData::RoseWidth, itemName);
    TunnelItem::Init(x, y);
}
