#include "StopCancellation.h"

#include "orlan/interruption/StopRequest.h"

namespace orlan::data {
namespace {

// The SQL state of an operation cancelled.
constexpr const char* kOperationCancelledState = "HY008";

}  // namespace

BackendError CancelledByTheStop() {
    return BackendError("The statement was cancelled: " + interruption::StopReason() + ".", kOperationCancelledState, 0);
}

bool IsCancelledByTheStop(const BackendError& failure) { return failure.SqlState() == kOperationCancelledState; }

}  // namespace orlan::data
