#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace orlan::data {

// A "sqlite:PATH" connection opens only a file that exists. This creates an
// empty database file, and its folder, unless the file is already there;
// answers whether it created it. Raises a RuntimeError when it cannot.
bool CreateSqliteFile(const std::filesystem::path& file);

// The file a "sqlite:" connection text names; nothing for a database in
// memory (reached by this process alone) or a text of another kind.
std::optional<std::filesystem::path> SqliteFileOf(const std::string& connectionText);

// Replaces what one SQLite database holds by a copy of another, both named by
// "sqlite:" connection texts: many databases start from one prepared schema
// in a few milliseconds each, where building it takes most of a second. The
// target must be open on this thread already (an in-memory database lives
// only while a connection holds it) and unused so far.
void CopySqliteDatabase(const std::string& fromConnectionText, const std::string& toConnectionText);

}  // namespace orlan::data
