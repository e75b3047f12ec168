/*
 * Finds the moment two colliders start to touch, using a Box2D broadphase, a table of slots and a
 * pair list sorted by key. A collider's slot index is both its proxy's user data and half of a
 * 64-bit pair key, while the slot's generation tells whether a pair still means the colliders it
 * was made for. The phases of Step depend on their order: moved flags and proxies first, then
 * pairs, then begins. Handlers run in the last phase, when slots and pairs are no longer being
 * walked, so they may register or unregister colliders.
 */
#include "platform/physics/ContactSystem.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Collision2D.hpp"

namespace {

// A collider that jumps further than this in one frame was placed, not moved (a
// pooled item set down elsewhere): its broadphase box is not stretched along the jump.
constexpr float TeleportDistance = 1.0f;
constexpr std::size_t InitialCapacity = 256;

// The index travels in the pointer value itself, which is not to be dereferenced; slot 0 is as
// valid as the others, so a null pointer must not be read as "no user data".
void* SlotToUserData(std::uint32_t slot) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(slot)); }
std::uint32_t UserDataToSlot(void* data) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(data)); }

b2Vec2 Centre(const b2AABB& box) { return box.GetCenter(); }

} // namespace

ContactSystem::ContactSystem(Scene& /*scene*/) {
    slots.reserve(InitialCapacity);
    freeSlots.reserve(InitialCapacity);
    candidates.reserve(InitialCapacity);
    pairs.reserve(InitialCapacity);
    addedPairs.reserve(InitialCapacity);
    mergedPairs.reserve(InitialCapacity);
    begins.reserve(InitialCapacity);
}

ContactSystem::~ContactSystem() {
    // Colliders outliving the service (only possible in a torn-down scene) must not
    // call back into it.
    for (Slot& slot : slots) {
        if (slot.collider) {
            slot.collider->slot = -1;
            slot.collider->system = nullptr;
        }
    }
}

void ContactSystem::Register(Collider2D& collider) {
    if (collider.slot >= 0) return;
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& slot = slots[index];
    slot.collider = &collider;
    slot.moved = true;
    collider.slot = static_cast<std::int32_t>(index);
    // Forces the refresh below to rebuild, so the proxy starts from the present transform and not
    // from bounds left by an earlier registration.
    collider.MarkShapeChanged();
    collider.RefreshWorldShapes();
    slot.proxy = broadPhase.CreateProxy(collider.WorldBounds(), SlotToUserData(index));
}

void ContactSystem::Unregister(Collider2D& collider) {
    if (collider.slot < 0) return;
    const auto index = static_cast<std::uint32_t>(collider.slot);
    Slot& slot = slots[index];
    broadPhase.DestroyProxy(slot.proxy);
    // Pairs naming this slot stay in the list until the next Step, but the raised generation makes
    // them stale at once, even if a newcomer takes the slot before then.
    slot = Slot{nullptr, b2BroadPhase::e_nullProxy, slot.generation + 1, false};
    freeSlots.push_back(index);
    collider.slot = -1;
}

void ContactSystem::Step() {
    SyncProxies();
    MergeCandidates();
    UpdatePairStates();
    Dispatch();
}

void ContactSystem::SyncProxies() {
    for (Slot& slot : slots) {
        slot.moved = false;
        if (!slot.collider) continue;
        // Has to be read before RefreshWorldShapes overwrites the bounds.
        const b2Vec2 before = Centre(slot.collider->WorldBounds());
        if (!slot.collider->RefreshWorldShapes()) continue;
        slot.moved = true;
        b2Vec2 displacement = Centre(slot.collider->WorldBounds()) - before;
        // Squared lengths are compared: a move of (0.6, 0.9) gives 1.17 and counts as a jump,
        // while exactly 1 unit still counts as movement.
        if (displacement.LengthSquared() > TeleportDistance * TeleportDistance) displacement.SetZero();
        broadPhase.MoveProxy(slot.proxy, slot.collider->WorldBounds(), displacement);
    }
}

void ContactSystem::AddPair(void* userDataA, void* userDataB) {
    const std::uint32_t a = UserDataToSlot(userDataA);
    const std::uint32_t b = UserDataToSlot(userDataB);
    if (&slots[a].collider->GetGameObject() == &slots[b].collider->GetGameObject()) return;
    // Ordering the slots gives both directions one key: 7 and 3 become 3 << 32 | 7. The 64-bit
    // type matters, as a 32-bit value cannot be shifted by 32.
    const std::uint64_t lo = std::min(a, b);
    const std::uint64_t hi = std::max(a, b);
    candidates.push_back(lo << 32 | hi);
}

ContactSystem::Pair ContactSystem::MakePair(std::uint64_t key) const {
    // The fresh flag forces a first exact test. A collider registered by a handler may not count
    // as moved in the next Step, so the moved flags alone could miss it.
    return Pair{key, slots[SlotA(key)].generation, slots[SlotB(key)].generation, false, true};
}

bool ContactSystem::IsCurrent(const Pair& pair) const {
    // A slot that was freed and reused has a collider again, so only the generation gives the old
    // pair away.
    const Slot& a = slots[SlotA(pair.key)];
    const Slot& b = slots[SlotB(pair.key)];
    return a.collider && b.collider && a.generation == pair.generationA && b.generation == pair.generationB;
}

