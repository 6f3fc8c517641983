// The selects of the filter selection of projects: one row per project, per
// project and paired calendar, per project and paired employee, or per
// project, employee and week of the run's timesheet items.
#include "ProjectCriteria.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "orlan/data/SqlText.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler::prpprojects {

namespace {

// The three columns that open the selects here that read PROJECT itself. UsageSelect takes the
// same three in the same order from its view, so code, title and status can be read under the same
// names whatever the run type.
constexpr const char* kProjectSelectColumns = "PROJECT.\"Project Code\", PROJECT.\"Project Title\", PROJECT.Status";

// The project with its status and customer, and its plan pairing: every
// project when `everyProject`, else only those with a plan.
std::string ProjectCoreJoins(bool everyProject) {
    // The status is inner joined on both status and company, so a project whose company lacks its
    // status row drops out, while a project without a customer stays. The text ends inside the
    // pairing's ON clause, so whatever a caller appends must start with a blank and a new join.
    return std::string(" FROM PROJECT INNER JOIN \"PROJECT STATUS\" ON PROJECT.Status = \"PROJECT STATUS\".Status AND "
                       "PROJECT.CompanyID = \"PROJECT STATUS\".CompanyID"
                       " LEFT JOIN CUSTOMER ON PROJECT.\"Customer Code\" = CUSTOMER.\"Customer Code\" AND "
                       "PROJECT.CompanyID = CUSTOMER.CompanyID ") +
           (everyProject ? "LEFT" : "INNER") +
           " JOIN ProjectMSPPlanCrossReference ON PROJECT.\"Project Code\" = ProjectMSPPlanCrossReference.ProjectCode";
}

// Both columns come from the plan pairing, so they can only go into a select whose joins include
// ProjectMSPPlanCrossReference, as ProjectCoreJoins does.
constexpr const char* kPlanOpenedColumns =
    "ProjectMSPPlanCrossReference.LastOpenedDateTime, ProjectMSPPlanCrossReference.LastOpenedBySystemUserID";

// The table name goes into the SQL as it stands, four times, so callers hand in a fixed table name
// and never a value read from data.
std::string StampColumnsOf(const std::string& table) {
    return table + ".LastUpdatedDateTime, " + table + ".LastUpdatedBySystemUserID, " + table +
           ".LastSynchronisedDateTime, " + table + ".LastSynchronisedBySystemUserID";
}

const std::string& ProjectEmployeeNameSql() {
    // Built on the first call and kept, so the returned reference stays good for later callers.
    static const std::string name = orlan::data::SqlConcat({"EMPLOYEE.\"First Name\"", "' '", "EMPLOYEE.Surname"});
    return name;
}

// Every plan calendar paired with a work calendar, with the plan's project.
std::string PairedCalendarJoins() {
    // The inner form of the project joins is used because a project without a plan can have no
    // paired calendar. The pairing is matched on calendar id and plan id together, so an id that
    // occurs in two plans is not crossed between them. A plan with three paired calendars gives
    // three rows.
    return ProjectCoreJoins(false) +
           " INNER JOIN MSP_PROJECTS_Lite ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID"
           " INNER JOIN MSP_CALENDARS_Lite ON MSP_CALENDARS_Lite.PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID"
           " INNER JOIN WorkCalendarMSPCalendarCrossReference ON MSP_CALENDARS_Lite.CAL_UID = "
           "WorkCalendarMSPCalendarCrossReference.MSP_CAL_UID AND MSP_CALENDARS_Lite.PROJ_ID = "
           "WorkCalendarMSPCalendarCrossReference.MSP_PROJ_ID";
}

// Every plan resource paired with an employee, with the plan's project.
std::string PairedResourceJoins() {
    // Built like the calendar joins, with RES_UID and plan id together naming the resource, which
    // gives one row per project and paired employee.
    return ProjectCoreJoins(false) +
           " INNER JOIN MSP_PROJECTS_Lite ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID"
           " INNER JOIN MSP_RESOURCES_Lite ON MSP_RESOURCES_Lite.PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID"
           " INNER JOIN EmployeeMSPResourceCrossReference ON MSP_RESOURCES_Lite.RES_UID = "
           "EmployeeMSPResourceCrossReference.MSP_RES_UID AND MSP_RESOURCES_Lite.PROJ_ID = "
           "EmployeeMSPResourceCrossReference.MSP_PROJ_ID";
}

std::string PairedCalendarsSelect(bool deleted) {
    // Shared by both branches so that they differ only in their last three columns. It ends in a
    // comma, so a branch has to go on with a column.
    const std::string head = std::string("SELECT ") + kProjectSelectColumns + ", " +
                             StampColumnsOf("WorkCalendarMSPCalendarCrossReference") + ", " + kPlanOpenedColumns + ", ";
    // A deleted calendar is known only by the log: its id and the name it had.
    if (deleted)
        return head +
               "WorkCalendarMaintenanceLog.WorkCalendarID AS wcnmCalendarID, WorkCalendarMaintenanceLog.OldFieldValue AS "
               "wcnmCalendarName, NULL AS wcnmTimeZoneID" +
               PairedCalendarJoins() +
               " INNER JOIN WorkCalendarMaintenanceLog ON WorkCalendarMSPCalendarCrossReference.WorkCalendarID = "
               "WorkCalendarMaintenanceLog.WorkCalendarID";
    // The log branch above gives its columns these same three names, with NULL for the time zone,
    // so a reader need not know which branch ran. Here the inner join drops a pairing whose
    // calendar no longer has a row in WorkCalendarNames.
    return head + "WorkCalendarNames.wcnmCalendarID, WorkCalendarNames.wcnmCalendarName, WorkCalendarNames.wcnmTimeZoneID" +
           PairedCalendarJoins() +
           " INNER JOIN WorkCalendarNames ON WorkCalendarMSPCalendarCrossReference.WorkCalendarID = "
           "WorkCalendarNames.wcnmCalendarID";
}

std::string PairedEmployeesSelect(bool deleted) {
    const std::string head = std::string("SELECT ") + kProjectSelectColumns + ", " +
                             StampColumnsOf("EmployeeMSPResourceCrossReference") + ", " + kPlanOpenedColumns + ", ";
    // As with calendars, the log stands in for the missing master row: the employee's number and
    // old name take the aliases that the live branch uses.
    if (deleted)
        return head +
               "EmployeeMaintenanceLog.EmployeeNumber AS \"Employee Number\", EmployeeMaintenanceLog.OldFieldValue AS "
               "\"Employee Name\"" +
               PairedResourceJoins() +
               " INNER JOIN EmployeeMaintenanceLog ON EmployeeMSPResourceCrossReference.EmployeeNumber = "
               "EmployeeMaintenanceLog.EmployeeNumber";
    return head + "EMPLOYEE.\"Employee Number\", " + ProjectEmployeeNameSql() + " AS \"Employee Name\"" +
           PairedResourceJoins() +
           " INNER JOIN EMPLOYEE ON EmployeeMSPResourceCrossReference.EmployeeNumber = EMPLOYEE.\"Employee Number\"";
}

std::string TimesheetProjectsSelect() {
    // DISTINCT folds the items of one employee, project and week: five such items give one row.
    // The plan tables are left joined and give no output column, so a project without a plan stays
    // listed while conditions can still name its plan. PROJECT STATUS and CUSTOMER are not joined,
    // so conditions on these columns have no table to refer to here.
    return std::string("SELECT DISTINCT ") + kProjectSelectColumns + ", EMPLOYEE.\"Employee Number\", " +
           ProjectEmployeeNameSql() +
           " AS \"Employee Name\", ProjectPlanRunTimesheetItems.pprtWeekEndDate AS \"Week End Date\""
           " FROM ProjectPlanRunTimesheetItems"
           " INNER JOIN EMPLOYEE ON ProjectPlanRunTimesheetItems.pprtEmployeeNumber = EMPLOYEE.\"Employee Number\""
           " INNER JOIN PROJECT ON ProjectPlanRunTimesheetItems.pprtProjectCode = PROJECT.\"Project Code\""
           " LEFT JOIN ProjectMSPPlanCrossReference ON PROJECT.\"Project Code\" = ProjectMSPPlanCrossReference.ProjectCode"
           " LEFT JOIN MSP_PROJECTS_Lite ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID";
}

std::string UsageSelect(orlan::data::Recordset& filter, bool actual) {
    const std::optional<std::string> view = AnalysisViewOf(filter, actual);
    // An empty text tells BuildProjectsViaFilterStatement that the filter's choice has no view,
    // and it then selects nothing.
    if (!view) return {};
    const std::string& v = *view;
    // A view name cannot be a bound parameter, so it is joined into the text.
    return "SELECT DISTINCT " + v + ".ProjectCode AS \"Project Code\", " + v + ".\"Project Title\", " + v +
           ".Status FROM " + v;
}

}  // namespace

