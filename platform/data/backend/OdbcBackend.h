#pragma once

#include <sql.h>

#include <map>
#include <memory>
#include <string>

#include "Backend.h"

namespace soci {
class session;
}

namespace orlan::data {

namespace odbc {
class StatementHandle;
}

// A server reached over ODBC: SQL Server in production (the OLE DB
// connection form), PostgreSQL's driver in tests. SOCI opens the session;
// statements go through the driver's wide calls, so that every text and
// type comes across whole. What differs between the servers follows the
// one the driver reaches (its DBMS name).
class OdbcBackend final : public Backend {
public:
    explicit OdbcBackend(const std::string& odbcConnectionString);
    ~OdbcBackend() override;

    BackendKind Kind() const override { return BackendKind::Odbc; }
    SqlDialect Dialect() const override { return dialect_; }
    QueryResult Run(const std::string& sql, const std::vector<Variant>& parameters) override;
    Variant InsertReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                    const std::string& identityColumn) override;
    // PostgreSQL answers the rows of a VALUES list in their order; SQL Server's OUTPUT promises no order.
    bool InsertsRowsReturningIdentity() const override { return dialect_ == SqlDialect::PostgreSql; }
    std::vector<Variant> InsertRowsReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                                     const std::string& identityColumn) override;
    // The driver undoes a failing statement alone at every level (SQL
    // Server of itself, PostgreSQL's driver by a savepoint of its own).
    void Begin(long level, bool guardStatements) override;
    void Commit(long level) override;
    void Rollback(long level) override;
    long Levels() const override { return level_; }
    std::shared_ptr<const TableInfo> DescribeTable(const std::string& table) override;
    void ForgetTableDescriptions() override { tables_.clear(); }
    void SetCommandTimeout(long seconds) override;
    // As far as the driver knows it: most find out only at the next statement.
    bool SessionEndedWhileIdle() override;

private:
    SQLHDBC Handle() const;
    // A failure of a call; a session the driver has lost is told as lost,
    // and ends this connection's transaction.
    [[noreturn]] void Fail(const BackendError& failure);
    void Call(SQLRETURN result, SQLSMALLINT handleType, SQLHANDLE handle, const char* what);
    void Call(SQLRETURN result, const odbc::StatementHandle& statement, const char* what);
    void RunTransactionStatement(const std::string& sql);
    // The statement's wait bounded by the command time-out (0: none).
    void BoundByTimeout(const odbc::StatementHandle& statement) const;
    void CommitTransaction();
    void RollBackTransaction();
    void CommitEachStatementAgain();
    std::string SavepointName(long level) const;

    // A statement's result. baseColumns: result columns of a table's
    // column take its type and spelling from the table's description (not
    // for the catalogue's own queries, which describe tables).
    QueryResult RunStatement(const std::string& sql, const std::vector<Variant>& parameters, bool baseColumns);
    QueryResult ReadResult(const odbc::StatementHandle& statement, const std::string& sql, bool baseColumns);
    std::vector<ResultColumn> DescribeColumns(const odbc::StatementHandle& statement, SQLSMALLINT count,
                                              const std::string& sql, bool baseColumns);
    // A column of a base table the driver names for a result column, or nullptr.
    const TableColumn* BaseColumn(const std::string& table, const std::string& column);
    std::shared_ptr<const TableInfo> DescribeSqlServerTable(const std::string& table);

    std::unique_ptr<soci::session> session_;
    SqlDialect dialect_ = SqlDialect::SqlServer;
    std::map<std::string, std::shared_ptr<const TableInfo>> tables_;
    long timeoutSeconds_ = 0;
    long level_ = 0;
};

}  // namespace orlan::data
