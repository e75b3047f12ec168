#pragma once

#include <cstdint>

// A fingerprint of the data a level is built from: the level parameter sets and the
// tunnel's files (walls, items and their movers, themes, pool sizes) under
// assets/data/. A replay carries the digest of the data it was played with, so a
// playback on other data is refused instead of drifting apart for no visible reason.
class LevelDataDigest {
public:
    static std::uint64_t Compute();
};
