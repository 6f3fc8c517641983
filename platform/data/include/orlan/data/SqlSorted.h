#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orlan/data/DataTypes.h"

namespace orlan::data {

// Queries over wide rows in the order of sort keys, written as each back end
// sorts them cheaply. PostgreSQL appends a sort's key expressions after the
// select list, so every comparison that reads a key past the first walks the
// whole row to it; here the keys are sorted ahead of the row.
// The order is the plain ORDER BY's, ties included: the caller ends `keys` on
// a unique column where the rows' order must be total. Keys hold no "?".

// SELECT `columns` `source` ORDER BY `keys`, where `source` is the FROM and
// WHERE text (with its leading space) and `keys` are ascending expressions.
// On PostgreSQL the keys are the first columns of a derived table sorted by
// them, whose rows the query takes in that order (an INSERT ... SELECT
// numbers its rows so); a column that is also a key is carried once.
std::string SqlSortedSelect(SqlDialect dialect, const std::vector<std::string>& columns, std::string_view source,
                            const std::vector<std::string>& keys);

}  // namespace orlan::data
