#pragma once

#include <string>

struct AppOptions;

// Starts the services that live outside the scenes for one run of the app: the
// preferences store, the analytics sinks, the language and the ad network's settings.
//
// The data folder is --data-dir when given, else SDL's folder for the app. A headless
// run without --data-dir keeps its preferences in memory and writes no analytics file,
// so tests and bots never touch a player's progress. Every run also keeps the
// analytics events in memory for the headless report.
class AppServices {
public:
    // Returns false (after logging why) when the data folder cannot be made.
    static bool Start(const AppOptions& options);
    // Closes the store while the log still runs: its last writes are flushed (a
    // bounded wait) and anything it could not write is reported.
    static void Stop();
    static const std::string& DataFolder() { return Folder(); }
    // The ad network's settings (assets/data/ads.json, then --ads) and its log; a bad
    // settings file is a DataError.
    static void ConfigureAds(const AppOptions& options);

private:
    static std::string& Folder();
};
