/*
 * Passes bursts and the stream of streaks on to the scene's emitters, bringing the reduced motion
 * setting up to date before new particles are born.
 */
#include "foundation/ParticleEffects.hpp"

#include "foundation/ComfortSettings.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/render/ParticleSystem.hpp"

void ParticleEffects::ApplyComfort() {
    if (System) System->SetReducedMotion(ComfortSettings::ReducedMotion());
}

void ParticleEffects::Burst(ParticleEffect effect, glm::vec2 at, int variant, glm::vec2 carried) {
    const auto index = static_cast<std::size_t>(effect);
    if (index >= Effects.size()) return;
    const Effect& chosen = Effects[index];
    if (!chosen.Emitter) return;
    ApplyComfort();
    // Without tints the burst is white; with three of them, variant 5 takes the first.
    const Color tint =
        chosen.TintCount == 0 ? Color::White() : chosen.Tints[static_cast<std::size_t>(variant >= 0 && variant < chosen.TintCount ? variant : 0)];
    chosen.Emitter->Burst(at, chosen.Count, tint, carried);
}

void ParticleEffects::Stream(glm::vec2 at, float perSecond) {
    if (!Streaks) return;
    // The setting is read when the stream starts from rest, not on each call that moves it along.
    if (perSecond > 0.0f && Streaks->Rate() == 0.0f) ApplyComfort();
    Streaks->SetPosition(at);
    Streaks->SetRate(perSecond);
}

void ParticleEffects::Clear() {
    if (System) System->Clear();
}
