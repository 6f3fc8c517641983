#pragma once

#include <memory>
#include <string>
#include <thread>

#include "Backend.h"

namespace orlan::data {

class SqliteDatabase;

// SQLite through this thread's handle to the database (see SqliteDatabase).
// A connection is used by the thread that opened it.
class SqliteBackend final : public Backend {
public:
    // target: a file path, ":memory:" (private to this connection) or
    // "file:NAME?mode=memory..." (named, shared in the process).
    explicit SqliteBackend(const std::string& target);
    ~SqliteBackend() override;

    BackendKind Kind() const override { return BackendKind::Sqlite; }
    SqlDialect Dialect() const override { return SqlDialect::Sqlite; }
    QueryResult Run(const std::string& sql, const std::vector<Variant>& parameters) override;
    Variant InsertReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                    const std::string& identityColumn) override;
    void Begin(long level, bool guardStatements) override;
    void Commit(long level) override;
    void Rollback(long level) override;
    long Levels() const override;
    std::shared_ptr<const TableInfo> DescribeTable(const std::string& table) override;
    void ForgetTableDescriptions() override;
    void SetCommandTimeout(long seconds) override { timeoutSeconds_ = seconds; }

private:
    // The handle belongs to the opening thread; raises on any other.
    SqliteDatabase& Database() const;

    std::shared_ptr<SqliteDatabase> database_;
    std::thread::id thread_;
    long timeoutSeconds_ = 0;
};

}  // namespace orlan::data
