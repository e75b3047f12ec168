#pragma once

#include <cstdint>
#include <string>

class GameManager;

// A fingerprint of the simulation at one frame: the heroine's position, every item's
// and every wall piece's position (in the tunnel's own order), the score and the lives.
// Two runs with the same seed and input give the same value on every frame; a change
// that alters how the game plays changes it (the report's "stateHash", pinned by the
// golden-run test).
class StateHash {
public:
    static std::uint64_t Compute(const GameManager& manager);
    // Sixteen lower-case hexadecimal digits.
    static std::string Text(std::uint64_t hash);
};
