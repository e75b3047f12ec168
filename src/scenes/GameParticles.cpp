/*
 * Builds the scene's particles: one "Particles" object carries the system that makes the emitters
 * and a table that gives each kind of effect an emitter, a burst count and its tints. Small
 * functions fill a ParticleLook by value, BuildGameParticles turns it into an emitter, and
 * SetEffect writes that into the table. The speed streaks bypass the table and get a pointer of
 * their own. The fast-fall and fireworks objects come from the game manager, so they must be set
 * before the build runs.
 */
#include "scenes/GameParticles.hpp"

#include <array>
#include <initializer_list>
#include <string>

#include "foundation/ParticleEffects.hpp"
#include "gameplay/GameManager.hpp"
#include "hud/FinishCelebration.hpp"
#include "hud/SpeedStreaks.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/SortingLayers.hpp"

namespace {

// Fades in its last third: bright while it flies, gone as it lands.
const ParticleCurve<Color> FadeLate{{0.0f, Color::White()}, {0.65f, Color::White()}, {1.0f, Color::White().WithAlpha(0.0f)}};
// A spark: white hot, then its tint, then nothing.
const ParticleCurve<Color> Cooling{{0.0f, Color::White()}, {0.25f, {1.0f, 0.85f, 0.5f, 1.0f}}, {1.0f, {1.0f, 0.5f, 0.3f, 0.0f}}};
// Pops to full size, shrinks away.
const ParticleCurve<float> PopShrink{{0.0f, 0.3f}, {0.12f, 1.0f}, {1.0f, 0.35f}};

// Takes the bare name and adds folder and extension: "petal" asks the shared library for
// sprites/fx/petal.svg.
const Sprite* Picture(const std::string& name) { return SpriteLibrary::Shared().Get("sprites/fx/" + name + ".svg"); }

// With PopShrink and FadeLate, a petal that lives 1 second reaches full size at 0.12 s and starts
// to fade at 0.65 s.
ParticleLook Petals() {
    ParticleLook look;
    look.Picture = Picture("petal");
    look.LifetimeMin = 0.7f;
    look.LifetimeMax = 1.2f;
    look.SpeedMin = 1.2f;
    look.SpeedMax = 3.0f;
    look.SpreadRadius = 0.2f;
    look.Gravity = {0.0f, -2.5f};
    look.Drag = 2.0f;
    look.SpinMin = -360.0f;
    look.SpinMax = 360.0f;
    look.SizeMin = 0.18f;
    look.SizeMax = 0.3f;
    look.Scale = PopShrink;
    look.Tint = FadeLate;
    return look;
}

// One look serves both spark effects; the lower bounds are fixed shares of the fastest speed and
// longest life. The card burst passes 7 and 0.6, giving speeds of 2.8 to 7 and lives of 0.36 to
// 0.6 s.
ParticleLook Sparks(float speed, float life) {
    ParticleLook look;
    look.Picture = Picture("spark");
    look.Blend = BlendMode::Additive;
    look.LifetimeMin = life * 0.6f;
    look.LifetimeMax = life;
    look.SpeedMin = speed * 0.4f;
    look.SpeedMax = speed;
    look.Gravity = {0.0f, -6.0f};
    look.Drag = 2.5f;
    look.SizeMin = 0.1f;
    look.SizeMax = 0.2f;
    look.StretchSeconds = 0.05f;
    look.Tint = Cooling;
    return look;
}

// The start radius is three times the petals', so the burst begins across an area, not at a point.
// The tint carries its own fade to zero alpha.
ParticleLook Shards() {
    ParticleLook look;
    look.Picture = Picture("shard");
    look.LifetimeMin = 0.45f;
    look.LifetimeMax = 0.8f;
    look.SpeedMin = 2.5f;
    look.SpeedMax = 4.5f;
    look.SpreadRadius = 0.6f;
    look.Gravity = {0.0f, -4.0f};
    look.Drag = 3.0f;
    look.SpinMin = -540.0f;
    look.SpinMax = 540.0f;
    look.SizeMin = 0.16f;
    look.SizeMax = 0.3f;
    look.Tint = {{0.0f, {0.85f, 0.97f, 1.0f, 0.95f}}, {1.0f, {0.75f, 0.9f, 1.0f, 0.0f}}};
    return look;
}

ParticleLook Confetti() {
    ParticleLook look;
    look.Picture = Picture("confetti");
    look.LifetimeMin = 2.4f;
    look.LifetimeMax = 3.4f;
    look.SpeedMin = 0.5f;
    look.SpeedMax = 2.5f;
    look.AngleMin = 200.0f;
    look.AngleMax = 340.0f;
    look.SpreadRadius = 0.6f;
    look.Gravity = {0.0f, -1.2f};
    look.Drag = 1.2f;
    look.SpinMin = -420.0f;
    look.SpinMax = 420.0f;
    look.SizeMin = 0.14f;
    look.SizeMax = 0.22f;
    look.Tint = FadeLate;
    look.ReducedMotionShare = 0.2f;
    return look;
}

// The narrow speed range keeps the stars of one burst nearly level with each other, so it opens as
// a ring.
ParticleLook Firework() {
    ParticleLook look;
    look.Picture = Picture("star");
    look.Blend = BlendMode::Additive;
    look.LifetimeMin = 0.9f;
    look.LifetimeMax = 1.4f;
    look.SpeedMin = 2.6f;
    look.SpeedMax = 3.4f;
    look.Gravity = {0.0f, -1.6f};
    look.Drag = 1.6f;
    look.SpinMin = -90.0f;
    look.SpinMax = 90.0f;
    look.SizeMin = 0.2f;
    look.SizeMax = 0.34f;
    look.Scale = PopShrink;
    look.Tint = FadeLate;
    look.ReducedMotionShare = 0.25f;
    return look;
}

// Equal angle limits make the lines run parallel. Alpha climbs to 0.55 over the first fifth of
// life so that a line does not pop into view: one living 0.5 s peaks at 0.1 s.
ParticleLook Streaks() {
    ParticleLook look;
    look.Picture = Picture("streak");
    look.LifetimeMin = 0.35f;
    look.LifetimeMax = 0.6f;
    look.SpeedMin = 9.0f;
    look.SpeedMax = 14.0f;
    look.AngleMin = look.AngleMax = 90.0f;
    look.SpreadRadius = 2.4f;
    look.RandomRotation = false;
    look.SizeMin = 0.1f;
    look.SizeMax = 0.16f;
    look.StretchSeconds = 0.09f;
    look.Tint = {{0.0f, Color::White().WithAlpha(0.0f)}, {0.2f, Color::White().WithAlpha(0.55f)},
                 {1.0f, Color::White().WithAlpha(0.0f)}};
    // Rushing lines are just what a player who asked for less motion does not want.
    look.ReducedMotionShare = 0.0f;
    return look;
}

// Fills the table row picked by the effect's enum value. The emitter is kept by address, so it
// must stay in place while later emitters are added. A second call for the same effect would
// replace emitter and count but append its tints to the earlier ones.
void SetEffect(ParticleEffects& effects, ParticleEffect which, ParticleEmitter& emitter, int count,
               std::initializer_list<Color> tints = {}) {
    ParticleEffects::Effect& effect = effects.Effects[static_cast<std::size_t>(which)];
    effect.Emitter = &emitter;
    effect.Count = count;
    for (const Color& tint : tints) {
        // Tints past MaxVariants are dropped, so the count cannot run beyond that limit.
        if (effect.TintCount == ParticleEffects::MaxVariants) break;
        effect.Tints[static_cast<std::size_t>(effect.TintCount++)] = tint;
    }
}

// The rose colours' petals, in RoseType order.
constexpr std::array<Color, 6> RoseTints{{{1.0f, 0.97f, 0.95f, 1.0f},
                                          {0.6f, 0.95f, 0.55f, 1.0f},
                                          {0.55f, 0.75f, 1.0f, 1.0f},
                                          {0.8f, 0.55f, 1.0f, 1.0f},
                                          {1.0f, 0.68f, 0.3f, 1.0f},
                                          {1.0f, 0.3f, 0.38f, 1.0f}}};
// The storybook palette's gold, rose, teal, cream and a sky blue.
const std::initializer_list<Color> Festive{Color::FromBytes(0xff, 0xd4, 0x6b), Color::FromBytes(0xe4, 0x57, 0x7a),
                                           Color::FromBytes(0x31, 0xa0, 0x96), Color::FromBytes(0xfb, 0xf1, 0xdb),
                                           Color::FromBytes(0x8f, 0xc8, 0xff)};

} // namespace

