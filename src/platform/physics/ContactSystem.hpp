#pragma once

#include <cstdint>
#include <vector>

#include <box2d/b2_broad_phase.h>

#include "platform/core/Object.hpp"
#include "platform/core/Scene.hpp"

class Collider2D;

// World-space outline of one collider shape, for the debug overlay.
struct ColliderOutline {
    const Collider2D* collider = nullptr;
    bool isTrigger = false;
    std::vector<glm::vec2> points;  // a closed loop
};

// The scene's begin-contact detection (a scene service; Collider2D registers itself).
// Step(), once a frame before the component updates:
//   1. refreshes the world shapes and broadphase proxies of colliders whose transform
//      changed (Transform::WorldVersion) or whose shape was edited;
//   2. collects the broadphase's new candidate pairs into the persistent pair list and
//      drops pairs whose bounds drifted apart;
//   3. tests the pairs with a moved member exactly, and notes those that touch now but
//      did not last frame;
//   4. only then calls the handlers, so a handler that deactivates, destroys or pools
//      an object cannot disturb the walk: before every single call both colliders are
//      checked to be alive and still taking part, otherwise the rest of that contact's
//      calls are skipped.
// A contact is a collision when neither collider is a trigger (OnCollisionEnter2D on
// both objects' components) and a trigger contact otherwise (OnTriggerEnter2D on
// both). Handlers go to enabled components of active objects. Colliders on the same
// object never pair. A collider that leaves (disabled, deactivated, destroyed) forgets
// its pairs, so coming back raises fresh begin contacts.
// Steady state makes no heap allocations: every buffer keeps its capacity.
class ContactSystem : public SceneService {
public:
    explicit ContactSystem(Scene& scene);
    ~ContactSystem() override;
    ContactSystem(const ContactSystem&) = delete;
    ContactSystem& operator=(const ContactSystem&) = delete;

    void Step();

    std::size_t ColliderCount() const { return slots.size() - freeSlots.size(); }
    // Pairs whose exact shapes touched at the last Step.
    std::size_t TouchingPairCount() const;

    // Outlines of every registered collider from the current transforms, for a debug
    // overlay: out ends up holding exactly those. The outlines it already held are
    // refilled in place, so calling it every frame with the same vector allocates only
    // for outlines beyond the previous call's count (or longer than before).
    void CollectOutlines(std::vector<ColliderOutline>& out, int circleSegments = 24) const;

    // Called by Collider2D::OnEnable / OnDisable.
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);

    // b2BroadPhase::UpdatePairs callback (user data are slot indices).
    void AddPair(void* userDataA, void* userDataB);

private:
    struct Slot {
        Collider2D* collider = nullptr;  // null while the slot is free
        std::int32_t proxy = b2BroadPhase::e_nullProxy;
        std::uint32_t generation = 0;     // bumped on leave, so old pairs read as stale
        bool moved = false;               // shapes refreshed in this Step
    };
    struct Pair {
        std::uint64_t key;                // lower slot << 32 | higher slot
        std::uint32_t generationA;
        std::uint32_t generationB;
        bool touching;
        bool fresh;
    };
    struct Begin {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        bool trigger;
    };

    static std::uint32_t SlotA(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
    static std::uint32_t SlotB(std::uint64_t key) { return static_cast<std::uint32_t>(key); }
    Pair MakePair(std::uint64_t key) const;
    bool IsCurrent(const Pair& pair) const;

    void SyncProxies();
    void MergeCandidates();
    void UpdatePairStates();
    void Dispatch();
    // Calls the handlers of self's components about other; false once either collider
    // has stopped taking part (the remaining calls of the contact are dropped).
    bool Notify(Collider2D& self, Collider2D& other, bool trigger);
    static bool TakesPart(const Ref<Collider2D>& collider);

    b2BroadPhase broadPhase;
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint64_t> candidates;
    std::vector<Pair> pairs;        // sorted by key
    std::vector<Pair> addedPairs;
    std::vector<Pair> mergedPairs;
    std::vector<Begin> begins;
};
