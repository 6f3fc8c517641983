#pragma once

// What binds a claim to its holder's database session. The holder takes a
// lock named by the claim's token before it writes the row and gives it up
// when it deletes the row, whether or not the delete goes; the database, or
// the system, drops the lock by itself when the session or the process ends.
// So a row whose lock nobody holds is a claim left behind, by a holder that
// died or failed to delete it, and the next logon takes it over: a claim can
// never outlive its holder's session, nor block the next logon for the rest
// of a process's life after a release that failed.
//
// On PostgreSQL (by its URL or behind its ODBC driver) the lock is a
// session-level advisory lock; on SQL Server, an application lock owned by
// the session (sp_getapplock). On a SQLite file it is a record lock on a file
// beside the database ("<file>-claims"), which belongs to the process and goes
// with it. Where there is none (a database in memory, reached by this process
// alone; SQLite behind an ODBC driver), the holder's process or session
// tells, as the claim's row records them.

#include <memory>
#include <string>

#include "orlan/data/Connection.h"

namespace OrlanShared::claims {

class HolderLock {
public:
    virtual ~HolderLock() = default;
    // The lock of the connection's database, or nullptr where there is none.
    static std::unique_ptr<HolderLock> For(const orlan::data::ConnectionPtr& connection);

    // Raises when the lock cannot be taken (a new token's lock is free).
    virtual void Take(const std::string& token) = 0;
    virtual void Drop(const std::string& token) = 0;
    // Whether another session or process holds the token's lock.
    virtual bool HeldElsewhere(const std::string& token) = 0;
};

}  // namespace OrlanShared::claims
