// The heroine's timed bonus effects, their looks and sounds, and the two short effects
// other parts of the game play on her (the pickup splash, the combo rose shower).
#include <array>
#include <cmath>

#include "foundation/AudioManager.hpp"
#include "foundation/ComfortSettings.hpp"
#include "foundation/GameData.hpp"
#include "foundation/ParticleEffects.hpp"
#include "heroine/Mirel.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/PostProcessing.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/Tweener.hpp"
#include "tunnel/items/BaseBonus.hpp"

namespace {

constexpr float BubbleSettleTime = 0.05f;
constexpr float BubbleBreakShownTime = 1.0f;
constexpr float SplashPeakAlpha = 0.5f;
constexpr float SplashRiseTime = 0.1f;
constexpr float SplashFadeTime = 1.0f;
constexpr float RosesEffectTime = 3.0f;

} // namespace

void Mirel::ActivateBonus(const BaseBonus& bonus) {
    StartBonusEffect(bonus.Type(), bonus.EffectValue());
    if (bonus.Time() > 0.0f) activeBonuses[bonus.Type()] = bonus.Time();
}

void Mirel::StartBonusEffect(BonusType type, float effectValue) {
    switch (type) {
    case BonusType::Clock:
        reverseMove = true;
        SetColorGrading(true);
        PlaySound(SoundType::ClockCollect);
        break;
    case BonusType::Umbrella:
        maxVerticalSpeed = baseVerticalSpeed * effectValue;
        if (UmbrellaRenderer) UmbrellaRenderer->GetGameObject().SetActive(true);
        PlaySound(SoundType::UmbrellaCollect);
        break;
    case BonusType::Bubble:
        bubbleActive = true;
        ShowBubble();
        PlaySound(SoundType::BubbleCollect);
        break;
    case BonusType::Teapot:
        maxVerticalSpeed = baseVerticalSpeed * effectValue;
        SetMotionBlur(true);
        SetFastFall(true);
        PlaySound(SoundType::TeapotCollect);
        break;
    case BonusType::Potion:
    case BonusType::Sweet:
        ScaleTo(effectValue * baseScale);
        PlaySound(SoundType::RoseCollect);
        break;
    case BonusType::Heart: break;
    }
}

void Mirel::DeactivateBonus(BonusType type) {
    switch (type) {
    case BonusType::Clock:
        reverseMove = false;
        SetColorGrading(false);
        break;
    case BonusType::Umbrella:
        maxVerticalSpeed = baseVerticalSpeed;
        if (UmbrellaRenderer) UmbrellaRenderer->GetGameObject().SetActive(false);
        break;
    case BonusType::Bubble: BreakBubble(); break;
    case BonusType::Teapot:
        maxVerticalSpeed = baseVerticalSpeed;
        SetMotionBlur(false);
        SetFastFall(false);
        break;
    case BonusType::Potion:
    case BonusType::Sweet: ScaleTo(baseScale); break;
    case BonusType::Heart: break;
    }
}

// Counts down a snapshot of the running kinds, so an ending effect may change the map.
void Mirel::UpdateActiveBonuses() {
    std::array<BonusType, EnumTable<BonusType>::members.size()> running{};
    std::size_t count = 0;
    for (const auto& entry : activeBonuses) running[count++] = entry.first;
    const float dt = Time::DeltaTime();
    for (std::size_t i = 0; i < count; ++i) {
        const auto it = activeBonuses.find(running[i]);
        if (it == activeBonuses.end()) continue;
        it->second -= dt;
        if (it->second > 0.0f) continue;
        DeactivateBonus(running[i]);
        activeBonuses.erase(running[i]);
    }
}

// The bubble pops in: from nothing past its size, then settles.
void Mirel::ShowBubble() {
    if (!BubbleRenderer) return;
    GameObject& bubble = BubbleRenderer->GetGameObject();
    Tweener& tweens = Tweens();
    tweens.CancelAll(bubble);
    bubble.SetActive(true);
    bubble.GetTransform().SetLocalScale(glm::vec3(0.0f));
    tweens.Scale(bubble, glm::vec3(BubbleOvershootScale), GameData::BubbleAppearTime).OnComplete([this, &tweens] {
        tweens.Scale(BubbleRenderer->GetGameObject(), glm::vec3(1.0f), BubbleSettleTime);
    });
}

