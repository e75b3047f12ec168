#pragma once

// What kind of device the game runs on.
class Platform {
public:
    // A desktop system (Linux, Windows, macOS), as opposed to a phone, a tablet or a
    // browser: there Escape asks before leaving, where a phone's back key leaves.
    static bool IsDesktop();
};
