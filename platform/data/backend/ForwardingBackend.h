#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "Backend.h"

namespace orlan::data {

// A back end that hands every call to the one it wraps: the base of those
// that look at a call first and then let it go on.
class ForwardingBackend : public Backend {
public:
    explicit ForwardingBackend(std::unique_ptr<Backend> inner) : inner_(std::move(inner)) {}

    BackendKind Kind() const override { return inner_->Kind(); }
    SqlDialect Dialect() const override { return inner_->Dialect(); }
    QueryResult Run(const std::string& sql, const std::vector<Variant>& parameters) override {
        return inner_->Run(sql, parameters);
    }
    void Send(const std::string& sql, const std::vector<Variant>& parameters) override { inner_->Send(sql, parameters); }
    void SendEach(const std::vector<Statement>& statements) override { inner_->SendEach(statements); }
    void ReceiveEach(std::vector<QueryResult>& results) override { inner_->ReceiveEach(results); }
    void RunEach(const std::vector<Statement>& statements, std::vector<QueryResult>& results) override {
        inner_->RunEach(statements, results);
    }
    bool InsertsRowsReturningIdentity() const override { return inner_->InsertsRowsReturningIdentity(); }
    std::vector<Variant> InsertRowsReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                                     const std::string& identityColumn) override {
        return inner_->InsertRowsReturningIdentity(insertSql, parameters, identityColumn);
    }
    Variant InsertReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                    const std::string& identityColumn) override {
        return inner_->InsertReturningIdentity(insertSql, parameters, identityColumn);
    }
    void Begin(long level, bool guardStatements) override { inner_->Begin(level, guardStatements); }
    void Commit(long level) override { inner_->Commit(level); }
    void Rollback(long level) override { inner_->Rollback(level); }
    long Levels() const override { return inner_->Levels(); }
    std::shared_ptr<const TableInfo> DescribeTable(const std::string& table) override {
        return inner_->DescribeTable(table);
    }
    void ForgetTableDescriptions() override { inner_->ForgetTableDescriptions(); }
    void SetCommandTimeout(long seconds) override { inner_->SetCommandTimeout(seconds); }
    bool SessionEndedWhileIdle() override { return inner_->SessionEndedWhileIdle(); }
    StatementCounts Counts() const override { return inner_->Counts(); }

protected:
    // The statements before the first one `refusal` refuses go on; then that refusal is raised.
    void RunEachUntilRefused(const std::vector<Statement>& statements, std::vector<QueryResult>& results,
                             const std::function<std::optional<BackendError>(const Statement&)>& refusal) {
        std::size_t allowed = 0;
        std::optional<BackendError> refused;
        while (allowed < statements.size() && !(refused = refusal(statements[allowed]))) ++allowed;
        if (!refused) return inner_->RunEach(statements, results);
        inner_->RunEach(std::vector<Statement>(statements.begin(), statements.begin() + static_cast<long>(allowed)),
                        results);
        throw *refused;
    }
    // As RunEachUntilRefused, for statements sent on: those before the
    // first refused one are sent, and the refusal is raised when their
    // answers have been read.
    void SendEachUntilRefused(const std::vector<Statement>& statements,
                              const std::function<std::optional<BackendError>(const Statement&)>& refusal) {
        if (sentRefusal_) RaiseUnreadAnswers();
        std::size_t allowed = 0;
        std::optional<BackendError> refused;
        while (allowed < statements.size() && !(refused = refusal(statements[allowed]))) ++allowed;
        if (!refused) return inner_->SendEach(statements);
        inner_->SendEach(std::vector<Statement>(statements.begin(), statements.begin() + static_cast<long>(allowed)));
        sentRefusal_ = std::move(refused);
    }
    void ReceiveEachThenRefusal(std::vector<QueryResult>& results) {
        std::optional<BackendError> refused = std::move(sentRefusal_);
        sentRefusal_.reset();
        inner_->ReceiveEach(results);
        if (refused) throw *refused;
    }

private:
    std::unique_ptr<Backend> inner_;
    std::optional<BackendError> sentRefusal_;
};

}  // namespace orlan::data
