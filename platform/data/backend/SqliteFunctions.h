#pragma once

// Built twice: into the data layer, on the SQLite interface that SOCI
// declares in namespace sqlite_api, and into the loadable extension for the
// sqlite3 shell (ORLAN_SQLITE_EXTENSION), on the interface SQLite hands an
// extension; the collations and functions are the same code in both.
#ifdef ORLAN_SQLITE_EXTENSION
struct sqlite3;
namespace orlan::data {
using SqliteHandle = ::sqlite3;
}
#else
namespace sqlite_api {
struct sqlite3;
}
namespace orlan::data {
using SqliteHandle = sqlite_api::sqlite3;
}
#endif

namespace orlan::data {

// The collations and functions of ours that every SQLite handle needs, so
// that statements behave as on the servers:
// - NOCASE, which text columns use: in place of SQLite's own, which folds
//   ASCII letters only, text without regard to case by Unicode case folding
//   (a tool without it still reads the file, with ASCII case rules);
// - ORLANDATE: a day-only date text equals its midnight;
// - LIKE: without regard to case, by the same folding as NOCASE;
// - CONCAT(a, b, ...): texts joined, a Null counting as empty.
void RegisterSqliteFunctions(SqliteHandle* handle);

}  // namespace orlan::data
