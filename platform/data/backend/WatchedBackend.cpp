#include "WatchedBackend.h"

namespace orlan::data {

namespace {
BackendError WatcherRefusal() {
    return BackendError("The statement was made to fail by the connection's statement watcher.", "HY000", 1);
}

std::shared_ptr<StatementWatcher>& ThreadWatcher() {
    thread_local std::shared_ptr<StatementWatcher> watcher;
    return watcher;
}
}  // namespace

void SetThreadStatementWatcher(std::shared_ptr<StatementWatcher> watcher) { ThreadWatcher() = std::move(watcher); }

bool WatchedBackend::Allowed(std::string_view sql) const {
    if (watcher_ && !watcher_->Allow(sql)) return false;
    const std::shared_ptr<StatementWatcher>& thread = ThreadWatcher();
    return !thread || thread->Allow(sql);
}

void WatchedBackend::Check(const std::string& sql) {
    if (!Allowed(sql)) throw WatcherRefusal();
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
        if (!Allowed(statement.sql)) return WatcherRefusal();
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
