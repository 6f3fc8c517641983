#pragma once

#include <memory>

#include "Backend.h"
#include "orlan/data/StatementWatcher.h"

namespace orlan::data {

// A back end whose statements pass a watcher first.
class WatchedBackend final : public Backend {
public:
    WatchedBackend(std::unique_ptr<Backend> inner, std::shared_ptr<StatementWatcher> watcher)
        : inner_(std::move(inner)), watcher_(std::move(watcher)) {}

    void SetWatcher(std::shared_ptr<StatementWatcher> watcher) { watcher_ = std::move(watcher); }

    BackendKind Kind() const override { return inner_->Kind(); }
    QueryResult Run(const std::string& sql, const std::vector<Variant>& parameters) override;
    void Send(const std::string& sql, const std::vector<Variant>& parameters) override;
    // Those before the first statement the watcher refuses run; that one fails.
    void RunEach(const std::vector<Statement>& statements, std::vector<QueryResult>& results) override;
    bool InsertsRowsReturningIdentity() const override { return inner_->InsertsRowsReturningIdentity(); }
    std::vector<Variant> InsertRowsReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                                     const std::string& identityColumn) override;
    Variant InsertReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                    const std::string& identityColumn) override;
    // Beginning and committing count as statements (a commit can fail);
    // rolling back never fails here, so that a test's failure can be undone.
    void Begin(long level, bool guardStatements) override;
    void Commit(long level) override;
    void Rollback(long level) override { inner_->Rollback(level); }
    long Levels() const override { return inner_->Levels(); }
    std::shared_ptr<const TableInfo> DescribeTable(const std::string& table) override {
        return inner_->DescribeTable(table);
    }
    void ForgetTableDescriptions() override { inner_->ForgetTableDescriptions(); }
    void SetCommandTimeout(long seconds) override { inner_->SetCommandTimeout(seconds); }

private:
    void Check(const std::string& sql);

    std::unique_ptr<Backend> inner_;
    std::shared_ptr<StatementWatcher> watcher_;
};

}  // namespace orlan::data
