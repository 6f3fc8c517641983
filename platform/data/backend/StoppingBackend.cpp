#include "StoppingBackend.h"

#include "orlan/interruption/StopRequest.h"

namespace orlan::data {
namespace {

// The SQL state of an operation cancelled.
constexpr const char* kCancelledState = "HY008";

std::optional<BackendError> StopRefusal() {
    if (!interruption::StopRequested() || interruption::OnAWayOut()) return std::nullopt;
    interruption::NoteStopHeeded();
    return BackendError("The statement was not run: " + interruption::StopReason() + ".", kCancelledState, 0);
}

}  // namespace

std::optional<BackendError> StoppingBackend::Refusal(std::string_view, const std::vector<Variant>&) const {
    return StopRefusal();
}

std::optional<BackendError> StoppingBackend::TransactionRefusal(std::string_view) const { return StopRefusal(); }

}  // namespace orlan::data
