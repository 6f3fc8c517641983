#pragma once

// What the sources of clsPRPResources share: the views of plan assignments
// and time usage a planning or analysis filter chooses from, and the
// conditions that read no filter criteria.

#include <cstdint>
#include <optional>
#include <string>

#include "prpselection/SavedFilter.h"

namespace ProjectScheduler::prpresources {

inline constexpr const char* kPlanAssignmentView = "vwORLAN_PRP_RES_ProjectAnalysis_PlanAssignment";
inline constexpr const char* kForecastUsageView = "vwORLAN_PRP_RES_ProjectAnalysis_ForecastUsage";
inline constexpr const char* kActualUsageView = "vwORLAN_PRP_RES_ProjectAnalysis_ActualUsage";
inline constexpr const char* kUsageView = "vwORLAN_PRP_RES_ProjectAnalysis_Usage";

// The view the filter's advanced criteria choose (the actual-usage one when
// both usages are wanted and `actual`); nothing when they name none. The
// selection through projects reads plan assignments also without criteria (0).
std::optional<std::string> UsageViewOf(orlan::data::Recordset& filter, bool actual, bool viaProjects);
// The run's own timesheet items of the run type.
orlan::data::Statement TimesheetItemsCriteria(std::int32_t run, const std::string& runType);
// Employees changed since their plan resource was last synchronised, or never synchronised.
orlan::data::Statement UnsynchronisedCriteria();
// Deletions the employee maintenance form logged.
orlan::data::Statement DeletedEmployeeCriteria();

}  // namespace ProjectScheduler::prpresources
