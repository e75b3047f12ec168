/*
 * Folds the simulation's state into one 64-bit number and prints it as hex. Compute feeds a
 * running hash, so the order of its Add calls is part of the result: moving, adding or dropping
 * one gives other values for the same state. Positions enter by x and y only, so a change in depth
 * does not show.
 */
#include "scenes/StateHash.hpp"

#include <cstdio>
#include <cstring>

#include "gameplay/GameManager.hpp"
#include "heroine/Mirel.hpp"
#include "hud/LivesIndicator.hpp"
#include "platform/core/GameObject.hpp"
#include "tunnel/TunnelGenerator.hpp"
#include "tunnel/TunnelItemsGenerator.hpp"

namespace {

// FNV-1a over 32-bit words: positions enter bit for bit, so any drift shows.
class Fnv {
public:
    void Add(std::uint32_t word) {
        for (int i = 0; i < 4; ++i) {
            hash ^= (word >> (8 * i)) & 0xffu;
            hash *= 1099511628211ull;
        }
    }
    void Add(int value) { Add(static_cast<std::uint32_t>(value)); }
    // memcpy rather than std::bit_cast, which the web build's C++ library lacks.
    void Add(float value) {
        // Minus zero equals zero but has other bits, so both are fed in as plain 0.0f and do not
        // count as drift.
        const float canonical = value == 0.0f ? 0.0f : value;
        std::uint32_t word = 0;
        std::memcpy(&word, &canonical, sizeof word);
        Add(word);
    }
    void Add(const glm::vec3& p) {
        Add(p.x);
        Add(p.y);
    }
    // Each active child's position, with the count so that a missing piece shows.
    void AddChildren(const Transform* parent) {
        // A null parent feeds in -1, which no count can equal; a parent without active children
        // feeds in 0.
        if (!parent) return Add(-1);
        int active = 0;
        for (const Transform* child : parent->Children()) {
            if (!child->GetGameObject().ActiveInHierarchy()) continue;
            Add(child->Position());
            ++active;
        }
        Add(active);
    }
    std::uint64_t hash = 14695981039346656037ull;
};

} // namespace

std::uint64_t StateHash::Compute(const GameManager& manager) {
    Fnv fnv;
    if (manager.Mirel) fnv.Add(manager.Mirel->GetTransform().Position());
    fnv.Add(manager.Score);
    fnv.Add(manager.LivesIndicator ? manager.LivesIndicator->LivesCount() : -1);
    if (const TunnelItemsGenerator* items = manager.TunnelItemsGenerator) fnv.AddChildren(&items->GetTransform());
    if (const TunnelGenerator* tunnel = manager.TunnelGenerator) {
        fnv.AddChildren(tunnel->LeftWall);
        fnv.AddChildren(tunnel->RightWall);
    }
    return fnv.hash;
}

std::string StateHash::Text(std::uint64_t hash) {
    // Sixteen digits and the closing zero; small hashes are padded, so 255 gives 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}
