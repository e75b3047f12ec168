/*
 * Keeps entries sorted by sequence number, so adds and removes find their slot by binary search
 * even while Walk is running. A removal during a walk only empties its slot, which keeps the
 * indexes steady until DropRemoved compacts the list.
 */
#include "platform/core/OrderedComponentList.hpp"

#include <algorithm>

#include "platform/core/Component.hpp"

std::size_t OrderedComponentList::Find(std::uint64_t sequence) const {
    const auto it = std::lower_bound(entries.begin(), entries.end(), sequence,
                                     [](const Entry& e, std::uint64_t s) { return e.sequence < s; });
    return static_cast<std::size_t>(it - entries.begin());
}

void OrderedComponentList::Add(Component* component) {
    if (component->*member) return;
    component->*member = true;
    const std::size_t at = Find(component->Sequence());
    if (at < entries.size() && entries[at].sequence == component->Sequence()) {
        entries[at].component = component;  // removed and added again within one walk
        return;
    }
    // With the walk at cursor 2, an insert at 1 moves the visited entry to 3 and the cursor
    // follows it. An insert at 3 leaves the cursor alone and is reached later, unless the limit
    // stops the walk first.
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), Entry{component->Sequence(), component});
    // Behind the walk's position: keep the walk on the member it is visiting.
    if (walking && at <= cursor) ++cursor;
}

void OrderedComponentList::Remove(Component* component) {
    if (!(component->*member)) return;
    component->*member = false;
    const std::size_t at = Find(component->Sequence());
    if (at >= entries.size() || entries[at].component != component) return;
    if (walking) {
        entries[at].component = nullptr;
        removedWhileWalking = true;
    } else {
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

void OrderedComponentList::DropRemoved() {
    if (!removedWhileWalking) return;
    std::erase_if(entries, [](const Entry& e) { return e.component == nullptr; });
    removedWhileWalking = false;
}
