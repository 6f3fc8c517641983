#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "orlan/data/DataTypes.h"
#include "orlan/data/Errors.h"
#include "orlan/data/QueryResult.h"
#include "orlan/data/Statement.h"
#include "orlan/data/StatementCounts.h"
#include "orlan/data/StatementWatcher.h"
#include "orlan/data/TableInfo.h"
#include "orlan/value/Variant.h"

namespace orlan::data {

class Backend;
class WatchedBackend;

// A database connection. It is shared by reference, as the business rules
// hand one open connection from class to class: hold it as a ConnectionPtr.
//
// Accepted connection texts: "sqlite:PATH" (also "sqlite::memory:" and
// "sqlite:file:NAME?mode=memory&cache=shared"), "postgresql://..." (a libpq
// URI), and the SQL Server OLE DB form "Provider=SQLOLEDB;...;Initial
// Catalog=DB;Data Source=SERVER[,PORT];User ID=...;Password=...", opened over
// ODBC with the installation's SQL Server driver.
// What a failing statement inside a transaction undoes: itself alone, as on
// the server the rules were written for; or, for a transaction whose caller
// rolls it back whole on any failure, nothing yet (cheaper on PostgreSQL,
// which then keeps no savepoint per statement). Set by the outermost level.
enum class StatementFailures { UndoneAlone, UndoneWithTheTransaction };

class Connection : public std::enable_shared_from_this<Connection> {
public:
    static std::shared_ptr<Connection> Create();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens; a failure fills Errors() and raises a RuntimeError. User and
    // password, when given, replace those of the connection text.
    void Open(std::string_view connectionString, std::string_view userId = {}, std::string_view password = {});
    // Closes; an open transaction is rolled back, and its end is told to the
    // listeners while the session still stands (as the last owner lets the
    // connection go, too), unless the rollback failed.
    void Close();
    // Whether the server ended the session of this open connection while it
    // stood idle (told without waiting; over ODBC, as far as the driver
    // knows): it is then closed, to be opened again. A caller about to start
    // work on a connection it kept asks this first.
    bool SessionEndedWhileIdle();
    ObjectStateEnum State() const;
    bool IsOpen() const { return State() == adStateOpen; }
    const std::string& ConnectionString() const { return connectionString_; }

    // Seconds a statement may run; 0 means no limit. Applied where the back end allows.
    long CommandTimeout() const { return commandTimeout_; }
    // A negative time-out raises; one longer than the longest every back end
    // keeps is kept as that longest.
    void SetCommandTimeout(long seconds);
    // PostgreSQL keeps a statement's time-out in milliseconds, in 32 bits:
    // about 24.8 days.
    static constexpr long kLongestCommandTimeoutSeconds = 2147483;
    long ConnectionTimeout() const { return connectionTimeout_; }
    void SetConnectionTimeout(long seconds) { connectionTimeout_ = seconds; }

    // Runs one statement, or a stored procedure given as an EXEC text;
    // answers the number of rows it changed.
    long Execute(std::string_view sql);
    // Runs a statement whose parameters are marked with "?", in order.
    long Execute(std::string_view sql, const std::vector<Variant>& parameters);
    // Runs the statements in turn, as Execute runs each, sent together where
    // the back end allows (PostgreSQL: one round trip for many); answers each
    // one's number of rows changed. The first that fails raises, after those
    // before it took effect; none after it runs. No procedure calls.
    std::vector<long> ExecuteEach(const std::vector<Statement>& statements);
    // The same, appending to `changed` the rows changed by each statement that
    // took effect, also when one fails: the one that failed is then the one
    // at the place `changed` ends at, and the caller may go on after it.
    void ExecuteEach(const std::vector<Statement>& statements, std::vector<long>& changed);
    // The same, answering each statement's result with its rows.
    std::vector<QueryResult> QueryEach(const std::vector<Statement>& statements);
    // The same, appending to `results` the result of each statement that
    // took effect, also when one fails: the one that failed is then the one
    // at the place `results` ends at.
    void QueryEach(const std::vector<Statement>& statements, std::vector<QueryResult>& results);
    // Sends changes as ExecuteEach runs them, without waiting for their
    // answers: the caller works on while the server runs them, and reads the
    // answers with ReceiveEach; any other call on the connection reads them
    // first and keeps them for it. The statements must stay as they are
    // until ReceiveEach. Where they cannot be sent so (SQLite, a statement
    // that reads, no transaction), they run at once and ReceiveEach hands on
    // what they answered.
    void SendEach(const std::vector<Statement>& statements);
    // The answers of what SendEach sent, as ExecuteEach gives them.
    void ReceiveEach(std::vector<long>& changed);
    // Runs a change whose count of rows the caller does not need. In a
    // transaction begun with UndoneWithTheTransaction it may be sent on
    // without waiting (PostgreSQL), so its failure can be raised by a later
    // call of the connection, by CommitTrans at the latest.
    void Send(std::string_view sql, const std::vector<Variant>& parameters);

