#pragma once

// LeakSanitizer can only name (and the suppression file match) the libraries that are
// still loaded when it checks at exit. The GL driver is loaded and unloaded by SDL, and
// it keeps allocations of its own past exit; pinning every library loaded so far keeps
// the driver's frames recognisable, so its leaks are suppressed and ours still found.
// Does nothing in builds without the sanitizer.
class LeakCheckSupport {
public:
    static void PinLoadedLibraries();
};
