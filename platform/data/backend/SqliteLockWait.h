#pragma once

// SOCI declares the SQLite interface inside this namespace.
namespace sqlite_api {
struct sqlite3;
}  // namespace sqlite_api

namespace orlan::data {

// How a SQLite handle waits for another connection's lock on its database:
// in short sleeps, up to half a minute in all as SQLite's own busy time-out
// would, and no longer once the program is asked to stop, so that the
// statement fails then as one the stop cancelled; a way out and a clean-up
// of the logon's own rows still wait, as briefly as they would on a server.
class SqliteLockWait {
public:
    // The handle's busy handler from now until this goes.
    explicit SqliteLockWait(sqlite_api::sqlite3* handle);
    ~SqliteLockWait();
    SqliteLockWait(const SqliteLockWait&) = delete;
    SqliteLockWait& operator=(const SqliteLockWait&) = delete;

    // Whether the last wait was ended by the stop.
    bool EndedByTheStop() const { return endedByTheStop_; }

private:
    // SQLite's call before each try again: 0 to give up.
    static int WaitBeforeTry(void* wait, int triesBefore);

    sqlite_api::sqlite3* handle_;
    bool endedByTheStop_ = false;
};

}  // namespace orlan::data
