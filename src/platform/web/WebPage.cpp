/*
 * Carries calls both ways between the program and the JavaScript object Module.rosefallPage. Going
 * out, the WebPage methods call small EM_JS stubs, and strings that come back are heap copies
 * which TakeString turns into std::string. Coming in, exported C functions push SDL events onto
 * the queue or return the report's text. The frame loop keeps its two callbacks in one static,
 * filled by RunAnimationFrames before the browser first calls RunOneFrame.
 */
#include "platform/web/WebPage.hpp"

#include <cstdlib>

#include <string>

#include <emscripten.h>
#include <SDL.h>

#include "platform/app/Report.hpp"
#include "platform/core/Time.hpp"

// The page.js side of each call.
// clang-format off
EM_JS(char*, PageQueryString, (), {
    return stringToNewUTF8(Module.rosefallPage.query());
});
EM_JS(char*, PagePersistentFolder, (), {
    return stringToNewUTF8(Module.rosefallPage.persistentFolder());
});
EM_JS(void, PageFrame, (double milliseconds), { Module.rosefallPage.frame(milliseconds); });
EM_JS(void, PageSync, (), { Module.rosefallPage.sync(); });
EM_JS(void, PageNote, (const char* text), { Module.rosefallPage.note(UTF8ToString(text)); });
EM_JS(void, PageReport, (const char* json), { Module.rosefallPage.report(UTF8ToString(json)); });
// clang-format on

namespace {

struct AnimationLoop {
    std::function<bool()> frame;
    std::function<int()> finish;
};

// The main loop takes a plain function with no argument, so RunOneFrame has to reach its callbacks
// through a static.
AnimationLoop& Loop() {
    static AnimationLoop loop;
    return loop;
}

void RunOneFrame() {
    AnimationLoop& loop = Loop();
    const double started = emscripten_get_now();
    const bool more = loop.frame();
    // Only the frame callback is timed, and the last frame is reported too, since this comes
    // before the check that ends the loop.
    PageFrame(emscripten_get_now() - started);
    if (more) return;
    emscripten_cancel_main_loop();
    // The page hears of the end through the module's onExit.
    std::exit(loop.finish());
}

void PushAppEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

void PushBackKey(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    event.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&event);
}

} // namespace

// The page's events, called from page.js.
extern "C" {
EMSCRIPTEN_KEEPALIVE void rosefall_page_hidden() {
    PushAppEvent(SDL_APP_WILLENTERBACKGROUND);
    PushAppEvent(SDL_APP_DIDENTERBACKGROUND);
}
EMSCRIPTEN_KEEPALIVE void rosefall_page_shown() {
    PushAppEvent(SDL_APP_WILLENTERFOREGROUND);
    PushAppEvent(SDL_APP_DIDENTERFOREGROUND);
}
EMSCRIPTEN_KEEPALIVE void rosefall_page_back() {
    PushBackKey(SDL_KEYDOWN);
    // Both halves of the press are queued together, so the key is not left held down.
    PushBackKey(SDL_KEYUP);
}
// The report as it would be written now, for the page and its tests (valid until the
// next call).
EMSCRIPTEN_KEEPALIVE const char* rosefall_page_report_now() {
    static std::string text;
    text = Report::Build(Time::FrameCount(), Time::TimeSinceStart()).dump();
    return text.c_str();
}
}


namespace {
// Takes ownership of a string that stringToNewUTF8 allocated with malloc: copies it, then frees
// it. Null gives an empty string, and free accepts null.
std::string TakeString(char* text) {
    std::string result = text ? text : "";
    free(text);
    return result;
}
} // namespace

std::string WebPage::QueryString() { return TakeString(PageQueryString()); }

void WebPage::RunAnimationFrames(std::function<bool()> frame, std::function<int()> finish) {
    // Must come before the loop starts: RunOneFrame calls the stored functions without checking
    // that they are set.
    Loop() = {std::move(frame), std::move(finish)};
    // 0: the browser's animation frame paces the loop; 1: never return from here.
    emscripten_set_main_loop(RunOneFrame, 0, 1);
    __builtin_unreachable();
}

std::string WebPage::PersistentFolder() { return TakeString(PagePersistentFolder()); }
void WebPage::SyncPersistentFolder() { PageSync(); }
void WebPage::ShowNote(const std::string& text) { PageNote(text.c_str()); }
void WebPage::PublishReport(const std::string& json) { PageReport(json.c_str()); }
