#pragma once

namespace sqlite_api {
struct sqlite3;
}

namespace orlan::data {

// The collations and functions of ours that every SQLite handle needs, so
// that statements behave as on the servers:
// - NOCASE, which text columns use: in place of SQLite's own, which folds
//   ASCII letters only, text without regard to case by Unicode case folding
//   (a tool without it still reads the file, with ASCII case rules);
// - ORLANDATE: a day-only date text equals its midnight;
// - LIKE: without regard to case, by the same folding as NOCASE;
// - CONCAT(a, b, ...): texts joined, a Null counting as empty.
void RegisterSqliteFunctions(sqlite_api::sqlite3* handle);

}  // namespace orlan::data
