#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// A list of registered members (canvases, screen drawers...) kept in an order worked out
// by a key of their own, with the registration order deciding between equal keys. The
// order is sorted again only after a change: an add, a remove, or MarkUnsorted from a
// member whose key changed. Sorting reuses the lists' storage.
template <class T>
class SortedRegistry {
public:
    enum class Ties { OldestFirst, NewestFirst };

    explicit SortedRegistry(Ties ties) : ties(ties) {}

    // A member already registered keeps its place in the registration order.
    void Add(T* member) {
        for (const Entry& e : entries) {
            if (e.member == member) return;
        }
        entries.push_back({member, nextSequence++});
        sorted = false;
    }
    void Remove(T* member) {
        std::erase_if(entries, [&](const Entry& e) { return e.member == member; });
        sorted = false;
    }
    void MarkUnsorted() { sorted = false; }
    std::size_t Size() const { return entries.size(); }

    // The members in order; `before(a, b)` is true when a's key goes before b's.
    template <class Before>
    const std::vector<T*>& Sorted(Before before) {
        if (sorted) return order;
        std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
            if (before(*a.member, *b.member)) return true;
            if (before(*b.member, *a.member)) return false;
            return ties == Ties::OldestFirst ? a.sequence < b.sequence : a.sequence > b.sequence;
        });
        order.clear();
        for (const Entry& e : entries) order.push_back(e.member);
        sorted = true;
        return order;
    }

private:
    struct Entry {
        T* member;
        std::uint64_t sequence;
    };
    std::vector<Entry> entries;
    std::vector<T*> order;
    std::uint64_t nextSequence = 1;
    Ties ties;
    bool sorted = true;
};
