#pragma once

// Whether this run's levels count as the player's own play: they go into the level
// statistics and are saved as replays in the data folder. On by default; switched off
// for play that is not the player's (a demo played by the game itself, a replay played
// back) and by --no-statistics.
class PlayRecords {
public:
    static bool Counting() { return counting; }
    static void SetCounting(bool value) { counting = value; }

private:
    static inline bool counting = true;
};
