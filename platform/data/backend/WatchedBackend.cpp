#include "WatchedBackend.h"

namespace orlan::data {

namespace {
BackendError WatcherRefusal(const StatementWatcher& watcher) {
    return BackendError("The statement was made to fail by the connection's statement watcher.",
                        watcher.RefusalSqlState(), 1);
}

std::shared_ptr<StatementWatcher>& ThreadWatcher() {
    thread_local std::shared_ptr<StatementWatcher> watcher;
    return watcher;
}
}  // namespace

void SetThreadStatementWatcher(std::shared_ptr<StatementWatcher> watcher) { ThreadWatcher() = std::move(watcher); }

const StatementWatcher* WatchedBackend::Refusing(std::string_view sql) const {
    if (watcher_ && !watcher_->Allow(sql)) return watcher_.get();
    const std::shared_ptr<StatementWatcher>& thread = ThreadWatcher();
    if (thread && !thread->Allow(sql)) return thread.get();
    return nullptr;
}

void WatchedBackend::Check(const std::string& sql) {
    if (const StatementWatcher* refusing = Refusing(sql)) throw WatcherRefusal(*refusing);
}

QueryResult WatchedBackend::Run(const std::string& sql, const std::vector<Variant>& parameters) {
    Check(sql);
    return ForwardingBackend::Run(sql, parameters);
}

void WatchedBackend::Send(const std::string& sql, const std::vector<Variant>& parameters) {
    Check(sql);
    ForwardingBackend::Send(sql, parameters);
}

void WatchedBackend::RunEach(const std::vector<Statement>& statements, std::vector<QueryResult>& results) {
    RunEachUntilRefused(statements, results, [this](const Statement& statement) -> std::optional<BackendError> {
        if (const StatementWatcher* refusing = Refusing(statement.sql)) return WatcherRefusal(*refusing);
        return std::nullopt;
    });
}

std::vector<Variant> WatchedBackend::InsertRowsReturningIdentity(const std::string& insertSql,
                                                                 const std::vector<Variant>& parameters,
                                                                 const std::string& identityColumn) {
    Check(insertSql);
    return ForwardingBackend::InsertRowsReturningIdentity(insertSql, parameters, identityColumn);
}

Variant WatchedBackend::InsertReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                                const std::string& identityColumn) {
    Check(insertSql);
    return ForwardingBackend::InsertReturningIdentity(insertSql, parameters, identityColumn);
}

void WatchedBackend::Begin(long level, bool guardStatements) {
    Check(level <= 1 ? "BEGIN TRANSACTION" : "SAVE TRANSACTION");
    ForwardingBackend::Begin(level, guardStatements);
}

void WatchedBackend::Commit(long level) {
    Check(level <= 1 ? "COMMIT TRANSACTION" : "RELEASE TRANSACTION");
    ForwardingBackend::Commit(level);
}

}  // namespace orlan::data
