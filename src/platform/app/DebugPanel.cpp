/*
 * Keeps a panel's cells in one flat list, row after row, that is refilled instead of rebuilt.
 * Reset starts a new filling, the Add calls append from left to right, and At works out a cell's
 * index from the column count. `used`, not the size of `cells`, tells which cells are current.
 */
#include "platform/app/DebugPanel.hpp"

#include <charconv>
#include <cstdio>

namespace {
const DebugPanel::Cell emptyCell{};
} // namespace

void DebugPanel::Reset(std::string_view newTitle, int columnCount) {
    title.assign(newTitle);
    columns = columnCount > 0 ? columnCount : 1;
    // Old cells stay allocated and their strings are reused by the next Add calls.
    used = 0;
}

void DebugPanel::Add(std::string_view text, CellStyle style) {
    if (used == cells.size()) cells.emplace_back();
    cells[used].text.assign(text);
    cells[used].style = style;
    ++used;
}

void DebugPanel::Add(long long value, CellStyle style) {
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    Add(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), style);
}

void DebugPanel::Add(double value, int decimals, CellStyle style) {
    // printf rather than to_chars: the web build's C++ library has no floating-point to_chars.
    char buffer[48];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    // snprintf returns the length it needed, not what it wrote, so a number too long for the
    // buffer, such as 1e60, gives an empty cell instead of a read past the end.
    Add(std::string_view(buffer, length > 0 && length < static_cast<int>(sizeof buffer) ? static_cast<std::size_t>(length) : 0),
        style);
}

const DebugPanel::Cell& DebugPanel::At(int row, int column) const {
    if (row < 0 || column < 0 || column >= columns) return emptyCell;
    // With 3 columns, row 2 and column 1 give index 7. An index from `used` on yields the empty
    // cell, so an unfinished last row reads as blanks.
    const std::size_t index = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                              static_cast<std::size_t>(column);
    return index < used ? cells[index] : emptyCell;
}
