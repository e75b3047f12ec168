#pragma once

#include <cstdint>
#include <random>

#include "platform/core/AppContext.hpp"

// The single seeded generator behind every random draw in the game, so a seed
// replays a game exactly. The mapping from raw bits to ranges is written out here
// (not left to std:: distributions) so results do not depend on the library.
class Random {
public:
    static void Seed(std::uint32_t seed);
    static std::uint32_t CurrentSeed() { return S().seed; }

    // Uniform in [0, 1], both ends included.
    static float Value();
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform integer in [min, max): the upper bound is excluded; returns min when max <= min.
    static int Range(int min, int max);
    // 32 raw bits, e.g. a seed for a part of the game that must replay on its own.
    static std::uint32_t Bits();

private:
    struct State {
        std::uint32_t seed = 1;
        std::mt19937 engine{1};
    };
    static State& S() { return AppContext::Current().Get<State>(); }
    static std::mt19937& Engine() { return S().engine; }
};
