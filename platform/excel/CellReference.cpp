#include "CellReference.h"

namespace orlan::excel::detail {
namespace {

// The most columns and rows a sheet has.
constexpr int kMostColumns = 16384;
constexpr int kMostRows = 1048576;

}  // namespace

std::string ColumnName(int column) {
    std::string name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

std::string CellName(int row, int column) { return ColumnName(column) + std::to_string(row + 1); }

std::optional<CellPosition> ParseCellName(std::string_view name) {
    std::size_t at = 0;
    if (at < name.size() && name[at] == '$') ++at;
    long column = 0;
    const std::size_t lettersAt = at;
    for (; at < name.size() && name[at] >= 'A' && name[at] <= 'Z'; ++at) {
        column = column * 26 + (name[at] - 'A' + 1);
        if (column > kMostColumns) return std::nullopt;
    }
    if (at == lettersAt) return std::nullopt;
    if (at < name.size() && name[at] == '$') ++at;
    long row = 0;
    const std::size_t digitsAt = at;
    for (; at < name.size() && name[at] >= '0' && name[at] <= '9'; ++at) {
        row = row * 10 + (name[at] - '0');
        if (row > kMostRows) return std::nullopt;
    }
    if (at == digitsAt || at != name.size() || row == 0) return std::nullopt;
    return CellPosition{static_cast<int>(row - 1), static_cast<int>(column - 1)};
}

std::optional<CellRange> ParseCellRange(std::string_view text) {
    const std::size_t colon = text.find(':');
    const auto first = ParseCellName(text.substr(0, colon));
    if (!first) return std::nullopt;
    if (colon == std::string_view::npos) return CellRange{*first, *first};
    const auto last = ParseCellName(text.substr(colon + 1));
    if (!last || last->row < first->row || last->column < first->column) return std::nullopt;
    return CellRange{*first, *last};
}

std::string RangeName(const CellRange& range) {
    return CellName(range.first.row, range.first.column) + ":" + CellName(range.last.row, range.last.column);
}

}  // namespace orlan::excel::detail
