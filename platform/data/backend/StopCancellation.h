#pragma once

#include "Backend.h"

namespace orlan::data {

// The SQL state of an operation cancelled, or refused, by the stop.
inline constexpr const char* kCancelledByTheStopState = "HY008";

// The failure of a call the program's stop cancelled (a statement, a wait
// for a lock, a commit), told alike on every back end: the SQL state of an
// operation cancelled and the stop's reason, whatever the engine said. The
// step it fails heeded the stop.
BackendError CancelledByTheStop();

// Whether a failure is that one.
bool IsCancelledByTheStop(const BackendError& failure);

}  // namespace orlan::data
