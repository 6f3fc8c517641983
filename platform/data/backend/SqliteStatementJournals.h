// A statement's undo copy (SQLite's statement journal: the pages a statement
// changes inside a transaction, kept so that it alone can be undone) held in
// memory up to a bound, in a temporary file beyond it.
#pragma once

#include <cstddef>

namespace orlan::data {

// Installs, once a process, the default file layer of SQLite that does so;
// every other file goes to the layer that was the default before. Returns
// SQLite's result of the installation (SQLITE_OK once installed); the bound
// of the first call holds.
int KeepStatementJournalsInMemory(std::size_t boundBytes);

}  // namespace orlan::data
