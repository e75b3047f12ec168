#include "platform/core/Random.hpp"

#include "platform/core/AppContext.hpp"

void Random::Seed(std::uint32_t newSeed) {
    State& s = S();
    s.seed = newSeed;
    s.engine.seed(newSeed);
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 includes 1.0.
    const std::uint32_t bits = Engine()() >> 8;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

std::uint32_t Random::Bits() { return static_cast<std::uint32_t>(Engine()()); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift maps 32 random bits onto [0, span) without modulo bias worth noting.
    const std::uint64_t r = (static_cast<std::uint64_t>(Engine()()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r));
}
