#pragma once

#include <array>
#include <map>

// How the player has fared on each level: plays, wins, roses collected and the best
// score at each game speed (slower speeds keep theirs apart, as the high scores do).
// Kept in the player data as one JSON text under "LevelStats", read and written when a
// level starts and ends, never during play.
//
// The stored text is outside input: an entry with a bad level number or a number out
// of its range is left out with a warning naming the key, the entry and the field; a
// text that is no JSON object is kept aside under "LevelStatsBad" before counting
// starts afresh, so nothing stored is lost.
class LevelStatistics {
public:
    struct Level {
        int plays = 0;
        int wins = 0;
        int roses = 0;
        // By GameSpeed::Choices: 100, 85, 70.
        std::array<int, 3> best{};
        bool operator==(const Level&) const = default;
        int BestAt(int speedPercent) const;
    };
    using Table = std::map<int, Level>;

    static Table Read();
    // A level was started.
    static void CountPlay(int level);
    // A level ended: won (completed) or not, with its score and the roses collected in
    // it; the score counts towards the best only for a level played to its end.
    static void CountEnd(int level, bool won, bool playedToTheEnd, int score, int roses, int speedPercent);

private:
    static void Write(const Table& table);
};
