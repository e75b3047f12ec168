#pragma once

#include <iosfwd>
#include <vector>

#include "BalanceProbe.hpp"

// The balance figures of each level over its seeds, the bot's and the idle player's
// runs side by side, printed as a Markdown table: the bot's wins, its lives left over
// all runs (0 for a lost level), the score of its completed levels (what a level gives),
// and the idle player's wins.
class BalanceTable {
public:
    void Add(int level, const BalanceProbe::Result& bot, const BalanceProbe::Result& idle);
    void Print(std::ostream& out) const;

private:
    struct Row {
        int level = 0;
        int runs = 0;
        int botWins = 0;
        long long botLives = 0;
        long long botScore = 0;  // of the bot's wins
        int idleWins = 0;
    };
    Row& RowOf(int level);

    std::vector<Row> rows;
};
