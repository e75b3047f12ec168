#include "platform/render/ParticleRandom.hpp"

void ParticleRandom::Seed(std::uint32_t seed) {
    // Spread the seed's bits (a zero state would stay zero forever).
    std::uint32_t s = seed * 0x9E3779B9u + 0x7F4A7C15u;
    s ^= s >> 16;
    state = s != 0 ? s : 0x6D2B79F5u;
}

float ParticleRandom::Value() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits make every float in [0, 1) at that step equally likely.
    return static_cast<float>(state >> 8) * (1.0f / 16777216.0f);
}
