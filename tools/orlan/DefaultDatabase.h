#pragma once

#include <filesystem>
#include <string>

namespace orlan::host {

// The folder `orlan demo` writes when given none, under the current folder,
// and the database file it makes there.
inline constexpr const char* kDemoFolder = "demo";
inline constexpr const char* kDemoDatabaseFile = "orlan-demo.db";

// The connection text of the database a command opens when no --db is
// given: the demo's database under the current folder, as an absolute path,
// so that the help and every message name the file it is.
std::string DefaultDatabase();

// Refuses (UsageError) the default database when its file is not there: the
// user gave no --db and has not run the demo in this folder.
void RequireDefaultDatabaseThere(const std::string& connectionText);

}  // namespace orlan::host
