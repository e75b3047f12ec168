// The combo (Cheshire) bonuses: the offer and its button, triggering the offered
// bonus, and the running bonuses' countdown.
#include "gameplay/GameManager.hpp"

#include <array>

#include "foundation/StringExtensions.hpp"
#include "gameplay/CheshirIndicator.hpp"
#include "gameplay/GameData.hpp"
#include "gameplay/MirelBlast.hpp"
#include "gameplay/MirelMagnet.hpp"
#include "heroine/Mirel.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/tween/Tweener.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace {

constexpr float CheshirEffectTime = 3.0f;

struct ButtonFace {
    const char* captionKey;
    const Sprite* face;
    const Sprite* pressed;
};

} // namespace

void GameManager::ActivateCheshirBonus() {
    if (!CheshirIndicator) return;
    switch (CheshirIndicator->ActiveBonus()) {
    case CheshirBonusState::None: return;
    case CheshirBonusState::Magnet:
        if (MirelMagnet) MirelMagnet->StartMagnet();
        activeCheshirBonuses[CheshirBonusState::Magnet] = GameData::CheshirMagnetTime;
        break;
    case CheshirBonusState::Roses:
        if (Mirel) Mirel->PlayCheshirRosesActivationEffect();
        activeCheshirBonuses[CheshirBonusState::Roses] = GameData::CheshirRosesTime;
        break;
    case CheshirBonusState::Heart:
        // Before the reset below: a full row of lives turns into multiplier x 1000 points.
        ReceiveLife(Mirel ? Mirel->GetTransform().Position() : glm::vec3(0.0f));
        break;
    case CheshirBonusState::Blast:
        if (MirelBlast) MirelBlast->StartBlast();
        activeCheshirBonuses[CheshirBonusState::Blast] = GameData::CheshirBlastTime;
        break;
    }
    stats.CountComboUsed();
    CheshirIndicator->ResetCheshir();
    UpdateCheshirBonusText();
    ShowCheshirEffect();
}

void GameManager::ShowCheshirEffect() {
    if (!CheshirEffect) return;
    Tweener& tweener = GetGameObject().GetScene().Service<Tweener>();
    // A second combo within the three seconds keeps the effect up for three more.
    tweener.CancelAll(*CheshirEffect);
    CheshirEffect->SetActive(true);
    tweener.DelayedCall(CheshirEffect, CheshirEffectTime, [effect = CheshirEffect] { effect->SetActive(false); });
}

bool GameManager::IsCheshirBonusActive(CheshirBonusState state) const { return activeCheshirBonuses.count(state) > 0; }

void GameManager::ResetCheshir() {
    if (CheshirIndicator) CheshirIndicator->ResetCheshir();
}

void GameManager::UpdateCheshirBonusText() {
    const CheshirBonusState offer = CheshirIndicator ? CheshirIndicator->ActiveBonus() : CheshirBonusState::None;
    // The button only changes with the offer; the same offer again (another step within
    // its range) leaves it, and its caption, as they are.
    if (offer == shownOffer) return;
    if (shownOffer == CheshirBonusState::None) {
        stats.CountComboOffered();
        PlaySound(SoundType::ComboReady);
    }
    shownOffer = offer;
    if (!CheshirBonusButton) return;
    CheshirBonusButton->SetActive(offer != CheshirBonusState::None);
    if (offer == CheshirBonusState::None) {
        if (CheshirBonusText) CheshirBonusText->SetText({});
        return;
    }
    const std::array<ButtonFace, 4> faces{{
        {"game_shakeMagnet", MagnetButtonSprite, MagnetButtonSpritePressed},
        {"game_shakeRoses", RoseButtonSprite, RoseButtonSpritePressed},
        {"game_shakeLife", LifeButtonSprite, LifeButtonSpritePressed},
        {"game_shakeBlast", BlastButtonSprite, BlastButtonSpritePressed},
    }};
    const ButtonFace& face = faces[static_cast<std::size_t>(offer) - 1];
    if (CheshirBonusText) CheshirBonusText->SetText(StringExtensions::Localize(face.captionKey));
    if (auto* image = CheshirBonusButton->GetComponent<Image>()) image->SetSprite(face.face);
    if (auto* button = CheshirBonusButton->GetComponent<Button>()) {
        button->SetStateSprite(Button::State::Normal, face.face);
        button->SetStateSprite(Button::State::Pressed, face.pressed);
    }
}

void GameManager::UpdateActiveCheshirBonuses() {
    if (activeCheshirBonuses.empty()) return;
    const float dt = Time::DeltaTime();
    // The map holds at most one entry per bonus; erasing while walking it is safe
    // through the iterator erase returns.
    for (auto it = activeCheshirBonuses.begin(); it != activeCheshirBonuses.end();) {
        it->second -= dt;
        if (it->second > 0.0f) {
            ++it;
            continue;
        }
        const CheshirBonusState state = it->first;
        it = activeCheshirBonuses.erase(it);
        DeactivateCheshirBonus(state);
    }
}

void GameManager::DeactivateCheshirBonus(CheshirBonusState state) {
    if (state == CheshirBonusState::Magnet) StopMagnet();
    if (state == CheshirBonusState::Blast && MirelBlast) MirelBlast->StopBlast();
}

void GameManager::StopMagnet() {
    if (MirelMagnet) MirelMagnet->StopMagnet();
}

void GameManager::ScaleMagnetToHeroine() {
    if (MirelMagnet && Mirel) MirelMagnet->GetTransform().SetLocalScale(Mirel->GetTransform().LocalScale());
}

void GameManager::FollowHeroineWithAreas() {
    const glm::vec3 at = Mirel->GetTransform().Position();
    if (MirelMagnet) MirelMagnet->GetTransform().SetPosition(at);
    if (MirelBlast) MirelBlast->GetTransform().SetPosition(at);
}

int GameManager::CheshirMultiplier() const { return CheshirIndicator ? CheshirIndicator->Multiplier() : 1; }
