// Collection reports and the score: points times the combo multiplier, lives lost to
// cards (or the bubble broken instead), bonuses handed to the heroine, the floating
// scores and collection effects from the effect pools, and the score label.
#include "gameplay/GameManager.hpp"

#include <array>
#include <cmath>

#include "foundation/AudioManager.hpp"
#include "foundation/ComfortSettings.hpp"
#include "foundation/ObjectsPool.hpp"
#include "foundation/ParticleEffects.hpp"
#include "foundation/StringExtensions.hpp"
#include "gameplay/CheshirIndicator.hpp"
#include "foundation/GameData.hpp"
#include "heroine/Mirel.hpp"
#include "hud/LivesIndicator.hpp"
#include "hud/PopupScoreEffect.hpp"
#include "hud/ScreenFlash.hpp"
#include "hud/FinishLine.hpp"
#include "gameplay/LevelParams.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Gamepad.hpp"
#include "platform/services/CameraShake.hpp"
#include "platform/tween/Tweener.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "tunnel/TunnelItemsGenerator.hpp"
#include "tunnel/items/BaseBonus.hpp"
#include "tunnel/items/BaseCard.hpp"
#include "tunnel/items/BaseRose.hpp"

namespace {

constexpr float PopupScoreLifetime = 1.0f;
constexpr float CollectionEffectLifetime = 2.0f;
// The two camera shakes of a hit: the bubble breaking, a life lost.
constexpr float BubbleShake = 4.0f;
constexpr float LifeShake = 8.0f;
// The pad's motors answer a hit as the camera does: a card's hit hard, the bubble's
// break lightly.
constexpr float LifeRumble = 0.8f;
constexpr float LifeRumbleTime = 0.35f;
constexpr float BubbleRumble = 0.4f;
constexpr float BubbleRumbleTime = 0.15f;
constexpr float ShakeFadeIn = 0.1f;
constexpr float ShakeFadeOut = 1.0f;
// The displayed score lands on the score once it is this close (the 5 % easing alone
// would come to rest a fraction below it).
constexpr float ScoreLabelSnap = 0.5f;
// The share of the gap between the shown and the real score closed per frame.
constexpr float ScoreLabelInertia = 0.05f;

// "<Member><suffix>" for every member of an enumeration, indexed by value; built once so
// that asking for a pool by name during play allocates nothing.
template <class E, std::size_t N>
std::array<std::string, N> NamesWithSuffix(const char* suffix) {
    std::array<std::string, N> names;
    for (std::size_t i = 0; i < N; ++i) {
        const auto name = EnumName(static_cast<E>(static_cast<int>(i)));
        // A value with no name, or named None, keeps an empty string, so the other names stay at
        // their own index. ShowCollectedEffect takes an empty name to mean no effect.
        if (!name.empty() && name != "None") names[i] = std::string(name) + suffix;
    }
    return names;
}

const std::string& Pick(const auto& names, int index) {
    // Static because a reference to it is returned. An index outside the array, such as -1 or 7
    // with seven names, ends here instead of reading past the end.
    static const std::string none;
    return index >= 0 && static_cast<std::size_t>(index) < names.size() ? names[static_cast<std::size_t>(index)] : none;
}

} // namespace

const std::string& GameManager::PopupScorePoolName() {
    static const std::string name = "PopupScoreEffects";
    return name;
}

const std::string& GameManager::CollectionEffectPoolName(RoseType type) {
    // The 7 has to cover the enumeration's values: a type numbered 7 or above would get the empty
    // name and show no effect.
    static const auto names = NamesWithSuffix<RoseType, 7>("RoseCollectionEffects");
    return Pick(names, static_cast<int>(type));
}

const std::string& GameManager::CollectionEffectPoolName(BonusType type) {
    static const auto names = NamesWithSuffix<BonusType, 7>("BonusCollectionEffects");
    return Pick(names, static_cast<int>(type));
}

// The multiplier is read before IncreaseScore, which may move the combo on, so the popup shows
// just what was added: a rose of 10 at multiplier 3 adds and shows 30. The rose is given up
// through UtilizeItem only after its type and position have been used.
void GameManager::NotifyRoseCollected(BaseRose& rose) {
    const int points = rose.Score() * CheshirMultiplier();
    stats.CountRose(rose.Type());
    IncreaseScore(points);
    ShowPopupScoreEffect(points, rose.GetTransform().Position());
    ShowRoseCollectedEffect(rose);
    ParticleEffects::Instance()->Burst(ParticleEffect::RosePetals, glm::vec2(rose.GetTransform().Position()),
                                       static_cast<int>(rose.Type()));
    UtilizeItem(rose);
    PlaySound(SoundType::RoseCollect);
}

