#pragma once

// "B3" style references of cells and ranges, rows and columns counted from 0.

#include <optional>
#include <string>
#include <string_view>

namespace orlan::excel::detail {

std::string ColumnName(int column);
std::string CellName(int row, int column);

struct CellPosition {
    int row = 0;
    int column = 0;
};
// "B3" or "$B$3"; nullopt for anything else.
std::optional<CellPosition> ParseCellName(std::string_view name);

struct CellRange {
    CellPosition first, last;
    bool Holds(CellPosition cell) const {
        return cell.row >= first.row && cell.row <= last.row && cell.column >= first.column && cell.column <= last.column;
    }
};
// "A3:D7", or one cell; nullopt for anything else.
std::optional<CellRange> ParseCellRange(std::string_view text);
std::string RangeName(const CellRange& range);

}  // namespace orlan::excel::detail
