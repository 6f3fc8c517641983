// The loadable extension that gives the sqlite3 shell the collations and
// functions the database's columns and views are made with, so that a
// user can read and sort an Orlansuite SQLite file there:
//   sqlite3 demo/orlan-demo.db
//   sqlite> .load build/tools/orlan/orlansqlite
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "../backend/SqliteFunctions.h"

// The shell finds the entry point by the file's name.
extern "C" int sqlite3_orlansqlite_init(sqlite3* handle, char**, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    orlan::data::RegisterSqliteFunctions(handle);
    return SQLITE_OK;
}
