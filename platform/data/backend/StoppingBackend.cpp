#include "StoppingBackend.h"

#include "../SqlScanner.h"
#include "StopCancellation.h"
#include "orlan/interruption/StopRequest.h"

namespace orlan::data {
namespace {

BackendError StopRefusal() {
    interruption::NoteStopHeeded();
    return BackendError("The statement was not run: " + interruption::StopReason() + ".", kCancelledByTheStopState, 0);
}

// A single DELETE: it can only take away rows, and the clean-up names whose.
bool IsOneDelete(std::string_view sql) {
    return sql::FirstKeyword(sql) == "DELETE" && sql::SplitStatements(sql).size() == 1;
}

}  // namespace

void StoppingBackend::SetCommandTimeout(long seconds) {
    timeout_ = seconds;
    const bool within = seconds > 0 && seconds <= kAfterTheStopSeconds;
    RefusingBackend::SetCommandTimeout(bounded_ && !within ? kAfterTheStopSeconds : seconds);
}

void StoppingBackend::BoundOnceStopped() {
    if (bounded_ || !interruption::StopRequested()) return;
    bounded_ = true;
    SetCommandTimeout(timeout_);
}

bool StoppingBackend::IsCleanUpDelete(std::string_view sql) const {
    // Inside a transaction the delete would go with what the stop undoes.
    return interruption::OnAnOwnRowsCleanUp() && Levels() == 0 && IsOneDelete(sql);
}

void StoppingBackend::NoteRowsLeftIfStopped() noexcept {
    if (interruption::StopRequested()) interruption::NoteOwnRowsLeft();
}

std::optional<BackendError> StoppingBackend::Refusal(std::string_view sql, const std::vector<Variant>&) const {
    if (!interruption::StopRequested() || interruption::OnAWayOut()) return std::nullopt;
    if (IsCleanUpDelete(sql)) return std::nullopt;
    return StopRefusal();
}

std::optional<BackendError> StoppingBackend::TransactionRefusal(std::string_view) const {
    if (!interruption::StopRequested() || interruption::OnAWayOut()) return std::nullopt;
    return StopRefusal();
}

}  // namespace orlan::data
