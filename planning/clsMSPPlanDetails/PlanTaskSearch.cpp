// The plan task search: the tasks and assignments of every project's plan
// that meet the user's filters, written to the logon's search rows in one
// statement.
#include <vector>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "PlanDayWindow.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanDetails.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;

namespace {

// Bounds the search form passes for "no date".
const orlan::Date kSearchNoDateFrom = orlan::DateSerial(1900, 1, 1);
// Both bounds are compared with the date part of the user's dates, so a time of day on a bound
// doesn't make it look like a real date.
const orlan::Date kSearchNoDateTo = orlan::DateSerial(2100, 1, 1);

bool SearchFilterEmpty(const std::string& text) { return modStringHandler::IsNullOrEmpty(orlan::Variant(text)); }

// The LIKE pattern that finds the text anywhere, its own wildcards taken as
// plain characters.
std::string ContainsPattern(const std::string& text) {
    std::string pattern = "%";
    for (char c : text) {
        // The exclamation mark is escaped as well because it is the escape character itself.
        // Searching for 50%_a! gives the pattern %50!%!_a!!%, which finds that literal text
        // anywhere in a name. The character must match the ESCAPE clause in
        // BuildTaskSearchWhereClause.
        if (c == '%' || c == '_' || c == '!') pattern += '!';
        pattern += c;
    }
    return pattern + "%";
}

// The plan tables of a project, with the assignment joins inner or left.
std::string TaskSearchFrom(bool innerAssignments) {
    // One choice governs all three joins from assignment to employee. Left joins keep tasks
    // without assignments, and resources that match no employee; inner joins drop both.
    const std::string join = innerAssignments ? " INNER JOIN " : " LEFT JOIN ";
    return " FROM PROJECT INNER JOIN ProjectMSPPlanCrossReference "
           "ON PROJECT.\"Project Code\" = ProjectMSPPlanCrossReference.ProjectCode "
           "INNER JOIN MSP_PROJECTS_Lite ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID "
           "INNER JOIN MSP_TASKS_Lite ON MSP_PROJECTS_Lite.PROJ_ID = MSP_TASKS_Lite.PROJ_ID" +
           join +
           "MSP_ASSIGNMENTS_Lite ON MSP_TASKS_Lite.TASK_UID = MSP_ASSIGNMENTS_Lite.TASK_UID "
           "AND MSP_TASKS_Lite.PROJ_ID = MSP_ASSIGNMENTS_Lite.PROJ_ID" +
           join +
           "MSP_RESOURCES_Lite ON MSP_ASSIGNMENTS_Lite.PROJ_ID = MSP_RESOURCES_Lite.PROJ_ID "
           "AND MSP_ASSIGNMENTS_Lite.RES_UID = MSP_RESOURCES_Lite.RES_UID" +
           join + "vwORLANEMPLOYEE ON MSP_RESOURCES_Lite.RES_NAME = vwORLANEMPLOYEE.\"Employee Name\"";
}

// Joins the tests in list order, with AND between them but not before the first. The parameters
// travel with their text, so each value stays in line with its question mark. An empty list would
// give an empty condition, which the caller avoids by always adding a task number test.
orlan::data::Statement JoinedByAnd(const std::vector<orlan::data::Statement>& tests) {
    orlan::data::Statement joined;
    for (const orlan::data::Statement& test : tests) joined += (joined.sql.empty() ? "" : " AND ") + test;
    return joined;
}

}  // namespace

