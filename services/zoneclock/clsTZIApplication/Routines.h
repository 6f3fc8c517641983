#pragma once

#include <functional>
#include <initializer_list>

#include "orlan/data/Command.h"

namespace ZoneClock {

// How clsTZIApplication's routines report: the error in flight goes to the
// event log under "ZoneClock" and the tag, with the method's or the
// procedure's name as the message.
void ReportFailure(const char* tag, const char* name);

// Runs a stored procedure as every private routine of clsTZIApplication
// does: a command with a time-out of 30 seconds on the component connection,
// the parameters appended in order, executed without asking for records,
// then the outputs handed to read. A failure anywhere is reported under the
// tag with the procedure's name and answers False.
bool RunProcedure(const char* procedure, const char* tag, std::initializer_list<orlan::data::Parameter> parameters,
                  const std::function<void(orlan::data::ParameterCollection&)>& read);

}  // namespace ZoneClock
