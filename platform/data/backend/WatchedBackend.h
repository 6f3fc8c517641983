#pragma once

#include <memory>

#include "ForwardingBackend.h"
#include "orlan/data/StatementWatcher.h"

namespace orlan::data {

// A back end whose statements pass a watcher first: the connection's own,
// then the thread's (SetThreadStatementWatcher). Every connection's back end
// is wrapped, so that a thread's watcher sees connections opened before it.
class WatchedBackend final : public ForwardingBackend {
public:
    WatchedBackend(std::unique_ptr<Backend> inner, std::shared_ptr<StatementWatcher> watcher)
        : ForwardingBackend(std::move(inner)), watcher_(std::move(watcher)) {}

    void SetWatcher(std::shared_ptr<StatementWatcher> watcher) { watcher_ = std::move(watcher); }

    QueryResult Run(const std::string& sql, const std::vector<Variant>& parameters) override;
    void Send(const std::string& sql, const std::vector<Variant>& parameters) override;
    // Those before the first statement the watcher refuses run; that one fails.
    void RunEach(const std::vector<Statement>& statements, std::vector<QueryResult>& results) override;
    void SendEach(const std::vector<Statement>& statements) override;
    void ReceiveEach(std::vector<QueryResult>& results) override { ReceiveEachThenRefusal(results); }
    std::vector<Variant> InsertRowsReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                                     const std::string& identityColumn) override;
    Variant InsertReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                    const std::string& identityColumn) override;
    // Beginning and committing count as statements (a commit can fail);
    // rolling back never fails here, so that a test's failure can be undone.
    void Begin(long level, bool guardStatements) override;
    void Commit(long level) override;

private:
    // The watcher that refuses the statement, or nullptr when both let it go.
    const StatementWatcher* Refusing(std::string_view sql, const std::vector<Variant>& parameters) const;
    std::optional<BackendError> Refusal(const Statement& statement) const;
    void Check(const std::string& sql, const std::vector<Variant>& parameters = {});

    std::shared_ptr<StatementWatcher> watcher_;
};

}  // namespace orlan::data
