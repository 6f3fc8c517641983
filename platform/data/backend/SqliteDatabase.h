#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "Backend.h"

// SOCI declares the SQLite interface inside this namespace.
namespace sqlite_api {
struct sqlite3;
struct sqlite3_stmt;
}  // namespace sqlite_api

namespace soci {
class session;
}

namespace orlan::data {

// One SQLite handle, shared by every connection of the process to the same
// database, with its prepared statements and table descriptions.
class SqliteDatabase {
public:
    static std::shared_ptr<SqliteDatabase> Attach(const std::string& target);
    ~SqliteDatabase();

    // timeoutSeconds: the calling connection's statement time limit, 0 for none.
    QueryResult Run(const std::string& sql, const std::vector<Variant>& parameters, long timeoutSeconds = 0);
    // Runs an insert and answers the row id it gave the new row.
    long long Insert(const std::string& sql, const std::vector<Variant>& parameters, long timeoutSeconds = 0);
    // Transactions of every sharing connection stack on one handle: the first
    // level is the real transaction, deeper levels are savepoints.
    void Begin();
    void Commit();
    void Rollback();
    long Depth() const { return depth_; }
    std::shared_ptr<const TableInfo> Describe(const std::string& table);
    void ForgetDescriptions();

private:
    explicit SqliteDatabase(const std::string& target);
    sqlite_api::sqlite3_stmt* CachedStatement(const std::string& sql, bool& cached, std::string_view& tail);
    QueryResult Step(sqlite_api::sqlite3_stmt* statement);
    [[noreturn]] void Fail(int code);
    static int PastDeadline(void* database);
    void ExecuteSimple(const std::string& sql);

    std::recursive_mutex mutex_;
    std::unique_ptr<soci::session> session_;
    sqlite_api::sqlite3* handle_ = nullptr;
    long depth_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    bool timedOut_ = false;
    std::unordered_map<std::string, sqlite_api::sqlite3_stmt*> statements_;
    std::map<std::string, std::shared_ptr<const TableInfo>, std::less<>> tables_;
};

}  // namespace orlan::data
