/*
 * Supplies what the four suits share: spawn chance, collection report and sizing. The derived
 * class gives the suit, which selects the level parameters and the object's name.
 */
#include "tunnel/items/BaseCard.hpp"

#include <cmath>

#include "foundation/EnumNames.hpp"
#include "foundation/GameData.hpp"
#include "foundation/CheshirBonuses.hpp"
#include "foundation/LevelParamsValues.hpp"
#include "foundation/LevelPlay.hpp"
#include "foundation/SceneLink.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tunnel/ItemCollector.hpp"

glm::vec2 BaseCard::Size() const {
    return Renderer ? Renderer->LocalBounds().Size() * std::abs(GetTransform().LocalScale().x) : glm::vec2(0.0f);
}

// Reads level and combo afresh on each call, so a blast affects the next draw. A scene without
// combo state counts as having no blast.
float BaseCard::Chance() const {
    const Scene& scene = GetGameObject().GetScene();
    const LevelPlay* level = SceneLink<LevelPlay>::Of(scene);
    const CheshirBonuses* combo = SceneLink<CheshirBonuses>::Of(scene);
    const bool blast = combo && combo->IsCheshirBonusActive(CheshirBonusState::Blast);
    return ChanceFor(Type(), level ? level->Params() : nullptr, blast);
}

// The blast outranks the level: a suit enabled at 0.2 gives 0 during it. This also stops
// BuildHeartsCard, which draws on the same chance.
float BaseCard::ChanceFor(CardType type, const LevelParamsValues* level, bool blast) {
    if (!level || blast) return 0.0f;
    const LevelParamsValues& p = *level;
    switch (type) {
    case CardType::Hearts: return p.HeartsCardEnabled ? p.HeartsCardChance : 0.0f;
    case CardType::Spades: return p.SpadesCardEnabled ? p.SpadesCardChance : 0.0f;
    case CardType::Clubs: return p.ClubsCardEnabled ? p.ClubsCardChance : 0.0f;
    case CardType::Diamonds: return p.DiamondsCardEnabled ? p.DiamondsCardChance : 0.0f;
    }
    return 0.0f;
}

void BaseCard::Collect() {
    if (ItemCollector* collector = SceneLink<ItemCollector>::Of(GetGameObject().GetScene())) collector->NotifyCardCollected(*this);
}

// The name is built once and kept for later uses of the pooled object; size and position are set
// anew on each call.
void BaseCard::Init(float x, float y) {
    if (itemName.empty()) itemName = std::string(EnumName(Type())) + "Card";
    SizeAndName(Renderer, GameData::CardWidth, itemName);
    TunnelItem::Init(x, y);
}