void Mirel::BreakBubble() {
    bubbleActive = false;
    if (BubbleRenderer) {
        Tweens().CancelAll(BubbleRenderer->GetGameObject());
        BubbleRenderer->GetGameObject().SetActive(false);
    }
    if (BubbleDisableEffect) {
        BubbleDisableEffect->SetActive(true);
        Tweens().CancelAll(*BubbleDisableEffect);
        Tweens().DelayedCall(BubbleDisableEffect, BubbleBreakShownTime, [this] { BubbleDisableEffect->SetActive(false); });
    }
    ParticleEffects::Instance()->Burst(ParticleEffect::BubbleShards, glm::vec2(GetTransform().Position()));
    PlaySound(SoundType::BubbleBreak);
}

// The later of two size bonuses sets the size, so a resize in progress gives way.
void Mirel::ScaleTo(float scale) {
    if (sizeTween.IsActive()) Tweens().Cancel(sizeTween);
    sizeTween = Tweens().Scale(GetTransform(), {scale, scale, 1.0f}, GameData::BonusScaleTime);
}

// The sweet makes her larger than her usual size: her pictures and her effects (the
// fast fall's streak too, which takes her size) are then drawn from the textures of her
// usual size, scaled up, instead of being rasterised again at every size the resize
// passes through (and held at both sizes). Smaller than usual (the potion), the usual
// textures serve as they are.
void Mirel::KeepUsualRasters() {
    const float scale = std::fabs(GetTransform().LocalScale().x);
    const float rasterScale = scale > baseScale && scale > 0.0f ? baseScale / scale : 1.0f;
    auto pictureOf = [](GameObject* effect) { return effect ? effect->GetComponent<SpriteRenderer>() : nullptr; };
    for (SpriteRenderer* renderer : {Renderer, BubbleRenderer, UmbrellaRenderer, BonusSplashRenderer,
                                     pictureOf(BubbleDisableEffect), pictureOf(CheshirRosesActivationEffect),
                                     pictureOf(fastFallEffect.Get())}) {
        if (renderer) renderer->SetRasterScale(rasterScale);
    }
}

void Mirel::ShowBonusSplash(Color colour) {
    if (!BonusSplashRenderer) return;
    GameObject& splash = BonusSplashRenderer->GetGameObject();
    Tweener& tweens = Tweens();
    tweens.CancelAll(splash);
    BonusSplashRenderer->SetColor(colour);
    splash.SetActive(true);
    tweens.Fade(splash, SplashPeakAlpha, SplashRiseTime, FadeScope::Self).OnComplete([&splash, &tweens] {
        tweens.Fade(splash, 0.0f, SplashFadeTime, FadeScope::Self).OnComplete([&splash] { splash.SetActive(false); });
    });
}

void Mirel::PlayCheshirRosesActivationEffect() {
    if (!CheshirRosesActivationEffect) return;
    Tweens().CancelAll(*CheshirRosesActivationEffect);
    CheshirRosesActivationEffect->SetActive(true);
    Tweens().DelayedCall(CheshirRosesActivationEffect, RosesEffectTime,
                         [this] { CheshirRosesActivationEffect->SetActive(false); });
}

void Mirel::SetFastFall(bool on) {
    if (fastFallEffect) fastFallEffect->SetActive(on);
}

void Mirel::SetColorGrading(bool on) {
    if (postProcessingProfile) postProcessingProfile->SetColorGradingEnabled(on);
}

// With reduced motion the teapot keeps its speed streaks but the world is not smeared.
void Mirel::SetMotionBlur(bool on) {
    if (postProcessingProfile) postProcessingProfile->SetMotionBlurEnabled(on && !ComfortSettings::ReducedMotion());
}

void Mirel::PlaySound(SoundType sound) const {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound, false);
}
