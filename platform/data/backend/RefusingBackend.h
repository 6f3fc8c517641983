#pragma once

#include <optional>
#include <string_view>

#include "ForwardingBackend.h"

namespace orlan::data {

// A back end that looks at every statement before it goes, and at the
// beginning and committing of each transaction level, and refuses those its
// check answers a failure for: the base of the checks a connection's back
// end is wrapped in. Rolling back is never refused, so that a refused step
// can be undone.
class RefusingBackend : public ForwardingBackend {
public:
    using ForwardingBackend::ForwardingBackend;

    QueryResult Run(const std::string& sql, const std::vector<Variant>& parameters) override {
        RefuseIfRefused(sql, parameters);
        return ForwardingBackend::Run(sql, parameters);
    }
    void Send(const std::string& sql, const std::vector<Variant>& parameters) override {
        RefuseIfRefused(sql, parameters);
        ForwardingBackend::Send(sql, parameters);
    }
    // Those before the first statement refused run; that one fails.
    void RunEach(const std::vector<Statement>& statements, std::vector<QueryResult>& results) override {
        RunEachUntilRefused(statements, results, [this](const Statement& s) { return Refusal(s.sql, s.parameters); });
    }
    void SendEach(const std::vector<Statement>& statements) override {
        SendEachUntilRefused(statements, [this](const Statement& s) { return Refusal(s.sql, s.parameters); });
    }
    void ReceiveEach(std::vector<QueryResult>& results) override { ReceiveEachThenRefusal(results); }
    std::vector<Variant> InsertRowsReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                                     const std::string& identityColumn) override {
        RefuseIfRefused(insertSql, parameters);
        return ForwardingBackend::InsertRowsReturningIdentity(insertSql, parameters, identityColumn);
    }
    Variant InsertReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                    const std::string& identityColumn) override {
        RefuseIfRefused(insertSql, parameters);
        return ForwardingBackend::InsertReturningIdentity(insertSql, parameters, identityColumn);
    }
    void Begin(long level, bool guardStatements) override {
        if (auto refused = TransactionRefusal(level <= 1 ? "BEGIN TRANSACTION" : "SAVE TRANSACTION")) throw *refused;
        ForwardingBackend::Begin(level, guardStatements);
    }
    void Commit(long level) override {
        if (auto refused = TransactionRefusal(level <= 1 ? "COMMIT TRANSACTION" : "RELEASE TRANSACTION")) throw *refused;
        ForwardingBackend::Commit(level);
    }

protected:
    // The failure a statement is refused with, or none to let it go.
    virtual std::optional<BackendError> Refusal(std::string_view sql, const std::vector<Variant>& parameters) const = 0;
    // The same for a transaction step, by its statement's words; let go unless told.
    virtual std::optional<BackendError> TransactionRefusal(std::string_view step) const { return std::nullopt; }

private:
    void RefuseIfRefused(std::string_view sql, const std::vector<Variant>& parameters) const {
        if (auto refused = Refusal(sql, parameters)) throw *refused;
    }
};

}  // namespace orlan::data
