#pragma once

#include <vector>

#include "platform/core/Object.hpp"

class GameObject;
class Transform;

// Keeps a list of children still while an activation walk goes through it. A handler the
// walk calls (Awake, OnEnable, OnDisable) may move an object to another parent; taken out
// of the list being walked, it would make the walk skip the sibling after it, which then
// never wakes. Such a move waits until the outermost walk is over and is then made, in
// the order asked. Moves out of lists that are not being walked happen at once.
class HierarchyGuard {
public:
    // Marks `parent`'s children as being walked for the lifetime of the object.
    class Walk {
    public:
        Walk(HierarchyGuard& guard, const Transform& parent);
        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        HierarchyGuard& guard;
    };

    bool IsWalking(const Transform& parent) const;
    // Queues child.SetParent(newParent, worldPositionStays) for the end of the walk.
    void Defer(Transform& child, Transform* newParent, bool worldPositionStays);
    std::size_t PendingCount() const { return pending.size(); }

private:
    struct Move {
        Ref<GameObject> child;
        Ref<GameObject> parent;
        bool toRoot;
        bool worldPositionStays;
    };
    void ApplyPending();

    std::vector<const Transform*> walked;
    std::vector<Move> pending;
    bool applying = false;
};
