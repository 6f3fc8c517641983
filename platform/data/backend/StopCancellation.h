#pragma once

#include "Backend.h"

namespace orlan::data {

// The failure of a call the program's stop cancelled (a statement, a wait
// for a lock, a commit), told alike on every back end: the SQL state of an
// operation cancelled and the stop's reason, whatever the engine said.
BackendError CancelledByTheStop();

// Whether a failure is that one.
bool IsCancelledByTheStop(const BackendError& failure);

}  // namespace orlan::data
