#pragma once

#include <map>
#include <memory>
#include <string>

#include "Backend.h"

namespace soci {
class session;
class statement;
}

namespace orlan::data {

// A server reached over ODBC through SOCI: SQL Server in production (the OLE
// DB connection form), any ODBC driver in tests.
class OdbcBackend final : public Backend {
public:
    explicit OdbcBackend(const std::string& odbcConnectionString);
    ~OdbcBackend() override;

    BackendKind Kind() const override { return BackendKind::Odbc; }
    QueryResult Run(const std::string& sql, const std::vector<Variant>& parameters) override;
    Variant InsertReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                    const std::string& identityColumn) override;
    void Begin(long level, bool guardStatements) override;
    void Commit(long level) override;
    void Rollback(long level) override;
    long Levels() const override { return level_; }
    std::shared_ptr<const TableInfo> DescribeTable(const std::string& table) override;
    void ForgetTableDescriptions() override { tables_.clear(); }
    void SetCommandTimeout(long seconds) override { timeoutSeconds_ = seconds; }

private:
    bool IsSqlServer() const;
    // Allocates, limits by the command time-out, prepares and binds.
    void Prepare(soci::statement& statement, const std::string& text) const;
    std::string SavepointStatement(long level) const;

    std::unique_ptr<soci::session> session_;
    std::map<std::string, std::shared_ptr<const TableInfo>> tables_;
    long timeoutSeconds_ = 0;
    long level_ = 0;
};

}  // namespace orlan::data
