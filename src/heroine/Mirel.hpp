#pragma once

#include <functional>
#include <map>

#include <glm/glm.hpp>

#include "foundation/GameEnums.hpp"
#include "platform/core/Component.hpp"
#include "platform/render/Color.hpp"
#include "platform/tween/TweenHandle.hpp"

class BaseBonus;
class SpriteRenderer;
class SpriteAnimator;
class PostProcessing;
class Tweener;

// The falling heroine. The game manager creates her for each level, calls Init, and
// steps her with UpdateMirel while the level is played; she has no Update of her own.
// She moves sideways with per-frame inertia, is knocked back by walls (steering locked
// meanwhile), hands touched items to their Collect, blinks while invulnerable, and
// fades out at the end of a level. Bonuses change her for a while (MirelBonuses.cpp):
// the bubble shield, the rising clock, the umbrella's and the teapot's fall speeds, the
// potion's and the sweet's sizes.
class Mirel : public Component {
public:
    // The bubble pops in past its size, to this scale, before it settles.
    static constexpr float BubbleOvershootScale = 1.2f;

    // Template data.
    SpriteRenderer* Renderer = nullptr;
    SpriteRenderer* BubbleRenderer = nullptr;
    SpriteRenderer* UmbrellaRenderer = nullptr;
    SpriteRenderer* BonusSplashRenderer = nullptr;
    SpriteAnimator* Animator = nullptr;
    bool DebugBlockMoving = false;
    GameObject* BubbleDisableEffect = nullptr;
    GameObject* CheshirRosesActivationEffect = nullptr;

    void Init(float horizontalSpeed, float verticalSpeed, GameObject* fastFallEffect);
    void UpdateMirel();
    void EnableGodMode();
    void PlayDeathAnimation(std::function<void()> completion);

    // Starts the bonus's effect with its sound; a kind that is running starts again and
    // its time restarts from the new bonus's. A bonus whose time is 0 or less lasts
    // until she is removed. Hearts start nothing.
    void ActivateBonus(const BaseBonus& bonus);
    // Ends one effect; the running-bonus entry is left to the caller (the countdown
    // removes it, a card breaking the bubble calls RemoveActiveBonus).
    void DeactivateBonus(BonusType type);
    void RemoveActiveBonus(BonusType type) { activeBonuses.erase(type); }
    // The pickup splash in the bonus's colour, fading out over a second.
    void ShowBonusSplash(Color colour);
    // The combo rose shower's effect around her, for 3 seconds.
    void PlayCheshirRosesActivationEffect();

    bool IsControllsLocked() const { return controllsLocked; }
    bool IsBubbleActive() const { return bubbleActive; }
    bool IsReverseMove() const { return reverseMove; }
    bool IsGodMode() const { return godModeTimer != 0.0f; }
    glm::vec2 Size() const;
    glm::vec2 BaseSize() const;
    float Top() const;
    float Bottom() const;

    // For reports and tests.
    float CurrentHorizontalSpeed() const { return currentHorizontalSpeed; }
    float MaxHorizontalSpeed() const { return maxHorizontalSpeed; }
    float MaxVerticalSpeed() const { return maxVerticalSpeed; }
    float GodModeTimer() const { return godModeTimer; }
    bool IsBlinkPending() const { return godModeAnimation.IsActive(); }
    float BaseScale() const { return baseScale; }
    float BaseVerticalSpeed() const { return baseVerticalSpeed; }
    // Running bonuses and their seconds left.
    const std::map<BonusType, float>& ActiveBonuses() const { return activeBonuses; }

    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnDisable() override;

private:
    void MoveMirel();
    void UpdateGodModeTimer();
    void UpdateActiveBonuses();
    void StartBonusEffect(BonusType type, float effectValue);
    void ShowBubble();
    void BreakBubble();
    void ScaleTo(float scale);
    void KeepUsualRasters();
    void SetFastFall(bool on);
    void SetColorGrading(bool on);
    void SetMotionBlur(bool on);
    void PlaySound(SoundType sound) const;
    void KnockWall(const Collision2D& collision);
    void CollectItem(GameObject& item);
    void SetGodModeColor(bool recursive);
    void SetNormalColor(bool recursive);
    void SetTint(Color tint);
    void StopGodModeAnimation();
    void SwitchOffScreenEffects();
    glm::vec2 BodyBoundsSize() const;
    Tweener& Tweens() const;

    bool controllsLocked = false;
    bool bubbleActive = false;
    bool reverseMove = false;
    float godModeTimer = 0.0f;
    float maxHorizontalSpeed = 0.0f;
    float maxVerticalSpeed = 0.0f;
    float currentHorizontalSpeed = 0.0f;
    float knockWallRange = 0.0f;
    float baseScale = 1.0f;
    float baseVerticalSpeed = 0.0f;
    TweenHandle godModeAnimation;
    TweenHandle sizeTween;
    Color godModeColor{1.0f, 0.5f, 0.5f, 1.0f};
    Color normalModeColor{1.0f, 1.0f, 1.0f, 1.0f};
    Ref<GameObject> fastFallEffect;
    Ref<PostProcessing> postProcessingProfile;
    std::map<BonusType, float> activeBonuses;
};
