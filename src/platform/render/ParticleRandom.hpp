#pragma once

#include <cstdint>

// The particles' own generator: seeded from the game's seed, so a seeded run draws the
// same particles every time, yet separate from the game's Random, so effects never
// shift what the simulation draws. A 32-bit xorshift: tiny, fast and the same on every
// target.
class ParticleRandom {
public:
    explicit ParticleRandom(std::uint32_t seed = 1) { Seed(seed); }
    void Seed(std::uint32_t seed);

    // Uniform in [0, 1).
    float Value();
    // Uniform in [min, max).
    float Range(float min, float max) { return min + (max - min) * Value(); }

private:
    std::uint32_t state = 1;
};
