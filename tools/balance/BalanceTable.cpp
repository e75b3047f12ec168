/*
 * Sums paired bot and idle runs into one row per level, and turns the sums into means and
 * percentages only when printing.
 */
#include "BalanceTable.hpp"

#include <fmt/format.h>

#include <ostream>

// Rows keep the order in which levels first appear. The reference holds only until the next new
// level, as push_back may move the rows.
BalanceTable::Row& BalanceTable::RowOf(int level) {
    for (Row& row : rows) {
        if (row.level == level) return row;
    }
    rows.push_back({});
    rows.back().level = level;
    return rows.back();
}

void BalanceTable::Add(int level, const BalanceProbe::Result& bot, const BalanceProbe::Result& idle) {
    Row& row = RowOf(level);
    ++row.runs;
    row.botWins += bot.won;
    row.botLives += bot.lives;
    if (bot.won) row.botScore += bot.score;
    row.idleWins += idle.won;
}

void BalanceTable::Print(std::ostream& out) const {
    out << "| level | seeds | bot wins | mean lives left | mean score of a win | idle wins |\n";
    out << "|---|---|---|---|---|---|\n";
    for (const Row& row : rows) {
        // A divisor of 1 stands in for zero, so a level without wins prints a mean score of 0.
        const double n = row.runs > 0 ? row.runs : 1;
        const double wins = row.botWins > 0 ? row.botWins : 1;
        out << fmt::format("| {} | {} | {:.0f} % | {:.2f} | {:.0f} | {:.0f} % |\n", row.level, row.runs,
                           100.0 * row.botWins / n, static_cast<double>(row.botLives) / n,
                           static_cast<double>(row.botScore) / wins, 100.0 * row.idleWins / n);
    }
}
