/*
 * Calls subscribers in the order they were added, from a snapshot whose shared entries stay alive
 * even if a handler unsubscribes itself.
 */
#include "platform/core/Event.hpp"

void Event::Add(const void* owner, Key key, std::function<void()> action) {
    entries.push_back(std::make_shared<Entry>(Entry{owner, key, std::move(action)}));
}

void Event::Invoke() {
    if (entries.empty()) return;
    // A nested Invoke (a handler raising the same event) gets its own snapshot.
    std::vector<std::shared_ptr<Entry>> snapshot;
    snapshot.swap(walking);
    snapshot.assign(entries.begin(), entries.end());
    for (const auto& entry : snapshot) {
        if (!entry->removed) entry->action();
    }
    snapshot.clear();
    // Keeps the larger buffer, as a nested Invoke may have left its own here.
    if (walking.capacity() < snapshot.capacity()) walking.swap(snapshot);
}

void Event::Clear() {
    for (auto& entry : entries) entry->removed = true;
    entries.clear();
}
