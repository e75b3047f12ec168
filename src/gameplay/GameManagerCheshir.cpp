// The combo (Cheshire) bonuses: the offer and its button, triggering the offered
// bonus, and the running bonuses' countdown.
#include "gameplay/GameManager.hpp"

#include <array>

#include "foundation/StringExtensions.hpp"
#include "gameplay/CheshirIndicator.hpp"
#include "foundation/GameData.hpp"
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
    const Sprite* face;
    const Sprite* pressed;
};

// The caption keys, by offer (Magnet, Roses, Heart, Blast).
constexpr std::array<const char*, 4> CaptionKeys{"game_shakeMagnet", "game_shakeRoses", "game_shakeLife",
                                                 "game_shakeBlast"};

} // namespace

// Fetches the captions first, since the offer on show takes its new text from them.
// UpdateCheshirBonusText would not do this, because it returns early while the offer stays the
// same.
void GameManager::RelocalizeTexts() {
    LocalizeCheshirCaptions();
    if (shownOffer != CheshirBonusState::None && CheshirBonusText) {
        // The caption array has no entry for None, so an offer's value less one is its index:
        // Magnet, with value 1, reads entry 0.
        CheshirBonusText->AssignText(cheshirCaptions[static_cast<std::size_t>(shownOffer) - 1]);
    }
    scoreFormat = NumberFormat(StringExtensions::Localize("game_Score"));
    // No score of zero or more equals -1, so UpdateScoreText writes the label in the new language
    // even when the number has not changed.
    shownScore = -1;
    UpdateScoreText(false);
}

void GameManager::LocalizeCheshirCaptions() {
    std::string characters;
    for (std::size_t i = 0; i < CaptionKeys.size(); ++i) {
        cheshirCaptions[i] = StringExtensions::Localize(CaptionKeys[i]);
        characters += cheshirCaptions[i];
    }
    // Every caption's glyphs are made with the level's pictures, so an offer coming up in
    // play makes no texture.
    if (CheshirBonusText) CheshirBonusText->SetGlyphsAhead(std::move(characters));
}

// Reads the offer from the indicator, starts it and then uses it up. Without an offer it returns
// before anything is counted or reset.
void GameManager::ActivateCheshirBonus() {
    if (!CheshirIndicator) return;
    switch (CheshirIndicator->ActiveBonus()) {
    case CheshirBonusState::None: return;
    case CheshirBonusState::Magnet:
        if (MirelMagnet) MirelMagnet->StartMagnet();
        // The time is overwritten and not added to: a magnet with two seconds left starts again at
        // the full CheshirMagnetTime.
        SetCheshirBonusTime(CheshirBonusState::Magnet, GameData::CheshirMagnetTime);
        break;
    case CheshirBonusState::Roses:
        if (Mirel) Mirel->PlayCheshirRosesActivationEffect();
        SetCheshirBonusTime(CheshirBonusState::Roses, GameData::CheshirRosesTime);
        break;
    case CheshirBonusState::Heart:
        // Before the reset below: a full row of lives turns into multiplier x 1000 points.
        ReceiveLife(Mirel ? Mirel->GetTransform().Position() : glm::vec3(0.0f));
        break;
    case CheshirBonusState::Blast:
        if (MirelBlast) MirelBlast->StartBlast();
        SetCheshirBonusTime(CheshirBonusState::Blast, GameData::CheshirBlastTime);
        break;
    }
    stats.CountComboUsed();
    // The reset comes before the button update, which asks the indicator again for its offer.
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
    // If the effect is shown at 0 s and again at 2 s, the first call would hide it at 3 s; with
    // that call cancelled, it stays until 5 s.
    tweener.DelayedCall(CheshirEffect, CheshirEffectTime, [effect = CheshirEffect] { effect->SetActive(false); });
}

// Running means time left above zero. The state's own value is the index here, without the one
// taken off for captions and button faces.
bool GameManager::IsCheshirBonusActive(CheshirBonusState state) const {
    return activeCheshirBonuses[static_cast<std::size_t>(state)] > 0.0f;
}

