// The stored texts of a user's grid settings, written and read back.
#include "PreferenceLists.h"

#include <algorithm>

namespace TableBinder::gridpreferences {

namespace {

constexpr char kFieldSeparator = '|';
constexpr std::string_view kPathStart = "||";
constexpr int kDeepestPathLevel = 4;

}  // namespace

std::string KeyList(const std::vector<orlan::grid::SortKey>& keys) {
    std::string list;
    for (const orlan::grid::SortKey& key : keys)
        list += key.columnKey + kFieldSeparator + std::to_string(key.order) + kFieldSeparator;
    return list;
}

std::string ColumnList(const orlan::grid::Grid& grid) {
    std::string list;
    for (int index = 1; index <= grid.ColumnCount(); ++index) {
        const orlan::grid::GridColumn& column = grid.Column(index);
        if (!column.visible) continue;
        list += kFieldSeparator + column.key + kFieldSeparator + std::to_string(grid.PositionOf(index)) +
                kFieldSeparator + std::to_string(column.width);
    }
    return list;
}

std::vector<StoredColumn> StoredColumns(const std::string& list) {
    std::vector<StoredColumn> columns;
    if (list.empty() || list.front() != kFieldSeparator) return columns;
    std::size_t start = 1;
    while (start <= list.size()) {
        const std::size_t afterKey = list.find(kFieldSeparator, start);
        if (afterKey == std::string::npos) break;
        const std::size_t afterPosition = list.find(kFieldSeparator, afterKey + 1);
        if (afterPosition == std::string::npos) break;
        const std::size_t afterWidth = std::min(list.find(kFieldSeparator, afterPosition + 1), list.size());
        columns.push_back({list.substr(start, afterKey - start), list.substr(afterKey + 1, afterPosition - afterKey - 1),
                           list.substr(afterPosition + 1, afterWidth - afterPosition - 1)});
        start = afterWidth + 1;
    }
    return columns;
}

const std::string& GroupRowPaths::PathOf(int level, const std::string& caption) {
    if (level == 1) {
        byLevel_[0] = std::string(kPathStart) + caption;
        last_ = byLevel_[0];
    } else if (level >= 2 && level <= kDeepestPathLevel) {
        const auto at = static_cast<std::size_t>(level - 1);
        byLevel_[at] = byLevel_[at - 1] + kFieldSeparator + caption;
        last_ = byLevel_[at];
    }
    return last_;
}

std::string OpenRowsText(const orlan::grid::Grid& grid) {
    if (grid.Groups().empty()) return kCollapseAll;
    GroupRowPaths paths;
    std::string list;
    bool listFull = false;
    long groupRows = 0;
    long openRows = 0;
    for (long row = 1; row <= grid.RowCount(); ++row) {
        if (!grid.IsGroupRow(row)) continue;
        ++groupRows;
        if (!grid.IsExpanded(row)) continue;
        ++openRows;
        const std::string& path = paths.PathOf(grid.GroupLevel(row), grid.GetRowData(row).groupCaption);
        // A path that no longer fits ends the list, so that it never holds part of one.
        if (listFull || list.size() + path.size() > kOpenRowsListLimit) {
            listFull = true;
            continue;
        }
        list += path;
    }
    // A group row inside a closed group has no row number, so every group row was seen when all are open.
    if (openRows > 0 && openRows == groupRows) return kExpandAll;
    if (openRows == 0) return kCollapseAll;
    return list;
}

bool OpenRowsListHolds(const std::string& list, const std::string& path) {
    if (path.empty()) return false;
    for (std::size_t at = list.find(path); at != std::string::npos; at = list.find(path, at + 1)) {
        const std::size_t end = at + path.size();
        if (end == list.size() || list.compare(end, kPathStart.size(), kPathStart) == 0) return true;
    }
    return false;
}

}  // namespace TableBinder::gridpreferences
