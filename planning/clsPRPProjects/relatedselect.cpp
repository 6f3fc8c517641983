// The related builds of calendar and resource runs: the projects whose plans
// hold the calendars or resources the logon flagged in its review.
#include "OrlanShared/ModuleSupport.h"
#include "ProjectCriteria.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "orlan/data/SqlText.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler::prpprojects {

using prpselection::ConditionList;
using prpselection::FilterFlag;

namespace {

// `pairing` is the cross-reference table whose update and synchronisation stamps are shown, and
// the caller's FROM must join it under that name. The text ends in a comma, so the caller has to
// add at least one column of its own before the joins.
std::string RelatedProjectColumns(const std::string& pairing) {
    return "SELECT PROJECT.\"Project Code\", PROJECT.\"Project Title\", PROJECT.Status, " + pairing +
           ".LastUpdatedDateTime, " + pairing + ".LastUpdatedBySystemUserID, " + pairing +
           ".LastSynchronisedDateTime, " + pairing +
           ".LastSynchronisedBySystemUserID, ProjectMSPPlanCrossReference.LastOpenedDateTime, "
           "ProjectMSPPlanCrossReference.LastOpenedBySystemUserID, ";
}

// Inner joins throughout: a project without a plan cross-reference, or whose status is not found
// for its own company, drops out of the result. The text ends with MSP_PROJECTS_Lite joined, and
// both builds continue from its PROJ_ID to reach calendars or resources.
constexpr const char* kRelatedPlanJoins =
    " FROM PROJECT INNER JOIN \"PROJECT STATUS\" ON PROJECT.Status = \"PROJECT STATUS\".Status AND "
    "PROJECT.CompanyID = \"PROJECT STATUS\".CompanyID"
    " INNER JOIN ProjectMSPPlanCrossReference ON PROJECT.\"Project Code\" = ProjectMSPPlanCrossReference.ProjectCode"
    " INNER JOIN MSP_PROJECTS_Lite ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID";

// Relies on "PROJECT STATUS" being joined, which kRelatedPlanJoins does. Option 1 keeps open
// projects, 2 keeps those not open, and any other value adds no condition.
void AddOpenCompleted(ConditionList& criteria, orlan::data::Recordset& filter) {
    switch (prpselection::FilterOption(filter, "OpenCompletedAll")) {
    case 1: criteria.Add("\"PROJECT STATUS\".IsStatusOpen <> 0"); break;
    case 2: criteria.Add("\"PROJECT STATUS\".IsStatusOpen = 0"); break;
    default: break;
    }
}

// The view name is spliced into the text because a table name cannot be a bound parameter; the
// names passed in are the literals of ResourceUsageViewOf. The join matches project and employee
// together, so a review row for an employee on one project does not bring in that employee's other
// projects.
std::string ResourceUsageSelect(const std::string& v) {
    return "SELECT DISTINCT " + v + ".ProjectCode AS \"Project Code\", " + v + ".\"Project Title\", " + v +
           ".Status, " + v + ".\"Employee Number\", " + v + ".\"Employee Name\" FROM " + v +
           " INNER JOIN wkProjectPlanResourcesSelected ON " + v +
           ".ProjectCode = wkProjectPlanResourcesSelected.wkprProjectCode AND " + v +
           ".\"Employee Number\" = wkProjectPlanResourcesSelected.wkprEmployeeNumber";
}

// The resource view a planning or analysis filter names (the actual-usage
// one when both usages are wanted and `actual`); nothing without one.
std::optional<std::string> ResourceUsageViewOf(orlan::data::Recordset& filter, bool actual) {
    // The first option chooses between assignments and usage, and the second is read only for
    // usage. `actual` matters in one case alone: with options 2 and 3, true gives the actual-usage
    // view and false the forecast one, so two calls yield both halves of a union.
    switch (prpselection::FilterOption(filter, "PlanORUsageAdvancedCriteria")) {
    case 1: return "vwORLAN_PRP_RES_ProjectAnalysis_PlanAssignment";
    case 2:
        switch (prpselection::FilterOption(filter, "ForecastORActualORBothTimeUsage")) {
        case 1: return "vwORLAN_PRP_RES_ProjectAnalysis_ForecastUsage";
        case 2: return "vwORLAN_PRP_RES_ProjectAnalysis_ActualUsage";
        case 3:
            return actual ? "vwORLAN_PRP_RES_ProjectAnalysis_ActualUsage" : "vwORLAN_PRP_RES_ProjectAnalysis_ForecastUsage";
        // Usage without a recognised kind falls back to the general usage view, so once the first
        // option is 2 a view is certain to be returned.
        default: return "vwORLAN_PRP_RES_ProjectAnalysis_Usage";
        }
    default: return std::nullopt;
    }
}

}  // namespace

