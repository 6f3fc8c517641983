// The stored texts of a user's grid settings, written and read back.
#include "PreferenceLists.h"

#include <algorithm>

namespace TableBinder::gridpreferences {

namespace {

constexpr char kFieldSeparator = '|';
constexpr char kEscape = '\\';
constexpr std::string_view kPathStart = "||";
constexpr int kDeepestPathLevel = 4;

// Whether the character at `at` follows an even run of backslashes, so that
// no backslash makes it part of a key or caption.
bool Unescaped(const std::string& list, std::size_t at) {
    std::size_t run = 0;
    while (at > run && list[at - run - 1] == kEscape) ++run;
    return run % 2 == 0;
}

}  // namespace

std::string ListField(const std::string& text) {
    std::string field;
    std::size_t backslashes = 0;
    for (const char c : text) {
        if (c == kEscape) {
            ++backslashes;
            continue;
        }
        // Backslashes before a "|" are doubled, and the "|" gets one of its own.
        field.append(c == kFieldSeparator ? 2 * backslashes + 1 : backslashes, kEscape);
        field += c;
        backslashes = 0;
    }
    // A separator or the end follows the field: its closing backslashes are doubled.
    field.append(2 * backslashes, kEscape);
    return field;
}

std::vector<std::string> ListFields(const std::string& list) {
    std::vector<std::string> fields(1);
    std::size_t backslashes = 0;
    for (const char c : list) {
        if (c == kEscape) {
            ++backslashes;
            continue;
        }
        if (c == kFieldSeparator) {
            fields.back().append(backslashes / 2, kEscape);
            if (backslashes % 2 == 1) fields.back() += c;
            else fields.emplace_back();
        } else {
            fields.back().append(backslashes, kEscape);
            fields.back() += c;
        }
        backslashes = 0;
    }
    fields.back().append(backslashes / 2, kEscape);
    return fields;
}

std::string ListField(const std::vector<std::string>& fields, std::size_t n) {
    return n >= 1 && n <= fields.size() ? fields[n - 1] : std::string();
}

bool ListHoldsEscapes(const std::string& list) { return list.find(kEscape) != std::string::npos; }

std::string KeyList(const std::vector<orlan::grid::SortKey>& keys) {
    std::string list;
    for (const orlan::grid::SortKey& key : keys)
        list += ListField(key.columnKey) + kFieldSeparator + std::to_string(key.order) + kFieldSeparator;
    return list;
}

std::string ColumnList(const orlan::grid::Grid& grid) {
    std::string list;
    for (int index = 1; index <= grid.ColumnCount(); ++index) {
        const orlan::grid::GridColumn& column = grid.Column(index);
        if (!column.visible) continue;
        list += kFieldSeparator + ListField(column.key) + kFieldSeparator + std::to_string(grid.PositionOf(index)) +
                kFieldSeparator + std::to_string(column.width);
    }
    return list;
}

std::vector<StoredColumn> StoredColumns(const std::string& list) {
    std::vector<StoredColumn> columns;
    if (list.empty() || list.front() != kFieldSeparator) return columns;
    const std::vector<std::string> fields = ListFields(list);
    // Field 1 is the empty text before the leading "|"; an entry needs its
    // key and position closed by a "|", its width may run to the end.
    for (std::size_t key = 1; key + 2 < fields.size(); key += 3)
        columns.push_back({fields[key], fields[key + 1], fields[key + 2]});
    return columns;
}

const std::string& GroupRowPaths::PathOf(int level, const std::string& caption) {
    const std::string field = escaped_ ? ListField(caption) : caption;
    if (level == 1) {
        byLevel_[0] = std::string(kPathStart) + field;
        last_ = byLevel_[0];
    } else if (level >= 2 && level <= kDeepestPathLevel) {
        const auto at = static_cast<std::size_t>(level - 1);
        byLevel_[at] = byLevel_[at - 1] + kFieldSeparator + field;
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
        if (!Unescaped(list, at)) continue;
        const std::size_t end = at + path.size();
        if (end == list.size() || list.compare(end, kPathStart.size(), kPathStart) == 0) return true;
    }
    return false;
}

}  // namespace TableBinder::gridpreferences
