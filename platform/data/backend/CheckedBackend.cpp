#include "CheckedBackend.h"

#include "../StatementValues.h"

namespace orlan::data {
namespace {

std::optional<BackendError> UnstorableRefusal(const std::string& sql, const std::vector<Variant>& parameters) {
    if (auto refusal = UnstorableStatementValue(sql, parameters))
        return BackendError(refusal->description, refusal->sqlState, 0);
    return std::nullopt;
}

void Check(const std::string& sql, const std::vector<Variant>& parameters) {
    if (auto refused = UnstorableRefusal(sql, parameters)) throw *refused;
}

}  // namespace

QueryResult CheckedBackend::Run(const std::string& sql, const std::vector<Variant>& parameters) {
    Check(sql, parameters);
    return ForwardingBackend::Run(sql, parameters);
}

void CheckedBackend::Send(const std::string& sql, const std::vector<Variant>& parameters) {
    Check(sql, parameters);
    ForwardingBackend::Send(sql, parameters);
}

void CheckedBackend::RunEach(const std::vector<Statement>& statements, std::vector<QueryResult>& results) {
    RunEachUntilRefused(statements, results,
                        [](const Statement& statement) { return UnstorableRefusal(statement.sql, statement.parameters); });
}

void CheckedBackend::SendEach(const std::vector<Statement>& statements) {
    SendEachUntilRefused(
        statements, [](const Statement& statement) { return UnstorableRefusal(statement.sql, statement.parameters); });
}

std::vector<Variant> CheckedBackend::InsertRowsReturningIdentity(const std::string& insertSql,
                                                                 const std::vector<Variant>& parameters,
                                                                 const std::string& identityColumn) {
    Check(insertSql, parameters);
    return ForwardingBackend::InsertRowsReturningIdentity(insertSql, parameters, identityColumn);
}

Variant CheckedBackend::InsertReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                                const std::string& identityColumn) {
    Check(insertSql, parameters);
    return ForwardingBackend::InsertReturningIdentity(insertSql, parameters, identityColumn);
}

}  // namespace orlan::data
