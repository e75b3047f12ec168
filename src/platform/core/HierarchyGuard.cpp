/*
 * Holds back parent changes while lists of children are walked. Each Walk puts its parent on a
 * stack, and the end of the last one makes the queued moves through SetParent.
 */
#include "platform/core/HierarchyGuard.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"

HierarchyGuard::Walk::Walk(HierarchyGuard& owner, const Transform& parent) : guard(owner) {
    guard.walked.push_back(&parent);
}

HierarchyGuard::Walk::~Walk() {
    // Takes off the newest entry, so walks must end in the reverse order of their start, as nested
    // scopes do.
    guard.walked.pop_back();
    if (guard.walked.empty()) guard.ApplyPending();
}

bool HierarchyGuard::IsWalking(const Transform& parent) const {
    return std::find(walked.begin(), walked.end(), &parent) != walked.end();
}

void HierarchyGuard::Defer(Transform& child, Transform* newParent, bool worldPositionStays) {
    // toRoot is stored apart, since a null parent at the end may also mean that the new parent has
    // gone.
    pending.push_back({&child.GetGameObject(), newParent ? &newParent->GetGameObject() : nullptr, newParent == nullptr,
                       worldPositionStays});
}

void HierarchyGuard::ApplyPending() {
    // A move made here may start walks of its own, whose ends must not apply the queue
    // a second time; moves they defer join the end of it.
    if (applying) return;
    applying = true;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        // Copied, because SetParent may queue more moves and reallocate pending.
        const Move move = pending[i];
        GameObject* child = move.child.Get();
        GameObject* parent = move.parent.Get();
        if (!child) continue;
        if (!move.toRoot && !parent) {
            Log::Warning("'" + child->Name() + "' was to change parent during an activation walk, but the new parent "
                         "has gone since; it stays where it is");
            continue;
        }
        child->GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, move.worldPositionStays);
    }
    pending.clear();
    applying = false;
}
