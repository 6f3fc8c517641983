#pragma once

#include "ForwardingBackend.h"

namespace orlan::data {

// A back end that sends nothing more once the program is asked to stop
// (orlan/interruption/StopRequest.h): every statement, beginning and commit
// after it fails as a cancelled one, so that the step under way fails and
// is undone; rolling back still goes, so that it can be, and so does a way
// out (interruption::WayOut, a claim's release). The engine cancels
// the statement the stop came in (each holds its own cancel).
class StoppingBackend final : public ForwardingBackend {
public:
    using ForwardingBackend::ForwardingBackend;

    QueryResult Run(const std::string& sql, const std::vector<Variant>& parameters) override;
    void Send(const std::string& sql, const std::vector<Variant>& parameters) override;
    // Those before the stop go; the first after it fails.
    void RunEach(const std::vector<Statement>& statements, std::vector<QueryResult>& results) override;
    void SendEach(const std::vector<Statement>& statements) override;
    void ReceiveEach(std::vector<QueryResult>& results) override { ReceiveEachThenRefusal(results); }
    std::vector<Variant> InsertRowsReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                                     const std::string& identityColumn) override;
    Variant InsertReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                    const std::string& identityColumn) override;
    void Begin(long level, bool guardStatements) override;
    void Commit(long level) override;
};

}  // namespace orlan::data
