#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "../StatementShape.h"
#include "Backend.h"
#include "orlan/interruption/Cancellation.h"

struct pg_cancel;
struct pg_conn;
struct pg_result;

namespace soci {
class session;
}

namespace orlan::data {

namespace postgres {
class Pipeline;
class ServerWaits;
}

// PostgreSQL through the session's libpq connection. Inside a transaction
// every statement runs under a savepoint, so that a failing statement undoes
// only itself, as on the server the rules were written for, unless the
// transaction was begun to be rolled back whole on any failure.
class PostgresBackend final : public Backend {
public:
    explicit PostgresBackend(const std::string& uri, long connectionTimeoutSeconds);
    ~PostgresBackend() override;

    BackendKind Kind() const override { return BackendKind::PostgreSql; }
    SqlDialect Dialect() const override { return SqlDialect::PostgreSql; }
    QueryResult Run(const std::string& sql, const std::vector<Variant>& parameters) override;
    // Inside a transaction without statement savepoints a change is sent on
    // in a pipeline; the answers are read by the next call.
    void Send(const std::string& sql, const std::vector<Variant>& parameters) override;
    // Prepared statements go together in one pipeline, up to as many as
    // changes sent on may be; the others run alone in their turn.
    void RunEach(const std::vector<Statement>& statements, std::vector<QueryResult>& results) override;
    // Sent on inside a transaction that keeps statement savepoints: changes
    // of prepared statements, as many as RunEach sends in one pipeline.
    // Any others run at once.
    void SendEach(const std::vector<Statement>& statements) override;
    void ReceiveEach(std::vector<QueryResult>& results) override;
    Variant InsertReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                    const std::string& identityColumn) override;
    bool InsertsRowsReturningIdentity() const override { return true; }
    std::vector<Variant> InsertRowsReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                                     const std::string& identityColumn) override;
    void Begin(long level, bool guardStatements) override;
    void Commit(long level) override;
    void Rollback(long level) override;
    long Levels() const override { return level_; }
    std::shared_ptr<const TableInfo> DescribeTable(const std::string& table) override;
    void ForgetTableDescriptions() override;
    void SetCommandTimeout(long seconds) override;
    // The server's word that it ended the session waits unread on the socket.
    bool SessionEndedWhileIdle() override;

    using ResultPtr = std::unique_ptr<pg_result, void (*)(pg_result*)>;

