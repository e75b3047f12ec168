/*
 * Supplies what the bonus kinds share: spawn chance, collection report and sizing. The derived
 * class gives the type and width; the level's parameters give the chance.
 */
#include "tunnel/items/BaseBonus.hpp"

#include <cmath>

#include "foundation/EnumNames.hpp"
#include "foundation/LevelParamsValues.hpp"
#include "foundation/LevelPlay.hpp"
#include "foundation/SceneLink.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tunnel/ItemCollector.hpp"

glm::vec2 BaseBonus::Size() const {
    return Renderer ? Renderer->LocalBounds().Size() * std::abs(GetTransform().LocalScale().x) : glm::vec2(0.0f);
}

// Looks the level up on each call, so a parameter change affects the next draw.
float BaseBonus::Chance() const {
    const LevelPlay* level = SceneLink<LevelPlay>::Of(GetGameObject().GetScene());
    return ChanceFor(Type(), level ? level->Params() : nullptr);
}

// A disabled kind yields 0 whatever its chance: 0.3 counts as 0.3 only while its flag is set.
float BaseBonus::ChanceFor(BonusType type, const LevelParamsValues* level) {
    if (!level) return 0.0f;
    const LevelParamsValues& p = *level;
    switch (type) {
    case BonusType::Heart: return p.HeartBonusEnabled ? p.HeartBonusChance : 0.0f;
    case BonusType::Clock: return p.ClockBonusEnabled ? p.ClockBonusChance : 0.0f;
    case BonusType::Umbrella: return p.UmbrellaBonusEnabled ? p.UmbrellaBonusChance : 0.0f;
    case BonusType::Bubble: return p.BubbleBonusEnabled ? p.BubbleBonusChance : 0.0f;
    case BonusType::Teapot: return p.TeapotBonusEnabled ? p.TeapotBonusChance : 0.0f;
    case BonusType::Potion: return p.PotionBonusEnabled ? p.PotionBonusChance : 0.0f;
    case BonusType::Sweet: return p.SweetBonusEnabled ? p.SweetBonusChance : 0.0f;
    }
    return 0.0f;
}

// Without a collector in the scene nothing is reported.
void BaseBonus::Collect() {
    if (ItemCollector* collector = SceneLink<ItemCollector>::Of(GetGameObject().GetScene())) collector->NotifyBonusCollected(*this);
}

// The name is built on the first Init and reused each time the pooled object returns. Name and
// scale are set before the base places the item.
void BaseBonus::Init(float x, float y) {
    if (itemName.empty()) itemName = std::string(EnumName(Type())) + "Bonus";
    SizeAndName(Renderer, BonusSize(), itemName);
    TunnelItem::Init(x, y);
}
