#pragma once

#include "ForwardingBackend.h"

namespace orlan::data {

// A back end whose statements are refused, before they go, when they hold a
// value no back end can store (StorableValues.h): every engine refuses alike,
// as a failing statement naming the field.
class CheckedBackend final : public ForwardingBackend {
public:
    using ForwardingBackend::ForwardingBackend;

    QueryResult Run(const std::string& sql, const std::vector<Variant>& parameters) override;
    void Send(const std::string& sql, const std::vector<Variant>& parameters) override;
    // Those before the first statement refused run; that one fails.
    void RunEach(const std::vector<Statement>& statements, std::vector<QueryResult>& results) override;
    void SendEach(const std::vector<Statement>& statements) override;
    void ReceiveEach(std::vector<QueryResult>& results) override { ReceiveEachThenRefusal(results); }
    std::vector<Variant> InsertRowsReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                                     const std::string& identityColumn) override;
    Variant InsertReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                    const std::string& identityColumn) override;
};

}  // namespace orlan::data
