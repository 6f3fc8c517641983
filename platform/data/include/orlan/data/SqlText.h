#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "orlan/data/DataTypes.h"

namespace orlan::data {

// Joins SQL text expressions (column names, literals) into one text
// expression that every back end understands; a Null part counts as empty.
std::string SqlConcat(std::initializer_list<std::string_view> parts);

// The last `count` characters of a text expression (the whole text when it
// is shorter; Null for Null), as the back end spells it: RIGHT on the
// servers, where SQLite reads RIGHT as a join word.
std::string SqlRight(SqlDialect dialect, std::string_view text, int count);

// A text column as a sort key that orders as the column compares, without
// regard to case: on PostgreSQL its text in lower case, which a sort works
// out once a row where a case-blind column folds both sides of every
// comparison; on the other back ends the column itself, whose collation
// already orders it so.
std::string SqlCaseBlindSortKey(SqlDialect dialect, std::string_view text);

// An ascending sort term with Nulls first, as on the server the rules were
// written for: SQLite and SQL Server sort them so of themselves; PostgreSQL
// is told (a CASE term before the value would double the keys a sort compares).
std::string SqlNullsFirst(SqlDialect dialect, std::string_view sortKey);

// The element at `index` of an array of integers given as one text in
// PostgreSQL's form ("{}", "{7,0,9}" or "[3:5]={7,0,9}"), Null outside it:
// many numbers sent as one parameter and looked up by the rows of a
// statement. PostgreSQL reads the array itself; SQLite through the data layer.
std::string SqlIntegerArrayElement(SqlDialect dialect, std::string_view array, std::string_view index);

}  // namespace orlan::data
