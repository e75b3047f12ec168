#include "platform/core/Random.hpp"

std::mt19937& Random::Engine() {
    static std::mt19937 engine(1);
    return engine;
}

void Random::Seed(std::uint32_t newSeed) {
    seed = newSeed;
    Engine().seed(newSeed);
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
