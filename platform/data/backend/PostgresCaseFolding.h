#pragma once

#include <optional>
#include <string>

#include "orlan/data/QueryResult.h"

namespace orlan::data {

// Text columns are citext on PostgreSQL, which compares two texts by their
// lower case as the database's own collation lowers them, whatever the
// column's or the expression's collation (its equality and hashing take the
// database's). A database that lowers letters otherwise than most languages
// do ("I" to "ı" in Turkish and Azerbaijani, or ASCII letters only under
// the C locale) would not find a user ADMIN as admin, nor É as é; no column
// collation mends that, so such a database is refused when a connection
// opens, on every road to the server (libpq, ODBC), before anything is read
// or written there.

// One row: the database's name, its encoding, the probe letters as it
// lowers them (beyond "I" only where it holds Unicode) and its collation.
// The statement is ASCII, so that every encoding takes it.
extern const char* const kPostgresCaseFoldingQuery;

// The SQL state of the refusal: the server's database is not taken.
inline constexpr const char* kCaseFoldingRefusedState = "08004";

// What to tell of a database that lowers letters otherwise (its name, its
// collation, what it makes of the letters and how to make one that serves),
// from the query's rows; nullopt for a database that lowers them as the
// system compares them.
std::optional<std::string> PostgresCaseFoldingRefusal(const QueryResult& rows);

}  // namespace orlan::data
