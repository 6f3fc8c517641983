#pragma once

// How a procedure body reports a problem that does not stop it: an error-log
// row and an application event-log line, as the components' error handler
// writes them. Inside the caller's transaction the row waits until the
// transaction ends, so that a rollback does not take the report with it.
#include <string>

#include "orlan/data/Connection.h"

namespace orlan::procedures {

void ReportProblem(data::Connection& connection, const std::string& systemUserID, const std::string& errorPoint,
                   const std::string& message);

}  // namespace orlan::procedures