void ContactSystem::MergeCandidates() {
    candidates.clear();
    // Calls AddPair synchronously for pairs around proxies created or re-inserted since the last
    // call, which is why SyncProxies has to run first.
    broadPhase.UpdatePairs(this);
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

    addedPairs.clear();
    for (const std::uint64_t key : candidates) {
        auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                                   [](const Pair& p, std::uint64_t k) { return p.key < k; });
        // A known, current pair is left alone: its touching state survives being reported again,
        // so an ongoing contact does not begin twice.
        if (it == pairs.end() || it->key != key) {
            addedPairs.push_back(MakePair(key));
        } else if (!IsCurrent(*it)) {
            *it = MakePair(key);  // a slot was reused by a newcomer: start over
        }
    }
    if (addedPairs.empty()) return;
    mergedPairs.clear();
    // Both lists are sorted and share no key, so the result stays sorted and unique, as the binary
    // search above requires.
    std::merge(pairs.begin(), pairs.end(), addedPairs.begin(), addedPairs.end(), std::back_inserter(mergedPairs),
               [](const Pair& x, const Pair& y) { return x.key < y.key; });
    pairs.swap(mergedPairs);
}

void ContactSystem::UpdatePairStates() {
    begins.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        Pair pair = pairs[i];
        if (!IsCurrent(pair)) continue;
        const Slot& a = slots[SlotA(pair.key)];
        const Slot& b = slots[SlotB(pair.key)];
        // Compares the broadphase's enlarged boxes, so small gaps do not drop a pair. Once
        // dropped, it can return, because the boxes can overlap again only after a proxy is
        // re-inserted and reported.
        if (!broadPhase.TestOverlap(a.proxy, b.proxy)) continue;
        if (pair.fresh || a.moved || b.moved) {
            const bool touching = a.collider->Touches(*b.collider);
            // Only the change from apart to touching counts; separating clears the flag, so the
            // next touch begins anew.
            if (touching && !pair.touching) {
                begins.push_back(Begin{a.collider, b.collider, a.collider->IsTrigger() || b.collider->IsTrigger()});
            }
            pair.touching = touching;
            pair.fresh = false;
        }
        // Compacts in place: kept never passes i, and the survivors keep their key order.
        pairs[kept++] = pair;
    }
    pairs.resize(kept);
}

bool ContactSystem::TakesPart(const Ref<Collider2D>& collider) {
    const Collider2D* c = collider.Get();
    // A collider that is alive but unregistered has slot -1.
    return c && c->slot >= 0;
}

void ContactSystem::Dispatch() {
    for (const Begin& begin : begins) {
        if (!TakesPart(begin.a) || !TakesPart(begin.b)) continue;
        if (!Notify(*begin.a, *begin.b, begin.trigger)) continue;
        if (!TakesPart(begin.a) || !TakesPart(begin.b)) continue;
        Notify(*begin.b, *begin.a, begin.trigger);
    }
    begins.clear();
}

bool ContactSystem::Notify(Collider2D& self, Collider2D& other, bool trigger) {
    const Ref<Collider2D> selfRef(&self);
    const Ref<Collider2D> otherRef(&other);
    GameObject& object = self.GetGameObject();
    // By index: a handler may add components to this object.
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        if (!TakesPart(selfRef) || !TakesPart(otherRef)) return false;
        Component& component = *object.Components()[i];
        if (!component.IsActiveAndEnabled()) continue;
        if (trigger) {
            component.OnTriggerEnter2D(other);
        } else {
            b2AABB overlap;
            // For example, x ranges 0 to 2 and 1.5 to 3 overlap from 1.5 to 2, giving a point at x
            // = 1.75.
            overlap.lowerBound = b2Max(self.WorldBounds().lowerBound, other.WorldBounds().lowerBound);
            overlap.upperBound = b2Min(self.WorldBounds().upperBound, other.WorldBounds().upperBound);
            const b2Vec2 centre = overlap.GetCenter();
            component.OnCollisionEnter2D(Collision2D{&other, &other.GetGameObject(), &self, {centre.x, centre.y}});
        }
    }
    return TakesPart(selfRef) && TakesPart(otherRef);
}

std::size_t ContactSystem::TouchingPairCount() const {
    return static_cast<std::size_t>(std::count_if(pairs.begin(), pairs.end(), [this](const Pair& p) {
        // Colliders may have left since the last Step while their pairs still read as touching.
        return p.touching && IsCurrent(p);
    }));
}

void ContactSystem::CollectOutlines(std::vector<ColliderOutline>& out, int circleSegments) const {
    // Refills the outlines already in `out`, so their point buffers are reused.
    std::size_t used = 0;
    for (const Slot& slot : slots) {
        if (!slot.collider) continue;
        for (int i = 0; i < slot.collider->OutlineCount(); ++i) {
            if (used == out.size()) out.emplace_back();
            ColliderOutline& outline = out[used++];
            outline.collider = slot.collider;
            outline.isTrigger = slot.collider->IsTrigger();
            slot.collider->WorldOutline(i, outline.points, circleSegments);
        }
    }
    out.resize(used);
}
