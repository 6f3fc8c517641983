#pragma once

#include <memory>

#include "Backend.h"

namespace orlan::data {

// A back end that hands every call to the one it wraps: the base of those
// that look at a call first and then let it go on.
class ForwardingBackend : public Backend {
public:
    explicit ForwardingBackend(std::unique_ptr<Backend> inner) : inner_(std::move(inner)) {}

    BackendKind Kind() const override { return inner_->Kind(); }
    QueryResult Run(const std::string& sql, const std::vector<Variant>& parameters) override {
        return inner_->Run(sql, parameters);
    }
    void Send(const std::string& sql, const std::vector<Variant>& parameters) override { inner_->Send(sql, parameters); }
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
    StatementCounts Counts() const override { return inner_->Counts(); }

private:
    std::unique_ptr<Backend> inner_;
};

}  // namespace orlan::data
