/*
 * Holds the installed prefs store in the current AppContext and finds the platform's data folder;
 * Store and Install both go through Current, so the store is never null.
 */
#include "platform/store/Prefs.hpp"

#include <SDL.h>

#include "platform/core/AppContext.hpp"
#include "platform/core/Log.hpp"
#include "platform/store/MemoryPrefsStore.hpp"

namespace {
std::unique_ptr<PrefsStore>& Current() {
    struct Installed {
        std::unique_ptr<PrefsStore> store = std::make_unique<MemoryPrefsStore>();
    };
    return AppContext::Current().Get<Installed>().store;
}
} // namespace

PrefsStore& Prefs::Store() { return *Current(); }

void Prefs::Install(std::unique_ptr<PrefsStore> store) {
    Current() = store ? std::move(store) : std::make_unique<MemoryPrefsStore>();
}

std::filesystem::path Prefs::PlatformDataFolder() {
    char* path = SDL_GetPrefPath("Rosefall", "Rosefall");
    if (!path) {
        Log::Error(std::string("the platform has no folder for the game's data: ") + SDL_GetError());
        return {};
    }
    // The path is copied before SDL_free, because SDL hands the buffer's ownership to the caller.
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}
