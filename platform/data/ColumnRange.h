#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orlan::data {

// SQLite stores any number in any numeric column, where PostgreSQL refuses
// one past the column's range ("numeric field overflow", "integer out of
// range"). A check named for the column holds SQLite to the same range, and
// its back end reports a failed one as PostgreSQL reports the overflow.

// The named check of a column of the portable type word (MONEY, DECIMAL(p, s),
// INTEGER, ...; `length` the parenthesised part, when any), to follow the
// column's SQLite type; "" for a type without a range.
std::string SqliteRangeCheck(std::string_view typeWord, std::string_view length, std::string_view columnAsWritten,
                             const std::string& columnName);

// The column a failed range check of SQLite names in its message; nullopt
// for any other message.
std::optional<std::string> ColumnOfFailedRangeCheck(std::string_view sqliteMessage);

}  // namespace orlan::data
