#pragma once

#include <cstdint>
#include <string>

#include "orlan/data/Statement.h"

namespace ProjectScheduler {

// The statement of the rows an analysis plan is built from: the logon's
// "UPDATE" rows of one analysis in wkProjectPlanAnalysisDetail that name an
// employee, one per project, task, plan task, employee and day (the week's
// end date for "Weekly", returned as wkfuDate), with the project's details
// and the amounts summed as SumOf<column>; ordered by project, task,
// employee name, date and plan task, the order the plan's walk relies on.
orlan::data::Statement AnalysisPlanRowsStatement(std::int32_t analysisID, const std::string& systemUserID,
                                                 long systemPID, const std::string& timescale);

}  // namespace ProjectScheduler
