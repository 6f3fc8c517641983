#pragma once

#include "RefusingBackend.h"

namespace orlan::data {

// A back end that sends nothing more once the program is asked to stop
// (orlan/interruption/StopRequest.h): every statement, beginning and commit
// after it fails as a cancelled one, so that the step under way fails and
// is undone; rolling back still goes, so that it can be, and so does a way
// out (interruption::WayOut, a claim's release) and a clean-up of the
// logon's own rows (interruption::OwnRowsCleanUp: one DELETE at a time,
// outside a transaction). What goes after the stop waits on the server
// for a short while at most, well within the stop's patience. The engine
// cancels the statement the stop came in (each holds its own cancel).
class StoppingBackend final : public RefusingBackend {
    // Whether the statement is a clean-up's delete, which goes after the stop.
    bool IsCleanUpDelete(std::string_view sql) const;
    // Runs a statement: a clean-up's delete that fails once the stop was
    // requested left its rows (interruption::NoteOwnRowsLeft).
    template <typename Call>
    decltype(auto) AsCleanUp(std::string_view sql, Call call) {
        if (!IsCleanUpDelete(sql)) return call();
        try {
            return call();
        } catch (...) {
            NoteRowsLeftIfStopped();
            throw;
        }
    }
    static void NoteRowsLeftIfStopped() noexcept;

public:
    using RefusingBackend::RefusingBackend;

    QueryResult Run(const std::string& sql, const std::vector<Variant>& parameters) override {
        BoundOnceStopped();
        return AsCleanUp(sql, [&] { return RefusingBackend::Run(sql, parameters); });
    }
    void Send(const std::string& sql, const std::vector<Variant>& parameters) override {
        BoundOnceStopped();
        AsCleanUp(sql, [&] { RefusingBackend::Send(sql, parameters); });
    }
    void RunEach(const std::vector<Statement>& statements, std::vector<QueryResult>& results) override {
        BoundOnceStopped();
        RefusingBackend::RunEach(statements, results);
    }
    void SendEach(const std::vector<Statement>& statements) override {
        BoundOnceStopped();
        RefusingBackend::SendEach(statements);
    }
    void SetCommandTimeout(long seconds) override;

    // The longest a statement sent after the stop may wait on the server.
    static constexpr long kAfterTheStopSeconds = 2;

protected:
    std::optional<BackendError> Refusal(std::string_view sql, const std::vector<Variant>& parameters) const override;
    std::optional<BackendError> TransactionRefusal(std::string_view step) const override;

private:
    void BoundOnceStopped();

    long timeout_ = 0;  // the connection's own; 0 waits as long as it takes
    bool bounded_ = false;
};

}  // namespace orlan::data
