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

const StatementWatcher* WatchedBackend::Refusing(std::string_view sql, const std::vector<Variant>& parameters) const {
    if (watcher_ && !watcher_->AllowStatement(sql, parameters)) return watcher_.get();
    const std::shared_ptr<StatementWatcher>& thread = ThreadWatcher();
    if (thread && !thread->AllowStatement(sql, parameters)) return thread.get();
    return nullptr;
}

void WatchedBackend::Check(const std::string& sql, const std::vector<Variant>& parameters) {
    if (const StatementWatcher* refusing = Refusing(sql, parameters)) throw WatcherRefusal(*refusing);
}

QueryResult WatchedBackend::Run(const std::string& sql, const std::vector<Variant>& parameters) {
    Check(sql, parameters);
    return ForwardingBackend::Run(sql, parameters);
}

void WatchedBackend::Send(const std::string& sql, const std::vector<Variant>& parameters) {
    Check(sql, parameters);
    ForwardingBackend::Send(sql, parameters);
}

std::optional<BackendError> WatchedBackend::Refusal(const Statement& statement) const {
    if (const StatementWatcher* refusing = Refusing(statement.sql, statement.parameters))
        return WatcherRefusal(*refusing);
    return std::nullopt;
}

void WatchedBackend::RunEach(const std::vector<Statement>& statements, std::vector<QueryResult>& results) {
    RunEachUntilRefused(statements, results, [this](const Statement& statement) { return Refusal(statement); });
}

void WatchedBackend::SendEach(const std::vector<Statement>& statements) {
    SendEachUntilRefused(statements, [this](const Statement& statement) { return Refusal(statement); });
}

std::vector<Variant> WatchedBackend::InsertRowsReturningIdentity(const std::string& insertSql,
                                                                 const std::vector<Variant>& parameters,
                                                                 const std::string& identityColumn) {
    Check(insertSql, parameters);
    return ForwardingBackend::InsertRowsReturningIdentity(insertSql, parameters, identityColumn);
}

Variant WatchedBackend::InsertReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                                const std::string& identityColumn) {
    Check(insertSql, parameters);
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
