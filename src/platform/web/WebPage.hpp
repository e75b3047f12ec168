#pragma once

#include <functional>
#include <string>

// The page around the game in the browser build (index.html and page.js beside this
// file): the address's options, the animation-frame loop, the persistent folder in
// IndexedDB, the page's notes and the run's report. The page turns its own events into
// SDL events, so the game sees a hidden tab as the app going to the background and the
// browser's back gesture as the back key. The page can ask for the run's report at
// any moment (Module.reportNow()).
class WebPage {
public:
    // The address's query string, with its '?'.
    static std::string QueryString();

    // Calls `frame` from every animation frame of the browser until it returns false,
    // then ends the program with the exit code `finish` returns. Does not return: the
    // browser owns the loop from here on.
    [[noreturn]] static void RunAnimationFrames(std::function<bool()> frame, std::function<int()> finish);

    // The folder kept in the browser's IndexedDB, loaded before the game started;
    // empty when the browser keeps nothing (private windows, storage switched off).
    static std::string PersistentFolder();
    // Copies the folder to IndexedDB. Syncs asked for while one runs are joined into
    // one more afterwards, so every write is kept and none is sent twice at once.
    static void SyncPersistentFolder();

    // A line of text over the game (the store running in memory, a bad address).
    static void ShowNote(const std::string& text);
    // Prints the run's JSON report to the console and hands it to the page
    // (window.rosefallReport, and a "rosefall-report" event).
    static void PublishReport(const std::string& json);
};