private:
    static constexpr const char* kStatementSavepoint = "orlan_statement";
    static constexpr long kUnknownTimeout = -1;
    static constexpr std::size_t kMostPreparedStatements = 4000;
    // How a server gone silent over TCP is found out: probes after half a
    // minute of quiet, one each ten seconds, three unanswered; data sent and
    // not acknowledged for a minute.
    static constexpr long kKeepaliveIdleSeconds = 30;
    static constexpr long kKeepaliveIntervalSeconds = 10;
    static constexpr long kKeepaliveProbes = 3;
    static constexpr long kUnacknowledgedMilliseconds = 60000;

    // Enough changes to keep one round trip busy, few enough that their
    // answers never fill the socket while the next are still being written.
    static constexpr std::size_t kMostUnanswered = 64;

    QueryResult RunPrepared(const StatementShape& shape, const std::string& sql, bool retried = false);
    QueryResult RunDirect(const std::string& sql, const std::vector<Variant>& parameters);
    // One pipeline of prepared statements, their results appended in order;
    // raises the first failure. retried: once again after a plan went stale.
    void RunPipelined(const std::vector<StatementShape>& shapes, const std::vector<const Statement*>& batch,
                      std::vector<QueryResult>& results, bool retried = false);
    // A pipeline of prepared statements sent, its answers still to read.
    struct SentStatement {
        std::shared_ptr<const ShapeForm> form;  // holds the text the key looks at
        HashedText key;
        std::string name;
        std::string sql;
        bool preparing = false;
        bool renew = false;
    };
    struct SentBatch;
    std::unique_ptr<SentBatch> SendPipelined(const std::vector<StatementShape>& shapes,
                                             const std::vector<const Statement*>& batch);
    // Reads the answers, appending the results; raises the first failure.
    // retry: the shapes and statements sent, to go again once after a plan
    // went stale; without them (a batch sent on) the failure is raised.
    void ReceivePipelined(SentBatch& sent, const std::vector<StatementShape>* shapes,
                          const std::vector<const Statement*>* batch, std::vector<QueryResult>& results,
                          bool retried);
    // Any call reads the answers of a batch SendEach sent, and keeps them for ReceiveEach.
    void SettleSentBatch();
    // The answers of changes sent on: the first failure, if any. `failed`
    // with no result: the connection was lost.
    struct Answers {
        ResultPtr failure{nullptr, &ClearResult};
        bool failed = false;
        std::shared_ptr<const Statement> refusedChange;  // the change that failed, when it was one
    };
    static void ClearResult(pg_result* result);
    Answers ReadUnanswered();
    void Settle();  // raises the first failure of the changes sent on
    // A shape's prepared statement is known by its form's key, whose hash the
    // form holds: a look-up hashes no statement text again.
    static HashedText PreparedKey(const StatementShape& shape);
    static std::vector<unsigned> BoundTypes(const StatementShape& shape);
    void UndoFailedStatement();
    void DropPreparedStatements();
    ResultPtr Simple(const std::string& sql);
    // known: the columns of earlier rows of the same prepared statement, read
    // once and kept there.
    QueryResult Materialise(pg_result* result, const std::string& sql, std::vector<ResultColumn>* known = nullptr);
    // A table's columns by attribute number, for result columns that come from it.
    struct CatalogueColumn {
        DataTypeEnum type;
        std::string spelling;  // as the schema spells it
    };
    const std::vector<CatalogueColumn>& ColumnsOf(unsigned tableOid);
    // refusedChange: the change sent on earlier whose answer the failure is.
    [[noreturn]] void Fail(const pg_result* result, std::shared_ptr<const Statement> refusedChange = nullptr);
    static std::string LevelName(long level);
    static bool ChangedRows(pg_result* result);
    void RenewStatementSavepoint();
    // The statements that open and release the statement savepoint, empty
    // in a transaction without one.
    std::string StatementSavepoint() const;
    std::string ReleaseStatementSavepoint() const;
    // In pipeline mode: the deferred transaction steps sent on, unanswered.
    void SendDeferredOn();
    // The deferred transaction steps sent first in a pipeline; answers how many.
    int SendDeferredInto(postgres::Pipeline& pipeline);

    std::unique_ptr<soci::session> session_;
    pg_conn* connection_ = nullptr;
    std::unique_ptr<postgres::ServerWaits> waits_;  // every wait on the server goes through it
    int serverProcess_ = 0;  // the session's process on the server, which names it
    long level_ = 0;
    bool guarded_ = true;  // the transaction keeps a statement savepoint
    // Transaction steps (begin, savepoints) that go with the next statement.
    std::vector<std::string> deferred_;
    bool beginDeferred_ = false;  // the transaction's BEGIN is among them: it never reached the server
    long wantedTimeout_ = 30;
    long appliedTimeout_ = kUnknownTimeout;  // the session's, as far as known
    struct PreparedStatement {
        std::string name;
        std::vector<ResultColumn> columns;  // of its rows, once read
    };
    std::unordered_map<std::string, PreparedStatement, HashedTextHash, HashedTextEqual> prepared_;  // by shape and kinds
    long preparedCount_ = 0;
    // A prepared statement keeps the plan made when it was first run often,
    // which for a table small then (a fresh database, a work table) reads the
    // whole table however large it grows: the session's plans are made afresh
    // every so many statements. Each replanning costs a statement a few plans,
    // so the interval keeps that well under one statement in a hundred.
    static constexpr long kReplanEvery = 4096;
    long preparedRuns_ = 0;
    // From its sixth run on, a prepared statement may take a plan made
    // without its values. For a statement over views with date ranges, such
    // as a pivot's, that plan expects a handful of rows and joins them by
    // nested loops: the same statement then ran a hundred times slower. A
    // statement whose first run took this long is planned with its values
    // at every run; the planning is small beside the run.
    static constexpr std::chrono::milliseconds kPlanEachRunAfter{50};
    std::unordered_set<std::string, HashedTextHash, HashedTextEqual> plannedEachRun_;  // by shape and kinds
    // A read naming this many values is planned with them at every run: in
    // a plan made without its values an IN list of them is searched one by
    // one for each row read (a page of a thousand rows picked by their
    // numbers out of 12,000: a fifth of a second, where the list planned
    // with its values is hashed once and takes a few milliseconds).
    static constexpr std::size_t kPlanEachRunFromValues = 100;
    static bool PlannedWithItsValues(const StatementShape& shape);
    // Per statement sent on and not yet answered, in order: the key of the
    // prepared statement whose preparing it is (else empty), and the change
    // it is, when it is one, which its refusal names.
    struct Unanswered {
        std::string preparing;
        std::shared_ptr<const Statement> change;
    };
    std::vector<Unanswered> unanswered_;
    // Of the answers to statements sent on (`answers` holds one for each, in
    // order), the first that failed, if any. Every statement prepared among
    // them whose preparing did not succeed, skipped after a failure included,
    // is no longer known as prepared, so that the next of its shape prepares it.
    std::optional<std::size_t> FirstFailedUnanswered(const std::vector<Unanswered>& sent,
                                                     const std::vector<ResultPtr>& answers);
    // Raises the first failure among those answers, if any.
    void RaiseUnansweredFailure(const std::vector<Unanswered>& sent, const std::vector<ResultPtr>& answers);
    // The batch SendEach sent, its answers unread (read by another call, they are sentAnswers_).
    std::unique_ptr<SentBatch> sentBatch_;
    std::map<std::string, std::shared_ptr<const TableInfo>> tables_;
    std::unordered_map<unsigned, std::vector<CatalogueColumn>> tableColumns_;
    // A stop cancels the statement under way on the server; let go of before the connection closes.
    struct FreeServerCancel {
        void operator()(pg_cancel* cancel) const;
    };
    std::unique_ptr<pg_cancel, FreeServerCancel> serverCancel_;
    std::optional<interruption::Cancellation> cancellation_;
};

}  // namespace orlan::data