orlan::data::Statement BuildProjectsViaFilterStatement(const ProjectFilterSource& source, std::int32_t run,
                                                       const std::string& runType) {
    const clsPlanRunControls& types = source.types;
    // Matters to the delete runs alone: when set, they look for calendars or employees in the
    // maintenance log instead of the live tables. Change runs pass false and read the live tables
    // whatever the filter says.
    const bool autoDetect = prpselection::FilterFlag(source.filter, "AutoDetectUpdates");
    std::string select;
    if (runType == types.pAddCalendar() || runType == types.pAddResource())
        select = std::string("SELECT ") + kProjectSelectColumns + ProjectCoreJoins(true) +
                 " LEFT JOIN MSP_PROJECTS_Lite ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID";
    else if (runType == types.pChangeCalendarDetail()) select = PairedCalendarsSelect(false);
    else if (runType == types.pDeleteCalendar()) select = PairedCalendarsSelect(autoDetect);
    else if (runType == types.pChangeResourceDetail()) select = PairedEmployeesSelect(false);
    else if (runType == types.pDeleteResource()) select = PairedEmployeesSelect(autoDetect);
    else if (runType == types.pProjectPlanning() || runType == types.pProjectAnalysis())
        select = UsageSelect(source.filter, true);
    else if (runType == types.pUpdateActualWork() || runType == types.pUpdateRemainingWork())
        select = TimesheetProjectsSelect();
    // A run type or view choice without a select selects nothing.
    if (select.empty()) return {};
    // The where clause is built for the same run type as the select, so its conditions must keep
    // to the tables that the chosen select joins. A new run type needs both sides changed
    // together.
    orlan::data::Statement statement =
        prpselection::SelectWhere(select, BuildProjectsViaFilterWhereSQL(source, run, runType));
    // Only options 2 and 3 together add the second select; with 2 and 1, for example, the first
    // one stands alone. The first select asked for the actual view, the second asks for the other
    // one with its own criteria. Both have the same three columns, as UNION requires, and UNION
    // drops equal rows, so a project with the same title and status in both views is listed once.
    const bool planningOrAnalysis = runType == types.pProjectPlanning() || runType == types.pProjectAnalysis();
    if (planningOrAnalysis && prpselection::FilterOption(source.filter, "PlanORUsageAdvancedCriteria") == 2 &&
        prpselection::FilterOption(source.filter, "ForecastORActualORBothTimeUsage") == 3)
        statement += " UNION " +
                     prpselection::SelectWhere(UsageSelect(source.filter, false), BuildAnalysisCriteria(source, false));
    return statement;
}

}  // namespace ProjectScheduler::prpprojects
