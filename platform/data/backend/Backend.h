#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "orlan/data/DataTypes.h"
#include "orlan/data/QueryResult.h"
#include "orlan/data/Statement.h"
#include "orlan/data/StatementCounts.h"
#include "orlan/data/TableInfo.h"
#include "orlan/value/Variant.h"

namespace orlan::data {

// The SQL state of a failure that lost the session (the server went away).
inline constexpr const char* kLostSessionState = "08S01";

// A failure reported by a database engine, before it becomes the classic error.
class BackendError : public std::runtime_error {
public:
    BackendError(std::string message, std::string sqlState, long nativeError)
        : std::runtime_error(message), sqlState_(std::move(sqlState)), nativeError_(nativeError) {}
    const std::string& SqlState() const { return sqlState_; }
    long NativeError() const { return nativeError_; }
    bool IsIntegrityViolation() const { return sqlState_.rfind("23", 0) == 0; }
    bool IsLostSession() const { return sqlState_ == kLostSessionState; }
    // The change sent on earlier without waiting (Send) whose refusal a later
    // call read; none when the failure is the call's own.
    const std::shared_ptr<const Statement>& RefusedChange() const { return refusedChange_; }
    void SetRefusedChange(std::shared_ptr<const Statement> change) { refusedChange_ = std::move(change); }

private:
    std::string sqlState_;
    long nativeError_;
    std::shared_ptr<const Statement> refusedChange_;
};

// A connection asked to end a transaction level while another connection's
// level stands above it; nothing was changed.
class TransactionOrderError : public BackendError {
public:
    explicit TransactionOrderError(std::string message) : BackendError(std::move(message), "25000", 0) {}
};

// One engine behind a Connection. Statements mark parameters with "?".
class Backend {
public:
    virtual ~Backend() = default;
    virtual BackendKind Kind() const = 0;
    virtual SqlDialect Dialect() const = 0;

    virtual QueryResult Run(const std::string& sql, const std::vector<Variant>& parameters) = 0;
    // A change whose count of rows nobody reads. Inside a transaction whose
    // failures undo it whole, a back end may send it on without waiting for
    // its answer: its failure is then raised by a later call, by the commit
    // at the latest.
    virtual void Send(const std::string& sql, const std::vector<Variant>& parameters) { Run(sql, parameters); }
    // Statements run in turn as Run runs each, their results appended to
    // `results` in order; a back end that can sends them together
    // (PostgreSQL: one round trip). The first that fails raises, after those
    // before it took effect (their results appended); none after it runs.
    virtual void RunEach(const std::vector<Statement>& statements, std::vector<QueryResult>& results);
    // Statements sent as RunEach would run them, their answers read later
    // by ReceiveEach, so that the caller works on while the server runs
    // them; any other call reads them first and keeps them. The statements
    // must stay as they are until then. A back end that cannot send them so
    // runs them at once and keeps what they answered.
    virtual void SendEach(const std::vector<Statement>& statements);
    // The answers of what SendEach sent, as RunEach gives them: the first
    // failure is raised after the results of those before it are appended.
    virtual void ReceiveEach(std::vector<QueryResult>& results);
    // An insert that answers the new value of the identity column.
    virtual Variant InsertReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                            const std::string& identityColumn) = 0;
    // Whether an insert of several rows (VALUES (...), (...)) can answer the
    // new identity of each row; when not, callers insert row by row.
    virtual bool InsertsRowsReturningIdentity() const { return false; }
    // The new identities of the rows of such an insert, in the order of the rows.
    virtual std::vector<Variant> InsertRowsReturningIdentity(const std::string& insertSql,
                                                             const std::vector<Variant>& parameters,
                                                             const std::string& identityColumn);

    // Transaction levels count from 1; level 1 is the real transaction.
    // guardStatements (level 1): a failing statement undoes only itself;
    // without, its failure leaves the transaction to be rolled back whole.
    virtual void Begin(long level, bool guardStatements) = 0;
    virtual void Commit(long level) = 0;
    virtual void Rollback(long level) = 0;
    // The transaction levels this connection holds now (a failing commit or
    // a lost session can end them all).
    virtual long Levels() const = 0;

    // The columns, keys and types of a table, or nullptr when there is none.
    virtual std::shared_ptr<const TableInfo> DescribeTable(const std::string& table) = 0;
    virtual void ForgetTableDescriptions() = 0;

    virtual void SetCommandTimeout(long seconds) = 0;

    // Whether the server ended the session while it stood idle (no
    // transaction, nothing unanswered), as far as can be told without a
    // word with the server.
    virtual bool SessionEndedWhileIdle() { return false; }

    // What this back end sent and waited for since it was opened.
    virtual StatementCounts Counts() const { return counts_; }

protected:
    // Each adds to the process's counts too.
    void CountStatement();
    void CountRoundTrip();
    // A statement sent and waited for on its own.
    void CountAnsweredStatement() {
        CountStatement();
        CountRoundTrip();
    }

    // The answers of statements sent, read before their sender asked and
    // kept for it: their results, and the failure that ended them.
    struct SentAnswers {
        std::vector<QueryResult> results;
        std::exception_ptr failure;
    };
    std::optional<SentAnswers> sentAnswers_;
    // Answers of statements sent and not yet read would be taken for the next ones'.
    [[noreturn]] static void RaiseUnreadAnswers();

private:
    StatementCounts counts_;
};

// Opens the back end a connection text names; raises BackendError when it
// cannot be opened and std::invalid_argument when the text names none.
std::unique_ptr<Backend> ConnectBackend(const std::string& connectionString, long connectionTimeoutSeconds);

}  // namespace orlan::data