void BuildGameParticles(Scene& scene, GameManager& manager) {
    GameObject* object = scene.CreateGameObject("Particles");
    auto* system = object->AddComponent<ParticleSystem>();
    system->SortingLayer = SortingLayers::Effects;
    auto* effects = object->AddComponent<ParticleEffects>();
    effects->System = system;
    // The tints go in by index, which keeps tint i with rose kind i.
    SetEffect(*effects, ParticleEffect::RosePetals, system->AddEmitter(Petals(), 160), 9,
              {RoseTints[0], RoseTints[1], RoseTints[2], RoseTints[3], RoseTints[4], RoseTints[5]});
    SetEffect(*effects, ParticleEffect::CardSparks, system->AddEmitter(Sparks(7.0f, 0.6f), 96), 26,
              {{1.0f, 0.45f, 0.4f, 1.0f}});
    SetEffect(*effects, ParticleEffect::WallSpark, system->AddEmitter(Sparks(3.5f, 0.35f), 64), 8);
    SetEffect(*effects, ParticleEffect::BubbleShards, system->AddEmitter(Shards(), 64), 18);
    SetEffect(*effects, ParticleEffect::Confetti, system->AddEmitter(Confetti(), 240), 36, Festive);
    SetEffect(*effects, ParticleEffect::Firework, system->AddEmitter(Firework(), 320), 30, Festive);
    effects->Streaks = &system->AddEmitter(Streaks(), 64);

    // A missing object is skipped without a message, and play goes on without that effect.
    if (manager.FastFallEffect) manager.FastFallEffect->AddComponent<SpeedStreaks>();
    if (manager.FireworksFX) {
        auto* celebration = manager.FireworksFX->AddComponent<FinishCelebration>();
        // The celebration's area is the camera's full height and a 9:16 portrait width: a
        // half-height of 8 would give 16 by 9.
        celebration->ViewHeight = 2.0f * GameSceneLayout::ViewHalfHeight;
        celebration->ViewWidth = celebration->ViewHeight * 9.0f / 16.0f;
    }
}
