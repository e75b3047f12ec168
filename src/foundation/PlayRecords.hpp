#pragma once

#include "platform/core/AppContext.hpp"

// Whether this run's levels count as the player's own play: they go into the level
// statistics and are saved as replays in the data folder. On by default; switched off
// for play that is not the player's (a demo played by the game itself, a replay played
// back) and by --no-statistics.
class PlayRecords {
public:
    static bool Counting() { return Switch().counting; }
    static void SetCounting(bool value) { Switch().counting = value; }

private:
    struct CountingSwitch {
        bool counting = true;
    };
    static CountingSwitch& Switch() { return AppContext::Current().Get<CountingSwitch>(); }
};
