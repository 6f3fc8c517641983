#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "orlan/data/Connection.h"

namespace orlan::host {

// The folder `orlan demo` writes when given none, under the current folder,
// and the database file it makes there.
inline constexpr const char* kDemoFolder = "demo";
inline constexpr const char* kDemoDatabaseFile = "orlan-demo.db";

// The connection text of the database a command opens when no --db is
// given: the demo's database under the current folder, as an absolute path,
// so that the help and every message name the file it is.
std::string DefaultDatabase();

// The file a "sqlite:" connection text names, read as the data layer reads
// it (a text that does not read raises its error); nothing for another back
// end, a database in memory or a "file:" URI.
std::optional<std::filesystem::path> SqliteFileNamed(const std::string& connectionText);
// A path as the messages name it: from the root, or as given when the
// current folder is gone.
std::filesystem::path WholePath(const std::filesystem::path& path);

// Refuses (UsageError) a SQLite database whose file is not there, saying
// what makes one: the default database (the user gave no --db and has not
// run the demo in this folder) or the one --db names.
void RequireDatabaseThere(const std::string& connectionText);

// The database a command reads opened: it must be there (as above), and a
// SQLite file that holds nothing (an empty file, which opening would make a
// database of), one that is no SQLite database, or a database without the
// schema is refused with a std::runtime_error naming it, the file or
// database left as it was.
data::ConnectionPtr OpenExistingDatabase(const std::string& connectionText);
// The same check alone, for a program that opens the file itself.
void RequireSqliteDatabaseFile(const std::string& connectionText);

// For a command that writes work rows (a report, a pivot, a printed
// document) and failed: why a SQLite file this user may not write stops it,
// or nothing for any other database.
std::optional<std::string> ReadOnlyDatabaseNote(const std::string& connectionText);

}  // namespace orlan::host
