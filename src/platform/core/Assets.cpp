/*
 * Searches for the assets folder on first need and keeps the answer in a function-local static
 * that Root fills and SetRoot replaces.
 */
#include "platform/core/Assets.hpp"

#include <cstdlib>
#include <filesystem>

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>
#include "platform/core/SourceAssets.hpp"

namespace {
std::string& Cached() {
    static std::string root;
    return root;
}
} // namespace

std::string Assets::Find() {
    // A variable set to nothing counts as unset.
    if (const char* env = std::getenv("ROSEFALL_ASSETS"); env && *env) return env;
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path next = std::filesystem::path(base) / "assets";
        // The caller owns SDL's string; `next` already holds its own copy.
        SDL_free(base);
        // With an error code, a failed check means no folder instead of an exception.
        std::error_code ec;
        if (std::filesystem::is_directory(next, ec)) return next.string();
    }
#ifdef ROSEFALL_SOURCE_ASSETS
    return ROSEFALL_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

const std::string& Assets::Root() {
    std::string& root = Cached();
    if (root.empty()) root = Find();
    return root;
}

std::string Assets::Path(const std::string& relative) { return Root() + "/" + relative; }

void Assets::SetRoot(const std::string& root) { Cached() = root; }
