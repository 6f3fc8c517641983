#pragma once

// Timesheet lines found by their own stage. A statement that joins a line to
// the stage tables to test the stage's sequence lets the planner reach the
// lines only through that join, and a firm's finished lines of every year
// then enter its plan; naming the processes and stages on the line's own
// columns lets it go straight to the few lines still on their road.
#include <string>

#include "OrlanShared/Component.h"

namespace OrlanShared::support {

// "(line.TimeApprovalChargeProcessID IN (...) AND line.TimeApprovalChargeStageID
// IN (...))" over the stages of the process type whose sequence is at least
// `fromSequence` and below `toSequence`, read from the stages now; "(1 = 0)"
// when there is none. `line` qualifies the columns ("DAYSHEETDETAIL."). It
// may hold a process's stage of another process's id: the statement's join
// to the stages keeps the pairs exact. A failed read raises.
std::string LineStageAmong(Component& component, const std::string& line, const std::string& processType,
                           long fromSequence, long toSequence);

}  // namespace OrlanShared::support
