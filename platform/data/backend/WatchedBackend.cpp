#include "WatchedBackend.h"

namespace orlan::data {

namespace {
[[noreturn]] void FailAsWatched() {
    throw BackendError("The statement was made to fail by the connection's statement watcher.", "HY000", 1);
}
}  // namespace

void WatchedBackend::Check(const std::string& sql) {
    if (watcher_ && !watcher_->Allow(sql)) FailAsWatched();
}

QueryResult WatchedBackend::Run(const std::string& sql, const std::vector<Variant>& parameters) {
    Check(sql);
    return inner_->Run(sql, parameters);
}

void WatchedBackend::Send(const std::string& sql, const std::vector<Variant>& parameters) {
    Check(sql);
    inner_->Send(sql, parameters);
}

void WatchedBackend::RunEach(const std::vector<Statement>& statements, std::vector<QueryResult>& results) {
    std::size_t allowed = 0;
    while (allowed < statements.size() && (!watcher_ || watcher_->Allow(statements[allowed].sql))) ++allowed;
    if (allowed == statements.size()) return inner_->RunEach(statements, results);
    inner_->RunEach(std::vector<Statement>(statements.begin(), statements.begin() + static_cast<long>(allowed)),
                    results);
    FailAsWatched();
}

std::vector<Variant> WatchedBackend::InsertRowsReturningIdentity(const std::string& insertSql,
                                                                 const std::vector<Variant>& parameters,
                                                                 const std::string& identityColumn) {
    Check(insertSql);
    return inner_->InsertRowsReturningIdentity(insertSql, parameters, identityColumn);
}

Variant WatchedBackend::InsertReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                                const std::string& identityColumn) {
    Check(insertSql);
    return inner_->InsertReturningIdentity(insertSql, parameters, identityColumn);
}

void WatchedBackend::Begin(long level, bool guardStatements) {
    Check(level <= 1 ? "BEGIN TRANSACTION" : "SAVE TRANSACTION");
    inner_->Begin(level, guardStatements);
}

void WatchedBackend::Commit(long level) {
    Check(level <= 1 ? "COMMIT TRANSACTION" : "RELEASE TRANSACTION");
    inner_->Commit(level);
}

}  // namespace orlan::data
