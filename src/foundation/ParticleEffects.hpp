#pragma once

#include <array>

#include <glm/glm.hpp>

#include "foundation/ParticleEffect.hpp"
#include "foundation/Singleton.hpp"
#include "platform/render/Color.hpp"

class ParticleEmitter;
class ParticleSystem;

// The game's way to its particles: each ParticleEffect is an emitter of the scene's
// ParticleSystem with a number of particles a burst and up to MaxVariants tints. The
// scene sets it all up; without it (scenes built for tests) every call does nothing.
// Particles are presentation only; a burst changes nothing in play.
class ParticleEffects : public Singleton<ParticleEffects> {
public:
    static constexpr int MaxVariants = 8;
    struct Effect {
        ParticleEmitter* Emitter = nullptr;
        int Count = 0;
        std::array<Color, MaxVariants> Tints{};
        int TintCount = 0;
    };

    ParticleSystem* System = nullptr;
    std::array<Effect, static_cast<std::size_t>(ParticleEffect::Count)> Effects{};
    // The stream of speed streaks (SpeedStreaks starts and stops it).
    ParticleEmitter* Streaks = nullptr;

    // A burst of the effect at a world point, in tint `variant` (the first when out of
    // range), its particles carried along by `carried` on top of their own launch.
    void Burst(ParticleEffect effect, glm::vec2 at, int variant = 0, glm::vec2 carried = glm::vec2(0.0f));
    // Streams `perSecond` streaks around `at` (0 stops them).
    void Stream(glm::vec2 at, float perSecond);
    // Every particle gone (a level cleared away).
    void Clear();

private:
    // The player's choice of less motion, read when particles are born.
    void ApplyComfort();
};
