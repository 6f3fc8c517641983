#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "../SelectItems.h"
#include "Backend.h"
#include "SqliteLockWait.h"
#include "orlan/interruption/Cancellation.h"

// SOCI declares the SQLite interface inside this namespace.
namespace sqlite_api {
struct sqlite3;
struct sqlite3_stmt;
}  // namespace sqlite_api

namespace soci {
class session;
}

namespace orlan::data {

// What a "sqlite:" connection text names.
struct SqliteTarget {
    enum Kind { File, PrivateMemory, NamedMemory } kind = File;
    std::string name;  // the file's path, or the in-memory database's name
};

// Reads the part after "sqlite:": ":memory:", "file:NAME?mode=memory..." or a path.
SqliteTarget ParseSqliteTarget(const std::string& target);

// One SQLite handle of one thread to one database, shared by that thread's
// connections to it: SQLite has a single writer, and a second connection of
// the thread waiting for the first's write lock would wait for ever. Other
// threads and processes have handles of their own and take turns through
// SQLite's locks.
//
// Transaction levels stack on the handle, each owned by the connection that
// began it; a connection ends only its own level, and only when no other
// connection's level stands above it.
class SqliteDatabase {
public:
    // This thread's handle to the target, opened on first use. A missing
    // file is an error; a file the process may not write is opened read-only.
    static std::shared_ptr<SqliteDatabase> Attach(const SqliteTarget& target);
    ~SqliteDatabase();
    bool OpenedByThisProcess() const;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // timeoutSeconds: the calling connection's statement time limit, 0 for none.
    QueryResult Run(const std::string& sql, const std::vector<Variant>& parameters, long timeoutSeconds = 0);
    // Runs an insert and answers the row id it gave the new row.
    long long Insert(const std::string& sql, const std::vector<Variant>& parameters, long timeoutSeconds = 0);

    void Begin(const void* owner);
    void Commit(const void* owner);
    void Rollback(const void* owner);
    // A closing connection's levels: rolled back now when they are on top,
    // else as soon as the levels above them end.
    void Abandon(const void* owner);
    // The levels the owner holds now.
    long LevelsOf(const void* owner) const;

    std::shared_ptr<const TableInfo> Describe(const std::string& table);
    void ForgetDescriptions();

    // Replaces everything the target holds by a page-by-page copy of this
    // database. The target is one that nothing has prepared statements on yet.
    void CopyInto(SqliteDatabase& target);

private:
    struct Level {
        const void* owner;
        bool abandoned = false;
    };

    // A prepared statement with the columns it hands back, worked out on its first run.
    struct Prepared {
        sqlite_api::sqlite3_stmt* statement = nullptr;
        std::string text;  // the one statement it was prepared from
        std::optional<std::vector<ResultColumn>> columns;
        // The text it is kept under is one the caller sends as it is: it has
        // no literal to take out, only the caller's "?"s.
        bool takenAsSent = false;
    };

    // A file is named as file, a database in memory by its open name alone.
    SqliteDatabase(const std::string& openName, bool readOnly, bool journalInWal, const std::string& file = {});
    // The first statement of sql, from the cache when it is the whole text;
    // tail receives what follows it.
    Prepared* CachedStatement(const std::string& sql, Prepared& uncached, std::string_view& tail);
    QueryResult Step(Prepared& prepared);
    QueryResult RunUncached(const std::string& sql);
    QueryResult RunScript(const std::string& sql, const std::vector<Variant>& parameters);
    const std::vector<ResultColumn>& ColumnsOf(Prepared& prepared);
    // An expression column that hands back a column's value unchanged takes
    // that column's type when it is a date; SQLite knows no expression's type.
    DataTypeEnum ExpressionType(const sql::ValueSource& source);
    [[noreturn]] void Fail(int code);
    // A statement the stop interrupted, or whose wait for a lock it ended,
    // fails as the stop's cancel, whatever SQLite said.
    void RaiseIfStopped(int code) const;
    // Which file may not be written is what the user must be told.
    std::string NamingReadOnlyFile(int failure, std::string message) const;
    // The progress handler of a statement: 1 ends it.
    static int PastDeadlineOrStopped(void* database);
    // The planner's statistics gathered as SQLite advises a closing connection to.
    void KeepStatisticsAsItCloses() noexcept;
    // Library settings that must precede the first connection of the process.
    static void ConfigureLibraryOnce();
    void ExecuteSimple(const std::string& sql);
    // Raises unless the top level is the owner's.
    void RequireTopLevel(const void* owner) const;
    void EndTopLevel(bool commit);
    void RollBackAbandonedLevels();

    std::unique_ptr<soci::session> session_;
    sqlite_api::sqlite3* handle_ = nullptr;
    // A stop interrupts the statement under way; let go of before the handle closes.
    std::optional<interruption::Cancellation> cancellation_;
    std::optional<SqliteLockWait> lockWait_;
    std::string file_;  // the file's path, empty for a database in memory
    bool openedReadOnly_ = false;  // the file may not be written
    int process_ = 0;  // a handle is never used by a child forked after it opened
    std::vector<Level> levels_;
    std::chrono::steady_clock::time_point deadline_;
    bool timedOut_ = false;
    std::unordered_map<std::string, Prepared> statements_;
    std::map<std::string, std::shared_ptr<const TableInfo>, std::less<>> tables_;
};

}  // namespace orlan::data