void GameManager::SetCheshirBonusTime(CheshirBonusState state, float seconds) {
    activeCheshirBonuses[static_cast<std::size_t>(state)] = seconds;
}

// Resets the indicator alone: the timers of bonuses already running are left untouched, and the
// button follows only once UpdateCheshirBonusText is called.
void GameManager::ResetCheshir() {
    if (CheshirIndicator) CheshirIndicator->ResetCheshir();
}

void GameManager::UpdateCheshirBonusText() {
    const CheshirBonusState offer = CheshirIndicator ? CheshirIndicator->ActiveBonus() : CheshirBonusState::None;
    // The button only changes with the offer; the same offer again (another step within
    // its range) leaves it, and its caption, as they are.
    if (offer == shownOffer) return;
    // Past the check above, the new offer can't be None here, so this is an offer appearing where
    // there was none. A change from one offer straight to another swaps the button without a
    // second count or sound.
    if (shownOffer == CheshirBonusState::None) {
        stats.CountComboOffered();
        PlaySound(SoundType::ComboReady);
    }
    // Recorded before the button is looked at, so that without a button the same offer is still
    // not counted again on the next call.
    shownOffer = offer;
    if (!CheshirBonusButton) return;
    CheshirBonusButton->SetActive(offer != CheshirBonusState::None);
    if (offer == CheshirBonusState::None) {
        if (CheshirBonusText) CheshirBonusText->AssignText({});
        return;
    }
    // The order must match CaptionKeys and the offers' values, as one index picks both the caption
    // and the face.
    const std::array<ButtonFace, 4> faces{{
        {MagnetButtonSprite, MagnetButtonSpritePressed},
        {RoseButtonSprite, RoseButtonSpritePressed},
        {LifeButtonSprite, LifeButtonSpritePressed},
        {BlastButtonSprite, BlastButtonSpritePressed},
    }};
    const std::size_t index = static_cast<std::size_t>(offer) - 1;
    const ButtonFace& face = faces[index];
    if (CheshirBonusText) CheshirBonusText->AssignText(cheshirCaptions[index]);
    if (auto* image = CheshirBonusButton->GetComponent<Image>()) image->SetSprite(face.face);
    if (auto* button = CheshirBonusButton->GetComponent<Button>()) {
        button->SetStateSprite(Button::State::Normal, face.face);
        button->SetStateSprite(Button::State::Pressed, face.pressed);
    }
}

// Counts down each running bonus by the frame's time and ends it once. For example, 0.010 s left
// less a frame of 0.016 s gives -0.006, which is stored as 0 and skipped from the next frame on.
void GameManager::UpdateActiveCheshirBonuses() {
    const float dt = Time::DeltaTime();
    for (std::size_t i = 0; i < activeCheshirBonuses.size(); ++i) {
        float& left = activeCheshirBonuses[i];
        if (left <= 0.0f) continue;
        left -= dt;
        // Ended: at most 0, which reads as not running.
        if (left > 0.0f) continue;
        // Zeroed before the stop call, so IsCheshirBonusActive already answers false while the
        // bonus is being stopped.
        left = 0.0f;
        DeactivateCheshirBonus(static_cast<CheshirBonusState>(i));
    }
}

// Roses have nothing to stop here: they end with their timer alone.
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

// Needs Mirel to be set, unlike the two areas, which may each be absent.
void GameManager::FollowHeroineWithAreas() {
    const glm::vec3 at = Mirel->GetTransform().Position();
    if (MirelMagnet) MirelMagnet->GetTransform().SetPosition(at);
    if (MirelBlast) MirelBlast->GetTransform().SetPosition(at);
}

// Without an indicator the factor is 1, which leaves points as they are.
int GameManager::CheshirMultiplier() const { return CheshirIndicator ? CheshirIndicator->Multiplier() : 1; }
