#pragma once

#include <functional>
#include <initializer_list>

#include "orlan/data/Command.h"

namespace ZoneClock {

// Runs a stored procedure as every private routine of clsTZIApplication
// does: a command with a time-out of 30 seconds on the component connection,
// the parameters appended in order, executed without asking for records,
// then the outputs handed to read. A failure anywhere is written to the
// event log under "ZoneClock" and the tag, with the procedure's name as the
// message, and answers False.
bool RunProcedure(const char* procedure, const char* tag, std::initializer_list<orlan::data::Parameter> parameters,
                  const std::function<void(orlan::data::ParameterCollection&)>& read);

}  // namespace ZoneClock
