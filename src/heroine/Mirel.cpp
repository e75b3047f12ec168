/*
 * Moves the heroine through the tunnel and handles her contact with walls and items, her blinking
 * and her fade-out. Init sets speeds and sizes from the screen, and UpdateMirel then moves her
 * before it counts down the invulnerability and bonus timers. Collisions arrive separately: a wall
 * hands her sideways movement to a tween and sets controllsLocked, which MoveMirel obeys until the
 * tween completes. The blink is a chain of delayed calls, held in godModeAnimation so that it can
 * be cancelled.
 */
#include "heroine/Mirel.hpp"

#include <cmath>

#include "foundation/GameData.hpp"
#include "foundation/ParticleEffects.hpp"
#include "foundation/LevelPlay.hpp"
#include "foundation/SceneLink.hpp"
#include "heroine/PlayerController.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Collision2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/PostProcessing.hpp"
#include "platform/render/SpriteAnimator.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/Tweener.hpp"
#include "tunnel/items/TunnelItem.hpp"
#include "foundation/ScreenGeometry.hpp"

namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Gives -1, 0 or 1, with 0 for exactly zero.
float Sign(float v) { return static_cast<float>((v > 0.0f) - (v < 0.0f)); }

// The sideways speed, in world units a second, the wall's spray is thrown back with.
constexpr float WallSparkThrow = 2.5f;

} // namespace

void Mirel::Init(float horizontalSpeed, float verticalSpeed, GameObject* effect) {
    maxHorizontalSpeed = horizontalSpeed;
    maxVerticalSpeed = baseVerticalSpeed = verticalSpeed;
    fastFallEffect.Reset(effect);
    currentHorizontalSpeed = 0.0f;

    ScreenGeometry& view = ScreenGeometry::Of(GetGameObject().GetScene());
    const float screenWidth = view.ScreenRect().width;
    knockWallRange = screenWidth * GameData::KnockWallRange;
    const float width = Size().x;
    // Size() is zero without a Renderer, and the scale is then 1 instead of a division by zero. As
    // an example, a screen 10 wide, a width share of 0.2, a measured width of 4 and a correction
    // of 1 give 0.5.
    baseScale = width > 0.0f ? screenWidth * GameData::MirelWidth / width * view.RatioCorrection() : 1.0f;
    GetTransform().SetLocalScale({baseScale, baseScale, 1.0f});
    // The streak follows her size only while it shows; hidden, it takes hers now, so the
    // level's warm-up rasterises it at the size it is seen at.
    if (effect) effect->GetTransform().SetLocalScale(GetTransform().LocalScale());
    activeBonuses.clear();
    Camera* camera = Camera::Main();
    postProcessingProfile.Reset(camera ? camera->GetComponent<PostProcessing>() : nullptr);
}

void Mirel::UpdateMirel() {
    // Before the pause check: a resize's tween runs on while the game is paused.
    KeepUsualRasters();
    const LevelPlay* level = SceneLink<LevelPlay>::Of(GetGameObject().GetScene());
    // Movement and both countdowns stop together, so a pause uses up no invulnerability or bonus
    // time.
    if (level && level->IsGamePaused()) return;
    MoveMirel();
    UpdateGodModeTimer();
    UpdateActiveBonuses();
}

void Mirel::MoveMirel() {
    if (DebugBlockMoving) return;
    const float dt = Time::DeltaTime();
    int state = 0;
    const LevelPlay* level = SceneLink<LevelPlay>::Of(GetGameObject().GetScene());
    // Outside play no steering is read, but she keeps falling and her last sideways speed carries
    // on.
    if (level && level->IsGamePlaying()) {
        PlayerController* controller = PlayerController::Instance();
        controller->ReadSteering();
        const ::MoveType steering = controller->MoveType;
        if (controllsLocked) {
            // The knock-back tween alone moves her sideways while locked, and she starts from rest
            // when steering returns.
            currentHorizontalSpeed = 0.0f;
        } else if (steering == ::MoveType::Left) {
            // The speed is a distance per frame, since its target already includes dt; that is why
            // it is added to the position below without dt. With a maximum of 6, dt of 1/60 and an
            // inertia of 0.1, it goes 0, -0.01, -0.019 towards -0.1.
            currentHorizontalSpeed = Lerp(currentHorizontalSpeed, -maxHorizontalSpeed * dt, GameData::MirelInertia);
            state = -1;
        } else if (steering == ::MoveType::Right) {
            currentHorizontalSpeed = Lerp(currentHorizontalSpeed, maxHorizontalSpeed * dt, GameData::MirelInertia);
            state = 1;
        } else {
            currentHorizontalSpeed = Lerp(currentHorizontalSpeed, 0.0f, GameData::MirelInertia);
        }
    }
    // Falling lowers y, so the reversed direction makes her rise at the same speed.
    const float direction = reverseMove ? -1.0f : 1.0f;
    Transform& t = GetTransform();
    t.SetPosition(t.Position() + glm::vec3(currentHorizontalSpeed, -maxVerticalSpeed * dt * direction, 0.0f));
    if (Animator) {
        Animator->SetInteger("State", state);
        const bool umbrella = UmbrellaRenderer && UmbrellaRenderer->GetGameObject().ActiveInHierarchy();
        Animator->SetInteger("Umbrella", umbrella ? 1 : 0);
    }
}

