#include "CheckedBackend.h"

#include "../StatementValues.h"

namespace orlan::data {
namespace {

void Check(const std::string& sql, const std::vector<Variant>& parameters) {
    if (auto refusal = UnstorableStatementValue(sql, parameters))
        throw BackendError(refusal->description, refusal->sqlState, 0);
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

Variant CheckedBackend::InsertReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                                const std::string& identityColumn) {
    Check(insertSql, parameters);
    return ForwardingBackend::InsertReturningIdentity(insertSql, parameters, identityColumn);
}

}  // namespace orlan::data
