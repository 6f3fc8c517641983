#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SqlScanner.h"

namespace orlan::data::sql {

// The base column whose value a select item hands back unchanged: the column
// itself, or the first argument of MIN, MAX, COALESCE, IFNULL or NULLIF, also
// inside a scalar subquery. Lets SQLite, which has no type for an
// expression, read such an item as the column's type, as the servers do.
struct ValueSource {
    std::string qualifier;          // the table or alias written before the column, if any
    std::string column;             // without quotes
    std::vector<FromTable> tables;  // the FROM clause the column belongs to
};

// One entry per select item of a SELECT, in order; empty when the list holds
// "*" (its items cannot be matched to result columns) or the text is no SELECT.
std::vector<std::optional<ValueSource>> ValueSourcesOfSelectItems(std::string_view sql);

}  // namespace orlan::data::sql