// Gives an empty statement for run types other than changing or deleting a calendar; callers have
// to check for that before running it.
orlan::data::Statement BuildProjectsViaCalendarsStatement(const ProjectFilterSource& source,
                                                          const std::string& runType) {
    const clsPlanRunControls& types = source.types;
    const bool change = runType == types.pChangeCalendarDetail();
    // After this line `change` alone tells the two run types apart: false means a delete run.
    if (!change && runType != types.pDeleteCalendar()) return {};
    const bool autoDetect = FilterFlag(source.filter, "AutoDetectUpdates");
    const std::string pairing = "WorkCalendarMSPCalendarCrossReference";
    // Calendars are paired on both the plan's id and the calendar's id within it. Matching on
    // CAL_UID alone would pair calendars of different plans that carry the same number.
    const std::string calendarPlans = std::string(kRelatedPlanJoins) +
                                      " INNER JOIN MSP_CALENDARS_Lite ON MSP_PROJECTS_Lite.PROJ_ID = MSP_CALENDARS_Lite.PROJ_ID"
                                      " INNER JOIN WorkCalendarMSPCalendarCrossReference ON MSP_CALENDARS_Lite.PROJ_ID = "
                                      "WorkCalendarMSPCalendarCrossReference.MSP_PROJ_ID AND MSP_CALENDARS_Lite.CAL_UID = "
                                      "WorkCalendarMSPCalendarCrossReference.MSP_CAL_UID";
    std::string select;
    // Only a delete run with automatic detection takes the else branch. It names the calendar from
    // the old value in the maintenance log, because an inner join to WorkCalendarNames would lose
    // any calendar whose row there is gone. Both branches give their last three columns the same
    // names, with a null time zone in the log one, so readers of the result need not know which
    // ran.
    if (change || !autoDetect)
        select = RelatedProjectColumns(pairing) +
                 "WorkCalendarNames.wcnmCalendarID, WorkCalendarNames.wcnmCalendarName, WorkCalendarNames.wcnmTimeZoneID" +
                 calendarPlans +
                 " INNER JOIN WorkCalendarNames ON WorkCalendarMSPCalendarCrossReference.WorkCalendarID = "
                 "WorkCalendarNames.wcnmCalendarID INNER JOIN wkProjectPlanCalendarsSelected ON "
                 "wkProjectPlanCalendarsSelected.wkpcCalendarID = WorkCalendarNames.wcnmCalendarID";
    else
        select = RelatedProjectColumns(pairing) +
                 "WorkCalendarMaintenanceLog.WorkCalendarID AS wcnmCalendarID, WorkCalendarMaintenanceLog.OldFieldValue "
                 "AS wcnmCalendarName, NULL AS wcnmTimeZoneID" +
                 calendarPlans +
                 " INNER JOIN WorkCalendarMaintenanceLog ON WorkCalendarMSPCalendarCrossReference.WorkCalendarID = "
                 "WorkCalendarMaintenanceLog.WorkCalendarID INNER JOIN wkProjectPlanCalendarsSelected ON "
                 "WorkCalendarMaintenanceLog.WorkCalendarID = wkProjectPlanCalendarsSelected.wkpcCalendarID";
    const OrlanShared::Component& component = ThisComponent();
    ConditionList criteria;
    // Limits the flagged calendars to this user and process, so the review of another session does
    // not add projects to this one.
    criteria.Add("wkProjectPlanCalendarsSelected.wkpcSystemUserID = " + orlan::data::Bound(component.vstrSystemUserID) +
                 " AND wkProjectPlanCalendarsSelected.wkpcSystemPID = " + orlan::data::Bound(component.vlngPID));
    // Uses the flag for refreshing related records, which is separate from the tick column
    // wkpcSelect.
    criteria.Add("wkProjectPlanCalendarsSelected.wkpcRefreshRelatedRecordsFlag <> 0");
    if (change) {
        // Picks plans that are behind their calendar: synchronised on 1 March and changed on 5
        // March is taken, changed on 20 February is not. The null test is needed because a
        // comparison with a null date is not true in SQL, so a pairing never synchronised would
        // otherwise be missed.
        if (autoDetect)
            criteria.Add("(WorkCalendarMSPCalendarCrossReference.LastSynchronisedDateTime < "
                         "WorkCalendarNames.wcnmLastPlanningUpdatedDateTime OR "
                         "WorkCalendarMSPCalendarCrossReference.LastSynchronisedDateTime IS NULL)");
        // Applies to change runs with or without detection. It may name WorkCalendarNames because
        // a change run takes the select that joins that table.
        criteria.Add("WorkCalendarNames.wcnmIsSystemControlledCalendar = 0");
    } else if (autoDetect) {
        // Added only when the select has joined the maintenance log, the same case as the else
        // branch above.
        criteria.Add(BuildDeletedRecordsCriteria(types, runType));
    }
    if (!autoDetect) AddOpenCompleted(criteria, source.filter);
    return prpselection::SelectWhere(select, criteria.Joined());
}

