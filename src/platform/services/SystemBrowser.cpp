/*
 * Either hands a page to SDL or, while recording, appends it to a list and reports success. The
 * switch and the list both live in the current AppContext, fetched anew on each call under a
 * struct type local to its accessor.
 */
#include "platform/services/SystemBrowser.hpp"

#include <SDL2/SDL.h>

#include "platform/core/AppContext.hpp"
#include "platform/core/Log.hpp"

namespace {
std::vector<std::string>& Pages() {
    struct Recorded {
        std::vector<std::string> pages;
    };
    return AppContext::Current().Get<Recorded>().pages;
}
} // namespace

bool SystemBrowser::Open(const std::string& url) {
    if (Recording()) {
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

bool& SystemBrowser::Recording() {
    struct Switch {
        bool recording = false;
    };
    return AppContext::Current().Get<Switch>().recording;
}

void SystemBrowser::SetRecording(bool value) { Recording() = value; }

// This is the live list, not a copy: later recorded pages and ClearRecorded show through the
// reference.
const std::vector<std::string>& SystemBrowser::Recorded() { return Pages(); }

void SystemBrowser::ClearRecorded() { Pages().clear(); }
