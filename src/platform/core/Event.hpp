#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

// An ordered list of parameterless subscribers. Subscribers are identified by
// (object, member function), so the same pair can unsubscribe later; a pair
// subscribed twice is called twice, as with the usual multicast delegates.
// Subscribing or unsubscribing from inside Invoke is safe: Invoke walks a snapshot;
// a subscriber removed during the walk is not called, one added is called next time.
class Event {
public:
    template <class C>
    void Subscribe(C* owner, void (C::*method)()) {
        Add(owner, KeyOf(method), [owner, method] { (owner->*method)(); });
    }

    template <class C>
    void Unsubscribe(C* owner, void (C::*method)()) {
        const auto key = KeyOf(method);
        // Removes the last matching subscription, as delegate removal does.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if ((*it)->owner == owner && (*it)->key == key) {
                (*it)->removed = true;
                entries.erase(std::next(it).base());
                return;
            }
        }
    }

    // A free action; it can only be removed together with every other one by Clear.
    void Subscribe(std::function<void()> action) { Add(nullptr, {}, std::move(action)); }

    void Invoke();
    void Clear();
    std::size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;

    template <class M>
    static Key KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key), "member pointer too large for an event key");
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    struct Entry {
        const void* owner;
        Key key;
        std::function<void()> action;
        bool removed = false;
    };
    void Add(const void* owner, Key key, std::function<void()> action);

    // Shared entries make the snapshot a copy of pointers: no allocation per Invoke.
    std::vector<std::shared_ptr<Entry>> entries;
    std::vector<std::shared_ptr<Entry>> walking;
};
