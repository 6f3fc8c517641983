#pragma once

#include <optional>
#include <string>

#include "orlan/data/Connection.h"

namespace orlan::host {

// Opens the database a connection text names to create the schema on it;
// a SQLite file and its folder are created first.
data::ConnectionPtr OpenForSchema(const std::string& connectionText);

// Creates the schema on the database a connection text names (for SQLite,
// the file and its folder are created).
int InitialiseDatabase(const std::string& connectionText);

// Opens the sqlite3 shell on a SQLite database with the system's collations
// and functions loaded (the orlansqlite extension beside this program), to
// run the SQL given or to read statements as the shell does. Answers only
// when the shell cannot be started; other databases are refused (UsageError).
int OpenDatabaseShell(const std::string& connectionText, const std::optional<std::string>& sql);

}  // namespace orlan::host
