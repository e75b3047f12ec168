#include "platform/core/AppContext.hpp"

AppContext::~AppContext() {
    Reset();
    // A context that goes while still in use leaves the process's own in its place.
    if (current == this) current = nullptr;
}

void AppContext::Reset() {
    // One slot at a time, the newest first: a state going may still read another
    // (an audio source stopping on its backend), and one it makes anew goes too.
    while (!made.empty()) {
        const std::size_t id = made.back();
        made.pop_back();
        Holder going = std::move(slots[id]);
        slots[id] = Holder(nullptr, [](void*) {});
        going.reset();
    }
}

std::size_t AppContext::NextSlotId() {
    static std::size_t next = 0;
    return next++;
}

void AppContext::Store(std::size_t id, Holder holder) {
    if (slots.size() <= id) {
        slots.reserve(id + 1);
        while (slots.size() <= id) slots.emplace_back(nullptr, [](void*) {});
    }
    slots[id] = std::move(holder);
    made.push_back(id);
}

AppContext& AppContext::ProcessContext() {
    static AppContext context;
    return context;
}
