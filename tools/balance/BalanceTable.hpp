#pragma once

#include <iosfwd>
#include <vector>

#include "BalanceProbe.hpp"

// The balance figures of one level over its seeds, the bot's and the idle player's
// runs side by side, printed as a row of a Markdown table.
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
        long long botScore = 0;
        int idleWins = 0;
    };
    Row& RowOf(int level);

    std::vector<Row> rows;
};
