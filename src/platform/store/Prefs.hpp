#pragma once

#include <filesystem>
#include <memory>

#include "platform/store/PrefsStore.hpp"

// The store the game reads and writes. A fresh memory store until the app installs
// the real one at start-up; tests install their own memory store.
class Prefs {
public:
    static PrefsStore& Store();
    // Replaces the current store (the old one is closed). A null store installs a
    // fresh memory store.
    static void Install(std::unique_ptr<PrefsStore> store);
    // The platform's per-user folder for the game's data (the home of the prefs file
    // and the analytics log unless --data-dir says otherwise), created if missing.
    // Empty, with an error logged, when the platform has none.
    static std::filesystem::path PlatformDataFolder();
};