// Planning and analysis runs read the usage views; change and delete runs go through the plan
// cross-references. Both start from the logon's flagged resources, and an empty statement means
// there is nothing to build.
orlan::data::Statement BuildProjectsViaResourcesStatement(const ProjectFilterSource& source,
                                                          const std::string& runType) {
    const clsPlanRunControls& types = source.types;
    const OrlanShared::Component& component = ThisComponent();
    ConditionList criteria;
    // These first two conditions are shared by all the selects below, each of which joins
    // wkProjectPlanResourcesSelected under its own name.
    criteria.Add("wkProjectPlanResourcesSelected.wkprSystemUserID = " + orlan::data::Bound(component.vstrSystemUserID) +
                 " AND wkProjectPlanResourcesSelected.wkprSystemPID = " + orlan::data::Bound(component.vlngPID));
    criteria.Add("wkProjectPlanResourcesSelected.wkprRefreshRelatedRecordsFlag <> 0");
    if (runType == types.pProjectPlanning() || runType == types.pProjectAnalysis()) {
        const auto view = ResourceUsageViewOf(source.filter, true);
        // Without a view there is no table to select from, so the build stops with an empty
        // statement.
        if (!view) return {};
        orlan::data::Statement statement = prpselection::SelectWhere(ResourceUsageSelect(*view), criteria.Joined());
        // When both usages are wanted, the first select reads the actual view and this adds the
        // forecast one. UNION drops equal rows, so an employee with both kinds of time on a
        // project is listed once. The criteria are joined again for the second half because each
        // half needs its own set of bound parameters. The view can be dereferenced unchecked since
        // option 2 yields one in all its cases.
        if (prpselection::FilterOption(source.filter, "PlanORUsageAdvancedCriteria") == 2 &&
            prpselection::FilterOption(source.filter, "ForecastORActualORBothTimeUsage") == 3)
            statement +=
                " UNION " + prpselection::SelectWhere(ResourceUsageSelect(*ResourceUsageViewOf(source.filter, false)),
                                                      criteria.Joined());
        return statement;
    }
    const bool change = runType == types.pChangeResourceDetail();
    // Any run type that is neither planning, analysis, change nor delete ends here with an empty
    // statement.
    if (!change && runType != types.pDeleteResource()) return {};
    const bool autoDetect = FilterFlag(source.filter, "AutoDetectUpdates");
    const std::string pairing = "EmployeeMSPResourceCrossReference";
    // As with calendars, the resource is matched on plan id and resource id together, since the
    // resource id is only paired within its plan.
    const std::string resourcePlans = std::string(kRelatedPlanJoins) +
                                      " INNER JOIN MSP_RESOURCES_Lite ON MSP_PROJECTS_Lite.PROJ_ID = MSP_RESOURCES_Lite.PROJ_ID"
                                      " INNER JOIN EmployeeMSPResourceCrossReference ON MSP_RESOURCES_Lite.PROJ_ID = "
                                      "EmployeeMSPResourceCrossReference.MSP_PROJ_ID AND MSP_RESOURCES_Lite.RES_UID = "
                                      "EmployeeMSPResourceCrossReference.MSP_RES_UID";
    std::string select;
    // Detected deletions take the employee's number and old name from the maintenance log, so they
    // do not depend on an EMPLOYEE row still being there. The other cases read EMPLOYEE and build
    // the name from first name, a space and surname, under the same column alias.
    if (change || !autoDetect)
        select = RelatedProjectColumns(pairing) + "EMPLOYEE.\"Employee Number\", " +
                 orlan::data::SqlConcat({"EMPLOYEE.\"First Name\"", "' '", "EMPLOYEE.Surname"}) +
                 " AS \"Employee Name\"" + resourcePlans +
                 " INNER JOIN EMPLOYEE ON EmployeeMSPResourceCrossReference.EmployeeNumber = EMPLOYEE.\"Employee Number\""
                 " INNER JOIN wkProjectPlanResourcesSelected ON wkProjectPlanResourcesSelected.wkprEmployeeNumber = "
                 "EMPLOYEE.\"Employee Number\"";
    else
        select = RelatedProjectColumns(pairing) +
                 "EmployeeMaintenanceLog.EmployeeNumber AS \"Employee Number\", EmployeeMaintenanceLog.OldFieldValue AS "
                 "\"Employee Name\"" +
                 resourcePlans +
                 " INNER JOIN EmployeeMaintenanceLog ON EmployeeMSPResourceCrossReference.EmployeeNumber = "
                 "EmployeeMaintenanceLog.EmployeeNumber INNER JOIN wkProjectPlanResourcesSelected ON "
                 "EmployeeMaintenanceLog.EmployeeNumber = wkProjectPlanResourcesSelected.wkprEmployeeNumber";
    // Detection decides by what is out of step or deleted. The filter's restriction to resource
    // pools is looked at only when detection is off.
    if (autoDetect) criteria.Add(change ? BuildUnsynchronisedCriteria(types, runType) : BuildDeletedRecordsCriteria(types, runType));
    else if (FilterFlag(source.filter, "RestrictProjectsToResourcePoolsOnly"))
        criteria.Add("MSP_PROJECTS_Lite.PROJ_IS_RES_POOL <> 0");
    AddOpenCompleted(criteria, source.filter);
    return prpselection::SelectWhere(select, criteria.Joined());
}

}  // namespace ProjectScheduler::prpprojects
