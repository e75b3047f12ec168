#include "tunnel/items/BaseRose.hpp"

#include <cmath>

#include "foundation/EnumNames.hpp"
#include "foundation/GameData.hpp"
#include "gameplay/GameManager.hpp"
#include "platform/render/SpriteRenderer.hpp"

glm::vec2 BaseRose::Size() const {
    return Renderer ? Renderer->LocalBounds().Size() * std::abs(GetTransform().LocalScale().x) : glm::vec2(0.0f);
}

float BaseRose::Chance() const {
    const GameManager* manager = GameManager::Instance();
    const bool shower = manager && manager->IsCheshirBonusActive(CheshirBonusState::Roses);
    return ChanceWith(RoseChance, shower);
}

float BaseRose::ChanceWith(float roseChance, bool roseShower) {
    return roseShower ? roseChance * GameData::CheshirRosesChanceMult : roseChance;
}

void BaseRose::Collect() {
    if (GameManager* manager = GameManager::Instance()) manager->NotifyRoseCollected(*this);
}

void BaseRose::Init(float x, float y) {
    if (itemName.empty()) itemName = std::string(EnumName(Type())) + "Rose";
    SizeAndName(Renderer, GameData::RoseWidth, itemName);
    TunnelItem::Init(x, y);
}