    // Transactions nest: an inner level is a savepoint of the outer one.
    // BeginTrans answers the new level. A commit that fails has undone its
    // level when it raises, on every back end. A transaction belongs to the
    // connection that began it: on SQLite, connections of one thread to one
    // database share its handle, so a statement of a second connection joins
    // the first's open transaction, but ending a level while another
    // connection's level stands above it raises an error and changes nothing.
    long BeginTrans(StatementFailures failures = StatementFailures::UndoneAlone);
    void CommitTrans();
    void RollbackTrans();
    // For a failure path: rolls back level `level` and every level above it
    // that is still open. A level that the failure already ended (a commit
    // that failed, a lost session) is not rolled back again, so that the
    // caller's own level below it is never touched.
    void RollbackTransFrom(long level);
    long TransactionLevel() const { return transactionLevel_; }

    // Called whenever this connection's outermost transaction ends; also as
    // the connection goes away, when a listener has it by reference alone.
    using TransactionEndListener = std::function<void(bool committed)>;
    int AddTransactionEndListener(TransactionEndListener listener);
    void RemoveTransactionEndListener(int id);

    // Every statement of this connection passes the watcher first, from now
    // on and after a later Open; nullptr removes it.
    void SetStatementWatcher(std::shared_ptr<StatementWatcher> watcher);

    // The columns, keys and types of a table, kept for the connection's life;
    // nullptr when there is no such table.
    std::shared_ptr<const TableInfo> DescribeTable(const std::string& table);
    // Forget what is known of the tables' columns and keys, after the schema
    // changed in a way the layer did not see (a procedure body, another program).
    void ForgetTableDescriptions();

    // The answer a look-up of the key gave earlier in the run that keeps
    // answers (AnswersKeptForRun); nullptr when none is kept.
    const QueryResult* KeptAnswer(const std::string& key);
    // Keeps a look-up's answer while a run keeps answers; else does nothing.
    void KeepAnswer(std::string_view sql, const std::vector<Variant>& values, const QueryResult& answer);
    // The key of a look-up by its text and values.
    static std::string AnswerKey(std::string_view sql, const std::vector<Variant>& values);

    // Rows a run added to a table. Once those added since the planner's
    // statistics were last refreshed here are as many as the table then held
    // (a thousand at least), the statistics of the columns (a list, such as
    // "a, b") the run's next statements filter on are refreshed (PostgreSQL's
    // ANALYZE, outside any transaction, else with the next call outside one),
    // so that those statements are planned for the table as it now stands.
    void RowsAdded(const std::string& table, const std::string& columns, long rows);
    // The statements this connection sent and its round trips, over every
    // time it was open.
    StatementCounts Counts() const;

    ErrorCollection& Errors() { return errors_; }
    const ErrorCollection& Errors() const { return errors_; }

    // The engine the connection reaches, and the SQL its server speaks
    // (over ODBC: PostgreSQL's or SQL Server's, by the driver's DBMS name).
    BackendKind Kind() const;
    SqlDialect Dialect() const;
    // The provider name the connection reports ("SQLOLEDB.1" for every back end).
    std::string Provider() const { return "SQLOLEDB.1"; }

    // For the layer's own classes: the open back end, or raises "closed".
    Backend& OpenBackend();
    // Fills Errors() from the exception in flight and raises the classic error;
    // a lost session (SQL state 08S01) leaves the connection closed.
    [[noreturn]] void RaiseCurrentError();

private:
    friend class AnswersKeptForRun;
    Connection();
    void EndTransactionLevel(bool commit);
    // The statements' answers, appended to `results`: those that took effect, also when one fails.
    void RunEach(const std::vector<Statement>& statements, std::vector<QueryResult>& results);
    void UndoLevelWhoseCommitFailed(Backend& backend, long level);
    // Takes the back end's count of this connection's levels, which a failing
    // commit or a lost session may have ended; tells the listeners when the
    // outermost one ended.
    void SyncTransactionLevel(bool committed);
    void EndOutermostTransaction(bool committed);
    void DropLostSession();

    void WatchBackend();
    void DropBackend();

    std::unique_ptr<Backend> backend_;
    StatementCounts closedCounts_;  // of the back ends closed before this one
    std::shared_ptr<StatementWatcher> watcher_;
    WatchedBackend* watched_ = nullptr;  // backend_ when it is wrapped for the watcher
    std::string connectionString_;
    long commandTimeout_ = 30;
    long connectionTimeout_ = 15;
    long transactionLevel_ = 0;
    ErrorCollection errors_;
    std::vector<std::pair<int, TransactionEndListener>> listeners_;
    int runsKeepingAnswers_ = 0;
    struct TableGrowth {
        long atRefresh = 0;  // rows added here up to the last refresh
        long since = 0;
    };
    std::unordered_map<std::string, TableGrowth> tableGrowth_;  // by table, in lower case
    // A look-up's answer, its question, and whether the run asked it (not
    // only had it asked ahead).
    struct KeptLookUp {
        QueryResult answer;
        Statement question;
        bool asked = false;
    };
    std::unordered_map<std::string, KeptLookUp> keptAnswers_;
    std::vector<Statement> askedLookUps_;  // in the order first asked
    int nextListenerId_ = 1;
};

using ConnectionPtr = std::shared_ptr<Connection>;

}  // namespace orlan::data
