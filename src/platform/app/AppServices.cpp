#include "platform/app/AppServices.hpp"

#include <filesystem>
#include <memory>
#include <system_error>

#include <SDL.h>

#include "platform/app/AppOptions.hpp"
#include "platform/core/Assets.hpp"
#include "platform/core/Log.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/services/FileAnalyticsSink.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/MemoryAnalyticsSink.hpp"
#include "platform/store/MemoryPrefsStore.hpp"
#include "platform/store/Prefs.hpp"
#include "platform/store/SqlitePrefsStore.hpp"

namespace {

std::string SystemDataFolder() {
    char* path = SDL_GetPrefPath("Rosefall", "Rosefall");
    if (!path) return {};
    std::string folder(path);
    SDL_free(path);
    return folder;
}

} // namespace

bool AppServices::Start(const AppOptions& options) {
    const bool persistent = !options.dataDir.empty() || !options.headless;
    dataFolder = !options.dataDir.empty() ? options.dataDir : (persistent ? SystemDataFolder() : std::string());

    Analytics::Install(std::make_unique<MemoryAnalyticsSink>());
    if (persistent) {
        std::error_code error;
        std::filesystem::create_directories(dataFolder, error);
        if (dataFolder.empty() || error) {
            Log::Error("data folder '" + dataFolder + "' cannot be created: " +
                       (error ? error.message() : std::string("no folder for the app")));
            return false;
        }
        Prefs::Install(std::make_unique<SqlitePrefsStore>(dataFolder));
        Analytics::AddSink<FileAnalyticsSink>(dataFolder);
    } else {
        Prefs::Install(std::make_unique<MemoryPrefsStore>());
    }
    Localization::Load(Assets::Path("locale"), options.lang);
    return true;
}