void Mirel::UpdateGodModeTimer() {
    if (godModeTimer <= 0.0f) return;
    godModeTimer -= Time::DeltaTime();
    if (godModeTimer <= 0.0f) {
        // IsGodMode tests for exactly zero, so a small negative remainder would leave her
        // invulnerable.
        godModeTimer = 0.0f;
        StopGodModeAnimation();
    }
}

void Mirel::OnCollisionEnter2D(const Collision2D& collision) {
    // Contacts during a knock-back are ignored, so a second tween cannot start against the first.
    if (collision.gameObject && collision.gameObject->CompareTag(GameData::TunnelWallTag) && !controllsLocked) {
        KnockWall(collision);
    }
}

void Mirel::KnockWall(const Collision2D& collision) {
    controllsLocked = true;
    const float wallX = collision.gameObject->GetTransform().Position().x;
    // The side comes from the sign of the wall's x, which takes the tunnel as centred on x = 0. A
    // wall at -3 gives 1, so from -2.4 with a range of 0.5 she is sent to -1.9.
    const float away = -Sign(wallX);
    const float target = GetTransform().Position().x + knockWallRange * away;
    // The spray leaves her side that touched the wall, thrown back into the tunnel.
    const glm::vec3 at = GetTransform().Position();
    ParticleEffects::Instance()->Burst(ParticleEffect::WallSpark, {at.x - away * Size().x * 0.5f, at.y}, 0,
                                       {away * WallSparkThrow, 0.0f});
    // The tween drives x alone, so MoveMirel keeps her falling meanwhile.
    Tweens().MoveLocalX(GetTransform(), target, GameData::KnockWallTime).OnComplete([this] {
        controllsLocked = false;
    });
}

void Mirel::OnTriggerEnter2D(Collider2D& other) {
    GameObject& object = other.GetGameObject();
    if (object.CompareTag(GameData::TunnelItemTag)) CollectItem(object);
}

void Mirel::CollectItem(GameObject& item) {
    if (TunnelItem* collectible = item.GetComponent<TunnelItem>()) collectible->Collect();
}

void Mirel::EnableGodMode() {
    godModeTimer = GameData::MirelGodModeTime;
    // A repeat call refills the timer but leaves a running blink alone; a second chain would
    // overwrite the handle and could no longer be cancelled through it.
    if (!godModeAnimation.IsActive()) SetGodModeColor(true);
}

void Mirel::SetGodModeColor(bool recursive) {
    if (!Renderer) return;
    SetTint(godModeColor);
    if (recursive) {
        // Each colour schedules the other, and the handle is replaced at every turn so that it
        // names the pending call. With `recursive` false the tint is set once and nothing follows.
        godModeAnimation = Tweens().DelayedCall(this, GameData::GodModeBlinkTime, [this] { SetNormalColor(true); });
    }
}

void Mirel::SetNormalColor(bool recursive) {
    if (!Renderer) return;
    SetTint(normalModeColor);
    if (recursive) {
        godModeAnimation = Tweens().DelayedCall(this, GameData::GodModeBlinkTime, [this] { SetGodModeColor(true); });
    }
}

// The blink keeps running after a level ends while she is invulnerable (nothing counts the
// timer down any more), so it must leave her opacity to the fade-out: only the tint
// changes.
void Mirel::SetTint(Color tint) {
    tint.a = Renderer->Opacity();
    Renderer->SetColor(tint);
}

void Mirel::StopGodModeAnimation() {
    // The pending call must go first, or it would turn her back to the invulnerable tint and
    // restart the chain.
    if (godModeAnimation.IsActive()) Tweens().Cancel(godModeAnimation);
    godModeAnimation = {};
    SetNormalColor(false);
}

void Mirel::PlayDeathAnimation(std::function<void()> completion) {
    // The screen effects end at once, not with the one-second fade.
    SwitchOffScreenEffects();
    auto fade = Tweens().Fade(GetGameObject(), 0.0f, 1.0f, FadeScope::WithChildren);
    if (completion) fade.OnComplete(std::move(completion));
}

// Covers her being disabled without a death animation, so no screen effect outlasts her.
void Mirel::OnDisable() { SwitchOffScreenEffects(); }

void Mirel::SwitchOffScreenEffects() {
    SetColorGrading(false);
    SetMotionBlur(false);
    SetFastFall(false);
}

Tweener& Mirel::Tweens() const { return GetGameObject().GetScene().Service<Tweener>(); }

glm::vec2 Mirel::BodyBoundsSize() const { return Renderer ? Renderer->LocalBounds().Size() : glm::vec2(0.0f); }

// Follows the current scale, so bonuses that resize her change it. The absolute value keeps it
// positive when she is mirrored: a 4x8 body at scale -0.5 measures 2x4.
glm::vec2 Mirel::Size() const { return BodyBoundsSize() * std::fabs(GetTransform().LocalScale().x); }

// Uses the scale set by Init, so it stays the same while her size is changed.
glm::vec2 Mirel::BaseSize() const { return BodyBoundsSize() * baseScale; }

// Top and Bottom take her position as the middle of her body.
float Mirel::Top() const { return GetTransform().Position().y + Size().y / 2.0f; }

float Mirel::Bottom() const { return GetTransform().Position().y - Size().y / 2.0f; }
