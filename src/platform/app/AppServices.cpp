#include "platform/app/AppServices.hpp"

#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/app/AppOptions.hpp"
#include "platform/core/AppContext.hpp"
#include "platform/core/Assets.hpp"
#include "platform/core/Log.hpp"
#include "platform/services/AdsSettingsFile.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/services/FileAnalyticsSink.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/MainThread.hpp"
#include "platform/services/SystemBrowser.hpp"
#include "platform/services/MemoryAnalyticsSink.hpp"
#include "platform/services/ads/AdsSdk.hpp"
#include "platform/store/MemoryPrefsStore.hpp"
#include "platform/store/Prefs.hpp"
#include "platform/store/SqlitePrefsStore.hpp"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.hpp"
#endif

void AppServices::ConfigureAds(const AppOptions& options) {
    AdsSdkSettings settings = AdsSettingsFile::Load(Assets::Path(AdsSettingsFile::FileName));
    std::string unused;
    AdsSettingsFile::ApplyOverrides(options.ads, settings, unused);
    settings.seed = options.seed;
    // Headless runs replay exactly: the network's time moves with the game's frames.
    settings.manualClock = options.headless;
    AdsSdk::Configure(settings);
    // The network talks from its worker thread; the log belongs to the main thread.
    AdsSdk::SetLogHandler([](bool isError, const std::string& text) {
        MainThread::Post([isError, text] { Log::Write(isError ? LogLevel::Error : LogLevel::Info, "[AdsSdk] " + text); });
    });
}

std::string& AppServices::Folder() {
    struct DataFolder {
        std::string path;
    };
    return AppContext::Current().Get<DataFolder>().path;
}

bool AppServices::Start(const AppOptions& options) {
    std::string& dataFolder = Folder();
    // A replay plays on its own stored values and must not touch the player's.
    bool persistent = (!options.dataDir.empty() || !options.headless) && options.replay.empty();
    dataFolder = options.dataDir;
#ifdef __EMSCRIPTEN__
    // In the browser the data folder is the one kept in IndexedDB; a browser that keeps
    // nothing plays on with the progress in memory, and says so.
    if (persistent && dataFolder.empty()) {
        dataFolder = WebPage::PersistentFolder();
        if (dataFolder.empty()) {
            persistent = false;
            Log::Warning("this browser keeps no data for the page: progress lives in memory for this visit");
            WebPage::ShowNote("This browser window keeps no data: your progress lasts until the page is closed.");
        }
    }
#endif
    if (persistent && dataFolder.empty()) dataFolder = Prefs::PlatformDataFolder().string();

    Analytics::Install(std::make_unique<MemoryAnalyticsSink>());
    if (persistent) {
        // An empty folder means the platform gave none; PlatformDataFolder said why.
        if (dataFolder.empty()) return false;
        std::error_code error;
        std::filesystem::create_directories(dataFolder, error);
        if (error) {
            Log::Error("data folder '" + dataFolder + "' cannot be created: " + error.message());
            return false;
        }
        auto store = std::make_unique<SqlitePrefsStore>(dataFolder);
#ifdef __EMSCRIPTEN__
        store->SetOnWritten(&WebPage::SyncPersistentFolder);
#endif
        Prefs::Install(std::move(store));
        Analytics::AddSink<FileAnalyticsSink>(dataFolder);
    } else {
        Prefs::Install(std::make_unique<MemoryPrefsStore>());
    }
    Localization::Load(Assets::Path("locale"), options.lang);
    // A run without a window never starts a browser.
    SystemBrowser::SetRecording(options.headless);
    return true;
}

void AppServices::Stop() { Prefs::Install(nullptr); }
