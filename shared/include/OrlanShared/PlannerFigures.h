#pragma once

#include <string>
#include <vector>

#include "OrlanShared/Component.h"

namespace OrlanShared::support {

// The planner's figures of `table` renewed after a step changed
// `rowsChanged` of its rows (orlan::data::RefreshPlannerStatistics). The
// renewal only makes the statements that follow faster, so the database's
// refusal of it is written to the event log as "<whose> were not renewed:
// <its description>" and the step goes on, its figures then taken as
// behind; any other fault is raised. Answers whether they stay behind.
bool RenewPlannerFigures(Component& component, const std::string& table, const std::vector<std::string>& columns,
                         long rowsChanged, const std::string& whose);

}  // namespace OrlanShared::support