// Cards count only in play and while the heroine can be hurt. An active bubble is spent before a
// life is, and the sparks appear only when a life is lost.
void GameManager::NotifyCardCollected(BaseCard& card) {
    if (GameState != ::GameState::Playing || !Mirel || Mirel->IsGodMode()) return;
    stats.CountCard(card.Type());
    if (Mirel->IsBubbleActive()) {
        BreakBubble();
        return;
    }
    ParticleEffects::Instance()->Burst(ParticleEffect::CardSparks, glm::vec2(card.GetTransform().Position()));
    LoseLife();
}

// The bubble takes the hit: it breaks (with its effect and sound) and its timer stops;
// no life is lost and no invulnerability starts.
void GameManager::BreakBubble() {
    Mirel->DeactivateBonus(BonusType::Bubble);
    Mirel->RemoveActiveBonus(BonusType::Bubble);
    ShakeCamera(BubbleShake, BubbleShake);
    RumbleGamepad(BubbleRumble, BubbleRumbleTime);
}

// Relies on the caller having checked Mirel. The indicator drops the life before IsAlive is asked,
// so the answer already includes this hit.
void GameManager::LoseLife() {
    stats.CountLifeLost();
    if (LivesIndicator) LivesIndicator->LoseLive();
    // The combo starts over, but lastCheshirScore is kept, so score steps already credited do not
    // raise it again.
    ResetCheshir();
    UpdateCheshirBonusText();
    if (ScreenFlash && ComfortSettings::ScreenFlash()) ScreenFlash->ShowFlash();
    ShakeCamera(LifeShake, LifeShake);
    RumbleGamepad(LifeRumble, LifeRumbleTime);
    PlaySound(SoundType::CardHit);
    // A surviving heroine gets god mode, during which NotifyCardCollected ignores further cards.
    // With no lives indicator, the hit is treated as the last life.
    if (LivesIndicator && LivesIndicator->IsAlive()) {
        Mirel->EnableGodMode();
    } else {
        OnLastLifeLost();
    }
}

void GameManager::ShakeCamera(float magnitude, float roughness) {
    if (!CameraShake) return;
    // The setting is passed on before each shake, so a change made during play applies from the
    // next one.
    CameraShake->SetShakeEnabled(ComfortSettings::CameraShake());
    CameraShake->ShakeOnce(magnitude, roughness, ShakeFadeIn, ShakeFadeOut);
}

void GameManager::RumbleGamepad(float strength, float seconds) {
    if (ComfortSettings::Rumble()) Gamepad::Rumble(strength, seconds);
}

// A bubble picked up while one is active is turned into points, a heart goes to ReceiveLife, and
// other bonuses go to the heroine. Whichever way is taken, the effect is shown and the item is
// given up last, after its type, position and splash have been read.
void GameManager::NotifyBonusCollected(BaseBonus& bonus) {
    if (GameState != ::GameState::Playing) return;
    const glm::vec3 at = bonus.GetTransform().Position();
    stats.CountBonus(bonus.Type());
    if (bonus.Type() == BonusType::Bubble && Mirel && Mirel->IsBubbleActive()) {
        // Scaled by the combo like a rose: at multiplier 2 the spare bubble is worth twice
        // AdditionalBubbleScore.
        const int points = CheshirMultiplier() * GameData::AdditionalBubbleScore;
        IncreaseScore(points);
        ShowPopupScoreEffect(points, at);
        PlaySound(SoundType::RoseCollect);
    } else if (bonus.Type() == BonusType::Heart) {
        ReceiveLife(at);
        PlaySound(SoundType::RoseCollect);
    } else if (Mirel) {
        Mirel->ActivateBonus(bonus);
    }
    ShowBonusCollectedEffect(bonus);
    if (Mirel) Mirel->ShowBonusSplash(bonus.CollectSplash());
    UtilizeItem(bonus);
}

