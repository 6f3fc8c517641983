#pragma once

#include <memory>
#include <string>

#include "Backend.h"

namespace orlan::data {

class SqliteDatabase;

// SQLite. Every connection of the process to one database file (or one named
// in-memory database) shares one handle: SQLite has a single writer, so a
// statement on a second connection while the first holds a transaction joins
// that transaction instead of waiting for it.
class SqliteBackend final : public Backend {
public:
    // target: a file path, ":memory:" (private to this connection) or
    // "file:NAME?mode=memory..." (named, shared in the process).
    explicit SqliteBackend(const std::string& target);
    ~SqliteBackend() override;

    BackendKind Kind() const override { return BackendKind::Sqlite; }
    QueryResult Run(const std::string& sql, const std::vector<Variant>& parameters) override;
    Variant InsertReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                    const std::string& identityColumn) override;
    void Begin(long level) override;
    void Commit(long level) override;
    void Rollback(long level) override;
    std::shared_ptr<const TableInfo> DescribeTable(const std::string& table) override;
    void ForgetTableDescriptions() override;
    void SetCommandTimeout(long seconds) override { timeoutSeconds_ = seconds; }

private:
    std::shared_ptr<SqliteDatabase> database_;
    long timeoutSeconds_ = 0;
};

}  // namespace orlan::data
