#include "StoppingBackend.h"

#include "orlan/interruption/StopRequest.h"

namespace orlan::data {
namespace {

// The SQL state of an operation cancelled.
constexpr const char* kCancelledState = "HY008";

std::optional<BackendError> StopRefusal() {
    if (!interruption::StopRequested() || interruption::OnAWayOut()) return std::nullopt;
    return BackendError("The statement was not run: " + interruption::StopReason() + ".", kCancelledState, 0);
}

void RefuseIfStopped() {
    if (auto refused = StopRefusal()) throw *refused;
}

}  // namespace

QueryResult StoppingBackend::Run(const std::string& sql, const std::vector<Variant>& parameters) {
    RefuseIfStopped();
    return ForwardingBackend::Run(sql, parameters);
}

void StoppingBackend::Send(const std::string& sql, const std::vector<Variant>& parameters) {
    RefuseIfStopped();
    ForwardingBackend::Send(sql, parameters);
}

void StoppingBackend::RunEach(const std::vector<Statement>& statements, std::vector<QueryResult>& results) {
    RunEachUntilRefused(statements, results, [](const Statement&) { return StopRefusal(); });
}

void StoppingBackend::SendEach(const std::vector<Statement>& statements) {
    SendEachUntilRefused(statements, [](const Statement&) { return StopRefusal(); });
}

std::vector<Variant> StoppingBackend::InsertRowsReturningIdentity(const std::string& insertSql,
                                                                  const std::vector<Variant>& parameters,
                                                                  const std::string& identityColumn) {
    RefuseIfStopped();
    return ForwardingBackend::InsertRowsReturningIdentity(insertSql, parameters, identityColumn);
}

Variant StoppingBackend::InsertReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                                 const std::string& identityColumn) {
    RefuseIfStopped();
    return ForwardingBackend::InsertReturningIdentity(insertSql, parameters, identityColumn);
}

void StoppingBackend::Begin(long level, bool guardStatements) {
    RefuseIfStopped();
    ForwardingBackend::Begin(level, guardStatements);
}

void StoppingBackend::Commit(long level) {
    RefuseIfStopped();
    ForwardingBackend::Commit(level);
}

}  // namespace orlan::data
