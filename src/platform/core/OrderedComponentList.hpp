#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Component;

// Components in the order they were added to the scene (their sequence number), for a
// walk that lets handlers add and remove members while it runs, as a walk over every
// component would: a member added ahead of the walk's position is visited in the same
// walk, one added behind it waits for the next; a member removed is not visited, and
// its slot is dropped once the walk is over. Each component records its membership in
// a flag of its own (`member`), so adding twice or removing a non-member costs nothing.
class OrderedComponentList {
public:
    explicit OrderedComponentList(bool Component::*member) : member(member) {}

    void Add(Component* component);
    void Remove(Component* component);
    std::size_t Size() const { return entries.size(); }

    // Calls visit(component) for every member added before sequence `limit`, in order.
    template <class Visit>
    void Walk(std::uint64_t limit, Visit&& visit) {
        walking = true;
        for (cursor = 0; cursor < entries.size(); ++cursor) {
            const Entry entry = entries[cursor];
            if (entry.sequence >= limit) break;
            if (entry.component) visit(entry.component);
        }
        walking = false;
        DropRemoved();
    }

private:
    struct Entry {
        std::uint64_t sequence;
        Component* component;  // null once removed during a walk
    };
    std::size_t Find(std::uint64_t sequence) const;
    void DropRemoved();

    bool Component::*member;
    std::vector<Entry> entries;
    std::size_t cursor = 0;
    bool walking = false;
    bool removedWhileWalking = false;
};
