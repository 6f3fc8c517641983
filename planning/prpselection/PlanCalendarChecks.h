#pragma once

// The two questions the project and calendar reviews both ask of a plan's
// calendars; each statement finds a row when the answer is yes.

#include <cstdint>
#include <string>

#include "prpselection/SavedFilter.h"

namespace ProjectScheduler::prpselection {

// Whether the project's plan has the work calendar paired.
inline Statement PlanPairsCalendarStatement(const std::string& projectCode, long workCalendarID) {
    return "SELECT ProjectMSPPlanCrossReference.ProjectCode FROM ProjectMSPPlanCrossReference "
           "INNER JOIN WorkCalendarMSPCalendarCrossReference ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = "
           "WorkCalendarMSPCalendarCrossReference.MSP_PROJ_ID WHERE ProjectMSPPlanCrossReference.ProjectCode = " +
           orlan::data::Bound(projectCode) +
           " AND WorkCalendarMSPCalendarCrossReference.WorkCalendarID = " + orlan::data::Bound(workCalendarID);
}

// Whether the project's plan holds an unpaired calendar of the name.
inline Statement PlanHoldsUnpairedCalendarStatement(const std::string& projectCode, const std::string& calendarName) {
    return "SELECT MSP_CALENDARS_Lite.CAL_UID FROM ProjectMSPPlanCrossReference "
           "INNER JOIN MSP_PROJECTS_Lite ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID "
           "INNER JOIN MSP_CALENDARS_Lite ON MSP_PROJECTS_Lite.PROJ_ID = MSP_CALENDARS_Lite.PROJ_ID "
           "LEFT JOIN WorkCalendarMSPCalendarCrossReference ON MSP_CALENDARS_Lite.CAL_UID = "
           "WorkCalendarMSPCalendarCrossReference.MSP_CAL_UID AND MSP_CALENDARS_Lite.PROJ_ID = "
           "WorkCalendarMSPCalendarCrossReference.MSP_PROJ_ID WHERE ProjectMSPPlanCrossReference.ProjectCode = " +
           orlan::data::Bound(projectCode) + " AND MSP_CALENDARS_Lite.CAL_NAME = " + orlan::data::Bound(calendarName) +
           " AND WorkCalendarMSPCalendarCrossReference.WorkCalendarID IS NULL";
}

}  // namespace ProjectScheduler::prpselection
