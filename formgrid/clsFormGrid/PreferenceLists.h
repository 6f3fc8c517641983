#pragma once

#include <string>
#include <vector>

#include "orlan/grid/Grid.h"

// The texts a user's grid settings are stored as. Fields are separated by
// "|" and numbers are plain decimal text. A key or caption goes in as it is,
// except that a "|" inside it is written "\|" and the backslashes that stand
// before a "|" or at its end are doubled: every key and caption reads back
// exactly, and a list of keys and captions without those (every list saved
// before they were escaped, bar one holding them) reads as it always did.
namespace TableBinder::gridpreferences {

// The control name of a form's own settings row, and the sub key every row is written with.
inline constexpr const char* kFormRowControlName = "MAIN FORM";
inline constexpr const char* kNoSubKey = "None";

inline constexpr const char* kExpandAll = "ExpandAll";
inline constexpr const char* kCollapseAll = "CollapseAll";
// The longest open-rows list the table holds.
inline constexpr std::size_t kOpenRowsListLimit = 2000;
// The widest a stored column is given back.
inline constexpr long kWidestColumn = 10000;
// A stored row height below the lowest is replaced by the grid's usual one.
inline constexpr long kLowestRowHeight = 100;

// A key or caption as a list holds it.
std::string ListField(const std::string& text);
// The fields of a list, split at the "|" that separate them, each read back
// as it was before it went in; "" gives one empty field.
std::vector<std::string> ListFields(const std::string& list);
// Field n (from 1) of a list, or the empty text when the list has fewer.
std::string ListField(const std::vector<std::string>& fields, std::size_t n);

// key1|order1|key2|order2| for the sort keys, or the groups.
std::string KeyList(const std::vector<orlan::grid::SortKey>& keys);
// |key|position|width for each visible column by index.
std::string ColumnList(const orlan::grid::Grid& grid);

// One entry of a stored column list.
struct StoredColumn {
    std::string key;
    std::string position;
    std::string width;
};
// The entries of a column list, in order; an entry cut short ends the list.
std::vector<StoredColumn> StoredColumns(const std::string& list);

// The path of each group row, in row order: "||" and the caption at level 1,
// the path of the level above, "|" and the caption at levels 2 to 4; at any
// other level the path built last. The captions go in as a list holds them,
// or as they are to be found in a list that holds no escapes.
class GroupRowPaths {
public:
    explicit GroupRowPaths(bool escaped = true) : escaped_(escaped) {}
    const std::string& PathOf(int level, const std::string& caption);

private:
    bool escaped_;
    std::string byLevel_[4];
    std::string last_;
};

// Whether a stored list holds escapes at all (a backslash): one without
// them is read as lists were before keys and captions were escaped.
bool ListHoldsEscapes(const std::string& list);

// The open group rows of the grid as stored: "ExpandAll" when every group
// row is open, "CollapseAll" when none is (or the grid has no groups), else
// their paths joined, cut after the last whole path within the limit.
std::string OpenRowsText(const orlan::grid::Grid& grid);
// Whether a stored open-rows list holds the path as one of its paths: each
// path of the list begins with "||" (no escaped "|") and runs to the next
// path or the end.
bool OpenRowsListHolds(const std::string& list, const std::string& path);

}  // namespace TableBinder::gridpreferences