// Fills the work table with one set of rows for tasks and one for assignments, joined by UNION and
// inserted by a single statement. The rows are marked with the user, the process ID and the
// search's object ID, which keeps the results of different logons apart. The request number and
// the task UID arguments are not used as filters.
bool clsMSPPlanDetails::pPROJECT_PLAN_TASK_SEARCH(std::int32_t vlngCompanyID, const std::string& vstrProjectCode,
                                                  const std::string& vstrCustomerCode,
                                                  const std::string& vstrEmployeeCode,
                                                  const std::string& /*vstrRequestNumber*/, std::int16_t vintTASK_ID,
                                                  std::int16_t /*vintTASK_UID*/, const std::string& vstrTASK_NAME,
                                                  bool vbolAllDates, orlan::Date vdteDateFrom, orlan::Date vdteDateTo,
                                                  bool vbolRestrictToTasksWithAssignments,
                                                  std::int16_t vintCompletedOrOpenOption) {
    Component& component = ThisComponent();
    // The previous result has to go first, because the insert below only adds rows and would
    // otherwise mix two searches. This call handles its own errors, so it can stand outside the
    // try block.
    ClearTaskSearchWorkfile();
    try {
        // Typed, as the select lists of a UNION give the server no column to take a type from.
        const orlan::data::Statement logon{
            "CAST(? AS VARCHAR(50)), CAST(? AS INTEGER), CAST(? AS VARCHAR(20))",
            {component.vstrSystemUserID, component.vlngPID, messages::kTaskSearchObjectID}};
        // A condition that cannot be built ends the search here: a filter
        // left out would widen the result.
        const orlan::data::Statement taskWhere = BuildTaskSearchWhereClause(
            "Tasks", vlngCompanyID, vstrProjectCode, vstrCustomerCode, vstrEmployeeCode, vintTASK_ID, vstrTASK_NAME,
            vbolAllDates, vdteDateFrom, vdteDateTo, vbolRestrictToTasksWithAssignments, vintCompletedOrOpenOption);
        // Takes the same filters as the task half. Only the name of the half differs, and it
        // decides whether open or completed is judged on the assignment's remaining work or the
        // task's.
        const orlan::data::Statement assignmentWhere =
            BuildTaskSearchWhereClause("Assignments", vlngCompanyID, vstrProjectCode, vstrCustomerCode,
                                       vstrEmployeeCode, vintTASK_ID, vstrTASK_NAME, vbolAllDates, vdteDateFrom,
                                       vdteDateTo, vbolRestrictToTasksWithAssignments, vintCompletedOrOpenOption);
        const std::string resourceName =
            vbolRestrictToTasksWithAssignments ? "SUBSTRING(MSP_RESOURCES_Lite.RES_NAME, 1, 255)"
                                               : "SUBSTRING(MSP_RESOURCES_Lite.RES_NAME, 1, 50)";
        // The joins reach down to the employee only so that the filters can test assignments and
        // employees; no assignment column is selected. A task with three assignments therefore
        // yields three equal rows, which DISTINCT reduces to one. The empty resource name marks
        // the row as a task and not an assignment.
        const orlan::data::Statement taskHalf =
            "SELECT DISTINCT " + logon +
            ", PROJECT.CompanyID AS SearchCompanyID, PROJECT.\"Project Code\" AS SearchProjectCode, "
            "MSP_TASKS_Lite.TASK_ID AS SearchTaskID, MSP_TASKS_Lite.TASK_UID AS SearchTaskUID, "
            "SUBSTRING(MSP_TASKS_Lite.TASK_NAME, 1, 255) AS SearchTaskName, '' AS SearchResourceName, "
            "COALESCE(MSP_TASKS_Lite.TASK_WORK, 0) AS SearchWork, 0 AS SearchUnits, "
            "COALESCE(MSP_TASKS_Lite.TASK_ACT_WORK, 0) AS SearchActualWork, "
            "COALESCE(MSP_TASKS_Lite.TASK_REM_WORK, 0) AS SearchRemainingWork, "
            "MSP_TASKS_Lite.TASK_START_DATE AS SearchStartDate, MSP_TASKS_Lite.TASK_FINISH_DATE AS SearchFinishDate, "
            "COALESCE(MSP_TASKS_Lite.TASK_PCT_WORK_COMP, 0) AS SearchPercentWorkComplete, "
            "PROJECT.CompanyID AS SearchRowCompanyID" +
            TaskSearchFrom(false) + " WHERE " + taskWhere;
        // The columns must match the task half in number, order and type, since UNION pairs them
        // by position and takes their names from the first half. The percentage is worked out here
        // from the assignment: 30 done of 40 gives 75, and zero or missing work gives 0 without
        // dividing.
        const orlan::data::Statement assignmentHalf =
            "SELECT DISTINCT " + logon +
            ", PROJECT.CompanyID, PROJECT.\"Project Code\", MSP_TASKS_Lite.TASK_ID, MSP_TASKS_Lite.TASK_UID, "
            "SUBSTRING(MSP_TASKS_Lite.TASK_NAME, 1, 255), " +
            resourceName +
            ", COALESCE(MSP_ASSIGNMENTS_Lite.ASSN_WORK, 0), COALESCE(MSP_ASSIGNMENTS_Lite.ASSN_UNITS, 0), "
            "COALESCE(MSP_ASSIGNMENTS_Lite.ASSN_ACT_WORK, 0), COALESCE(MSP_ASSIGNMENTS_Lite.ASSN_REM_WORK, 0), "
            "MSP_ASSIGNMENTS_Lite.ASSN_START_DATE, MSP_ASSIGNMENTS_Lite.ASSN_FINISH_DATE, "
            "CASE WHEN COALESCE(MSP_ASSIGNMENTS_Lite.ASSN_WORK, 0) = 0 THEN 0 "
            "ELSE COALESCE(MSP_ASSIGNMENTS_Lite.ASSN_ACT_WORK, 0) / MSP_ASSIGNMENTS_Lite.ASSN_WORK * 100 END, "
            "PROJECT.CompanyID" +
            TaskSearchFrom(vbolRestrictToTasksWithAssignments) + " WHERE " + assignmentWhere;
        // The insert list pairs by position with the 17 selected columns: three for the logon,
        // then company, project, task number, task UID, task name, resource name and so on. A
        // column added in one place must be added in both halves too, and the ORDER BY numbers
        // shifted if it comes before them. Number 4, for example, is the company because the logon
        // takes up the first three.
        mstatement =
            "INSERT INTO wkGenericSubFormMapping (wkgwSystemUserID, wkgwSystemPID, wkgwObjectID, wkgwNumericField3, "
            "wkgwTextField1, wkgwNumericField1, wkgwNumericField2, wkgwTextField4, wkgwTextField3, wkgwDoubleField1, "
            "wkgwDoubleField2, wkgwDoubleField3, wkgwDoubleField4, wkgwDateField1, wkgwDateField2, wkgwDoubleField5, "
            "wkgwCompanyID) " +
            taskHalf + " UNION " + assignmentHalf +
            // Company, project, task number, start, finish, resource name.
            " ORDER BY 4, 5, 6, 14, 15, 9";
        modDataAccessHandler::ExecuteSQL(component, mstatement.sql, mstatement.parameters);
        return true;
    } catch (...) {
        ReportFailure("-S01", messages::kTaskSearchError);
        return false;
    }
}

