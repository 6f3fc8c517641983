#include "OdbcBackend.h"

#include <soci/odbc/soci-odbc.h>
#include <soci/soci.h>

#include "../SqlScanner.h"
#include "ConnectFailures.h"
#include "OdbcCalls.h"
#include "PostgresCaseFolding.h"
#include "SqlServerForms.h"
#include "orlan/interruption/CommitUnderWay.h"
#include "orlan/value/Text.h"

namespace orlan::data {
namespace {

// The server the driver reaches; nullopt for one this system does not speak to.
std::optional<SqlDialect> DialectOf(const std::string& dbmsName) {
    if (ContainsNoCase(dbmsName, "PostgreSQL")) return SqlDialect::PostgreSql;
    if (ContainsNoCase(dbmsName, "SQL Server")) return SqlDialect::SqlServer;
    if (ContainsNoCase(dbmsName, "SQLite")) return SqlDialect::Sqlite;
    return std::nullopt;
}

std::string DbmsName(SQLHDBC connection) {
    SQLWCHAR name[256] = {};
    SQLSMALLINT length = 0;
    odbc::Check(SQLGetInfoW(connection, SQL_DBMS_NAME, name, sizeof name, &length), SQL_HANDLE_DBC, connection,
                "name its server");
    return odbc::Utf8(name, std::min<std::size_t>(static_cast<std::size_t>(length) / sizeof(SQLWCHAR), 255));
}

}  // namespace

OdbcBackend::OdbcBackend(const std::string& odbcConnectionString) {
    try {
        session_ = std::make_unique<soci::session>(*soci::factory_odbc(), odbcConnectionString);
    } catch (const soci::soci_error& e) {
        std::string state = "08001";
        if (const auto* odbc = dynamic_cast<const soci::odbc_soci_error*>(&e))
            state = reinterpret_cast<const char*>(odbc->odbc_error_code());
        throw BackendError(OdbcConnectFailure(odbcConnectionString, e.get_error_message()), state, 0);
    }
    const std::string dbms = DbmsName(Handle());
    const std::optional<SqlDialect> dialect = DialectOf(dbms);
    if (!dialect)
        throw BackendError(OdbcConnectFailure(odbcConnectionString, "the driver reaches " + dbms +
                                                                        ", a server this system does not work with "
                                                                        "(SQL Server, PostgreSQL or SQLite)"),
                           "08001", 0);
    dialect_ = *dialect;
    if (dialect_ == SqlDialect::PostgreSql)
        if (const auto refusal = PostgresCaseFoldingRefusal(Run(kPostgresCaseFoldingQuery, {})))
            throw BackendError(*refusal, kCaseFoldingRefusedState, 0);
}

OdbcBackend::~OdbcBackend() = default;

SQLHDBC OdbcBackend::Handle() const { return static_cast<soci::odbc_session_backend*>(session_->get_backend())->hdbc_; }

void OdbcBackend::Fail(const BackendError& failure) {
    SQLUINTEGER dead = SQL_CD_FALSE;
    const bool lost = failure.SqlState().rfind("08", 0) == 0 ||
                      (SQL_SUCCEEDED(SQLGetConnectAttr(Handle(), SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) &&
                       dead == SQL_CD_TRUE);
    if (!lost) throw failure;
    level_ = 0;  // nothing of the session is left
    throw BackendError(LostSessionDescription("", failure.what()), kLostSessionState, failure.NativeError());
}

void OdbcBackend::Call(SQLRETURN result, SQLSMALLINT handleType, SQLHANDLE handle, const char* what) {
    if (!SQL_SUCCEEDED(result) && result != SQL_NO_DATA) Fail(odbc::Failure(handleType, handle, what));
}

void OdbcBackend::Call(SQLRETURN result, const odbc::StatementHandle& statement, const char* what) {
    if (!SQL_SUCCEEDED(result) && result != SQL_NO_DATA) Fail(statement.Failure(what));
}

void OdbcBackend::SetCommandTimeout(long seconds) { timeoutSeconds_ = seconds; }

bool OdbcBackend::SessionEndedWhileIdle() {
    SQLUINTEGER dead = SQL_CD_FALSE;
    return level_ == 0 && SQL_SUCCEEDED(SQLGetConnectAttr(Handle(), SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) &&
           dead == SQL_CD_TRUE;
}

void OdbcBackend::BoundByTimeout(const odbc::StatementHandle& statement) const {
    if (timeoutSeconds_ > 0)
        SQLSetStmtAttr(statement.Get(), SQL_ATTR_QUERY_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(timeoutSeconds_)), 0);
}

Variant OdbcBackend::InsertReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                             const std::string& identityColumn) {
    std::string sql = insertSql;
    if (dialect_ == SqlDialect::SqlServer) {
        sql = sqlserver::WithOutputInserted(insertSql, identityColumn);
        if (sql.empty()) throw BackendError("An insert that reads back its new identity needs VALUES or a SELECT.", "42000", 0);
    } else {
        sql += " RETURNING \"" + LCase(identityColumn) + "\"";
    }
    const QueryResult result = Run(sql, parameters);
    return result.rows.empty() ? Variant::Null() : result.rows.front().front();
}

std::vector<Variant> OdbcBackend::InsertRowsReturningIdentity(const std::string& insertSql,
                                                              const std::vector<Variant>& parameters,
                                                              const std::string& identityColumn) {
    if (dialect_ != SqlDialect::PostgreSql) return Backend::InsertRowsReturningIdentity(insertSql, parameters, identityColumn);
    const QueryResult inserted = Run(insertSql + " RETURNING \"" + LCase(identityColumn) + "\"", parameters);
    std::vector<Variant> identities;
    identities.reserve(inserted.rows.size());
    for (const auto& row : inserted.rows) identities.push_back(row.front());
    return identities;
}

std::string OdbcBackend::SavepointName(long level) const { return "orlan_level_" + std::to_string(level); }

void OdbcBackend::RunTransactionStatement(const std::string& sql) {
    odbc::StatementHandle statement(Handle());
    BoundByTimeout(statement);
    const std::basic_string<SQLWCHAR> text = odbc::Wide(sql);
    Call(SQLExecDirectW(statement.Get(), const_cast<SQLWCHAR*>(text.c_str()), static_cast<SQLINTEGER>(text.size())),
         statement, "run a transaction step");
}

void OdbcBackend::CommitEachStatementAgain() {
    Call(SQLSetConnectAttr(Handle(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0),
         SQL_HANDLE_DBC, Handle(), "commit each statement again");
}

// PostgreSQL's driver takes a COMMIT statement for the end of its
// transaction: run on a statement handle, the commit is cancelled by the
// stop as any statement is, and the server then rolls the transaction back,
// deferred work and all. The driver's own commit (SQL Server's), which
// nothing cancels, is waited for. A commit that fails leaves the level to
// be rolled back: the return to autocommit would commit what is left of it.
void OdbcBackend::CommitTransaction() {
    const interruption::CommitUnderWay underWay;
    if (dialect_ == SqlDialect::PostgreSql) RunTransactionStatement("COMMIT");
    else Call(SQLEndTran(SQL_HANDLE_DBC, Handle(), SQL_COMMIT), SQL_HANDLE_DBC, Handle(), "commit");
    CommitEachStatementAgain();
}

void OdbcBackend::RollBackTransaction() {
    const SQLRETURN ended = SQLEndTran(SQL_HANDLE_DBC, Handle(), SQL_ROLLBACK);
    // Whichever way the end went, the connection commits each statement again.
    const SQLRETURN restored =
        SQLSetConnectAttr(Handle(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    Call(ended, SQL_HANDLE_DBC, Handle(), "roll back");
    Call(restored, SQL_HANDLE_DBC, Handle(), "commit each statement again");
}

void OdbcBackend::Begin(long level, bool) {
    CountAnsweredStatement();
    if (level <= 1) {
        Call(SQLSetConnectAttr(Handle(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
             SQL_HANDLE_DBC, Handle(), "begin a transaction");
    } else {
        RunTransactionStatement(dialect_ == SqlDialect::SqlServer ? sqlserver::SavepointStatement(SavepointName(level))
                                                                  : "SAVEPOINT " + SavepointName(level));
    }
    level_ = level;
}

void OdbcBackend::Commit(long level) {
    CountAnsweredStatement();
    if (level <= 1) CommitTransaction();
    // SQL Server keeps a savepoint until the transaction ends.
    else if (dialect_ != SqlDialect::SqlServer) RunTransactionStatement("RELEASE SAVEPOINT " + SavepointName(level));
    level_ = level - 1;
}

void OdbcBackend::Rollback(long level) {
    CountAnsweredStatement();
    level_ = level - 1;  // given up even when the server could not be told
    if (level <= 1) RollBackTransaction();
    else if (dialect_ == SqlDialect::SqlServer) RunTransactionStatement(sqlserver::RollbackToSavepointStatement(SavepointName(level)));
    else RunTransactionStatement("ROLLBACK TO SAVEPOINT " + SavepointName(level));
}

}  // namespace orlan::data
