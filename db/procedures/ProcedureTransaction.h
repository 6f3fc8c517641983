#pragma once

#include <functional>

#include "orlan/data/Connection.h"

namespace orlan::procedures {

// Runs the work as one transaction of its own (nested in the caller's, if
// any): all of its writes, or none; a failure is rethrown after the undo.
void InTransaction(data::Connection& connection, const std::function<void()>& work);

}  // namespace orlan::procedures
