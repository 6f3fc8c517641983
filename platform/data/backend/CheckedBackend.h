#pragma once

#include <memory>

#include "Backend.h"

namespace orlan::data {

// A back end whose statements are refused, before they go, when they hold a
// value no back end can store (StorableValues.h): every engine refuses alike,
// as a failing statement naming the field.
class CheckedBackend final : public Backend {
public:
    explicit CheckedBackend(std::unique_ptr<Backend> inner) : inner_(std::move(inner)) {}

    BackendKind Kind() const override { return inner_->Kind(); }
    QueryResult Run(const std::string& sql, const std::vector<Variant>& parameters) override;
    void Send(const std::string& sql, const std::vector<Variant>& parameters) override;
    Variant InsertReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                    const std::string& identityColumn) override;
    void Begin(long level, bool guardStatements) override { inner_->Begin(level, guardStatements); }
    void Commit(long level) override { inner_->Commit(level); }
    void Rollback(long level) override { inner_->Rollback(level); }
    long Levels() const override { return inner_->Levels(); }
    std::shared_ptr<const TableInfo> DescribeTable(const std::string& table) override {
        return inner_->DescribeTable(table);
    }
    void ForgetTableDescriptions() override { inner_->ForgetTableDescriptions(); }
    void SetCommandTimeout(long seconds) override { inner_->SetCommandTimeout(seconds); }

private:
    std::unique_ptr<Backend> inner_;
};

}  // namespace orlan::data
