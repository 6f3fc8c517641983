#include "StopCancellation.h"

#include "orlan/interruption/StopRequest.h"

namespace orlan::data {

BackendError CancelledByTheStop() {
    interruption::NoteStopHeeded();
    return BackendError("The statement was cancelled: " + interruption::StopReason() + ".", kCancelledByTheStopState, 0);
}

bool IsCancelledByTheStop(const BackendError& failure) { return failure.SqlState() == kCancelledByTheStopState; }

}  // namespace orlan::data
