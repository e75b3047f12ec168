#include "platform/store/Prefs.hpp"

#include "platform/store/MemoryPrefsStore.hpp"

namespace {
std::unique_ptr<PrefsStore>& Current() {
    static std::unique_ptr<PrefsStore> store = std::make_unique<MemoryPrefsStore>();
    return store;
}
} // namespace

PrefsStore& Prefs::Store() { return *Current(); }

void Prefs::Install(std::unique_ptr<PrefsStore> store) {
    Current() = store ? std::move(store) : std::make_unique<MemoryPrefsStore>();
}
