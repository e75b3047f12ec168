#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One small table of the developer overlay: a title and rows of a fixed number of
// cells. The first column reads left-aligned, the others right-aligned (numbers).
// Refilling a panel reuses its strings, so a steady panel allocates nothing.
class DebugPanel {
public:
    enum class CellStyle { Normal, Header, Warning };
    struct Cell {
        std::string text;
        CellStyle style = CellStyle::Normal;
    };

    // Empties the panel for refilling.
    void Reset(std::string_view title, int columns);

    // Cells fill the rows left to right; a row is complete after Columns() cells.
    void Add(std::string_view text, CellStyle style = CellStyle::Normal);
    void Add(long long value, CellStyle style = CellStyle::Normal);
    // With a fixed number of decimals ("0.25").
    void Add(double value, int decimals, CellStyle style = CellStyle::Normal);

    const std::string& Title() const { return title; }
    int Columns() const { return columns; }
    // Complete rows and partly filled ones.
    int Rows() const { return columns > 0 ? static_cast<int>((used + columns - 1) / columns) : 0; }
    // The cell at (row, column); an empty Normal cell where a row was left short.
    const Cell& At(int row, int column) const;

private:
    std::string title;
    int columns = 1;
    std::vector<Cell> cells;
    std::size_t used = 0;
};
