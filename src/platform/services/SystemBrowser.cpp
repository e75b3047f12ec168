#include "platform/services/SystemBrowser.hpp"

#include <SDL2/SDL.h>

#include "platform/core/Log.hpp"

namespace {
std::vector<std::string>& Pages() {
    static std::vector<std::string> pages;
    return pages;
}
} // namespace

bool SystemBrowser::Open(const std::string& url) {
    if (recording) {
        Pages().push_back(url);
        Log::Info("SystemBrowser: would open " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("SystemBrowser: '" + url + "' could not be opened: " + SDL_GetError());
        return false;
    }
    return true;
}

void SystemBrowser::SetRecording(bool value) { recording = value; }

const std::vector<std::string>& SystemBrowser::Recorded() { return Pages(); }

void SystemBrowser::ClearRecorded() { Pages().clear(); }
