#pragma once

#include <string>

namespace orlan::host {

// Creates the schema on the database a connection text names (for SQLite,
// the file and its folder are created).
int InitialiseDatabase(const std::string& connectionText);

}  // namespace orlan::host