// Deletes only the rows carrying this user, process ID and object ID, so other searches and logons
// keep theirs. An error is reported under its own step and not passed on to the caller.
void clsMSPPlanDetails::ClearTaskSearchWorkfile() {
    Component& component = ThisComponent();
    try {
        mstatement = {
            "DELETE FROM wkGenericSubFormMapping WHERE wkgwSystemUserID = ? AND wkgwSystemPID = ? AND wkgwObjectID = ?",
            {component.vstrSystemUserID, component.vlngPID, messages::kTaskSearchObjectID}};
        modDataAccessHandler::ExecuteSQLViaSP(component, mstatement.sql, mstatement.parameters);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kPlanDetailsCode, "-S02"),
                                            std::string(":- ") + messages::kClearSearchError,
                                            orlan::data::ShownStatement(mstatement));
    }
}

// Collects the tests for one half and joins them with AND. An empty filter adds no test and so
// doesn't narrow the result. User values go in as parameters, never as part of the SQL text.
orlan::data::Statement clsMSPPlanDetails::BuildTaskSearchWhereClause(
    const std::string& vstrHalf, std::int32_t vlngCompanyID, const std::string& vstrProjectCode,
    const std::string& vstrCustomerCode, const std::string& vstrEmployeeCode, std::int16_t vintTASK_ID,
    const std::string& vstrTASK_NAME, bool vbolAllDates, orlan::Date vdteDateFrom, orlan::Date vdteDateTo,
    bool vbolRestrictToTasksWithAssignments, std::int16_t vintCompletedOrOpenOption) const {
    std::vector<orlan::data::Statement> tests;
    // Any name other than this one selects the assignment tests, so the spelling must match the
    // caller's exactly.
    if (vstrHalf == "Tasks") {
        // The task half uses left joins, so this test is what drops tasks without assignments:
        // their RES_UID is Null, and a comparison with Null is not true in SQL.
        if (vbolRestrictToTasksWithAssignments) tests.push_back({"MSP_ASSIGNMENTS_Lite.RES_UID > 0", {}});
        // Option 1 keeps completed work and option 2 open work; any other value adds neither test.
        // A Null in remaining work meets neither condition, so such rows appear only when no
        // option is chosen.
        if (vintCompletedOrOpenOption == 1) tests.push_back({"MSP_TASKS_Lite.TASK_REM_WORK = 0", {}});
        if (vintCompletedOrOpenOption == 2) tests.push_back({"MSP_TASKS_Lite.TASK_REM_WORK > 0", {}});
    } else {
        // Needed here whatever the restriction says, because with left joins a task without
        // assignments would otherwise come back as an assignment row with no resource.
        tests.push_back({"MSP_ASSIGNMENTS_Lite.RES_UID > 0", {}});
        if (vintCompletedOrOpenOption == 1) tests.push_back({"MSP_ASSIGNMENTS_Lite.ASSN_REM_WORK = 0", {}});
        if (vintCompletedOrOpenOption == 2) tests.push_back({"MSP_ASSIGNMENTS_Lite.ASSN_REM_WORK > 0", {}});
    }
    // Company 0 stands for all companies.
    if (vlngCompanyID != 0) tests.push_back({"PROJECT.CompanyID = ?", {vlngCompanyID}});
    if (!SearchFilterEmpty(vstrProjectCode)) tests.push_back({"PROJECT.\"Project Code\" = ?", {vstrProjectCode}});
    if (!SearchFilterEmpty(vstrCustomerCode)) tests.push_back({"PROJECT.\"Customer Code\" = ?", {vstrCustomerCode}});
    // This column comes from the last of the left joins, so setting the filter also removes tasks
    // that have no assignment for this employee.
    if (!SearchFilterEmpty(vstrEmployeeCode))
        tests.push_back({"vwORLANEMPLOYEE.\"Employee Number\" = ?", {vstrEmployeeCode}});
    // Zero or less means any task, yet a test is still added. It keeps the list from ever being
    // empty, which the WHERE in front of the condition and the AND before the date test both rely
    // on.
    if (vintTASK_ID <= 0)
        tests.push_back({"MSP_TASKS_Lite.TASK_ID > 0", {}});
    else
        tests.push_back({"MSP_TASKS_Lite.TASK_ID = ?", {vintTASK_ID}});
    if (!SearchFilterEmpty(vstrTASK_NAME))
        tests.push_back({"MSP_TASKS_Lite.TASK_NAME LIKE ? ESCAPE '!'", {ContainsPattern(vstrTASK_NAME)}});
    const orlan::data::Statement condition = JoinedByAnd(tests);
    // Dates count only when both bounds are real ones. From 1 March 2024 to 31 March 2024 adds the
    // range test, while 1 January 1900 as the start or 1 January 2100 as the end leaves it out
    // altogether.
    const bool dated = !vbolAllDates && vdteDateFrom.DatePart() != kSearchNoDateFrom &&
                       vdteDateTo.DatePart() != kSearchNoDateTo;
    if (!dated) return condition;
    // In both halves it is the task's span that must meet the range.
    return condition + " AND " +
           plandays::SpanMeetsWindow("MSP_TASKS_Lite.TASK_START_DATE", "MSP_TASKS_Lite.TASK_FINISH_DATE", vdteDateFrom,
                                     vdteDateTo);
}

}  // namespace ProjectScheduler