// Adds the points and moves the combo on by each whole CheshirNextStateScore newly passed. If that
// were 500, going from 450 to 1600 would take the steps from 0 to 3 and raise the state by 3 in
// one call.
void GameManager::IncreaseScore(int points) {
    Score += points;
    const int steps = Score / GameData::CheshirNextStateScore;
    // lastCheshirScore holds the steps already credited, so points that stay within the current
    // step change nothing in the combo.
    if (steps <= lastCheshirScore) return;
    if (CheshirIndicator) CheshirIndicator->IncreaseState(steps - lastCheshirScore);
    lastCheshirScore = steps;
    UpdateCheshirBonusText();
}

// With immediate set, the label jumps to the score and is always rewritten. Otherwise each call
// closes a twentieth of the gap: from 0 towards 100 it goes to 5, then to 9.75.
void GameManager::UpdateScoreText(bool immediate) {
    if (immediate) {
        scoreFormat = NumberFormat(StringExtensions::Localize("game_Score"));
        tempScore = static_cast<float>(Score);
    } else {
        tempScore += (static_cast<float>(Score) - tempScore) * ScoreLabelInertia;
        // The label drops the fraction, so 99.7 on the way to 100 would read 99; being within half
        // a point, it becomes 100 here.
        if (std::fabs(static_cast<float>(Score) - tempScore) < ScoreLabelSnap) tempScore = static_cast<float>(Score);
    }
    const int shown = static_cast<int>(tempScore);
    // Text is assigned only when the whole number changes, as many easing steps move just the
    // fraction.
    if (!ScoreText || (shown == shownScore && !immediate)) return;
    shownScore = shown;
    scoreFormat.Write(shown, scoreTextBuffer);
    ScoreText->AssignText(scoreTextBuffer);
}

// Borrows a label from the pool, sets it up while it is not yet switched on, and returns it after
// PopupScoreLifetime. Without a pool, a holder or a label to hand out, the score simply gets no
// popup.
void GameManager::ShowPopupScoreEffect(int points, const glm::vec3& worldPosition) {
    if (!EffectsPool || !ScoreHolder) return;
    GameObject* label = EffectsPool->GetObjectFromPool(PopupScorePoolName(), glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    if (!label) return;
    label->GetTransform().SetParent(&ScoreHolder->GetTransform(), false);
    label->GetTransform().SetLocalScale(glm::vec3(1.0f));
    auto* popup = label->GetComponent<PopupScoreEffect>();
    if (popup) {
        popup->Gentle = ComfortSettings::ReducedMotion();
        popup->Show(points, worldPosition, *ScoreHolder);
    }
    label->SetActive(true);
    GetGameObject().GetScene().Service<Tweener>().DelayedCall(label, PopupScoreLifetime, [this, label] {
        label->SetActive(false);
        // The pool is checked again because this runs a second after the label was taken.
        if (EffectsPool) EffectsPool->ReturnObjectToPool(label);
    });
}

void GameManager::ShowRoseCollectedEffect(BaseRose& rose) {
    ShowCollectedEffect(CollectionEffectPoolName(rose.Type()), rose.GetTransform().Position());
}

void GameManager::ShowBonusCollectedEffect(BaseBonus& bonus) {
    ShowCollectedEffect(CollectionEffectPoolName(bonus.Type()), bonus.GetTransform().Position());
}

// Shared by roses and bonuses. The position is set after the parent, so it stands as a world
// position whatever the manager's own transform is.
void GameManager::ShowCollectedEffect(const std::string& poolName, const glm::vec3& worldPosition) {
    if (!EffectsPool || poolName.empty()) return;
    GameObject* effect = EffectsPool->GetObjectFromPool(poolName, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    if (!effect) return;
    effect->GetTransform().SetParent(&GetTransform());
    effect->GetTransform().SetPosition(worldPosition);
    effect->SetActive(true);
    GetGameObject().GetScene().Service<Tweener>().DelayedCall(effect, CollectionEffectLifetime, [this, effect] {
        effect->SetActive(false);
        if (EffectsPool) EffectsPool->ReturnObjectToPool(effect);
    });
}

void GameManager::PlaySound(SoundType sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound, false);
}

// Hands the item to the generator, so callers do this once they have read what they need from it.
void GameManager::UtilizeItem(TunnelItem& item) {
    if (TunnelItemsGenerator) TunnelItemsGenerator->UtilizeItem(item);
}

// LevelParams must be set whenever there is a finish line, since its length places the line.
void GameManager::InitFinishLine() {
    if (FinishLine) FinishLine->InitPosition(LevelParams->LevelLength);
}
