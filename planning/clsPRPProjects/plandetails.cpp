// A project's plan values as a run item takes them from the mirrored plan.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectCriteria.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler::prpprojects {

using orlan::Variant;

namespace {

// Opens every select of PlanDetailsStatement and ends in a comma, so at least one more column must
// follow. ReadMSPProjectPlanDetails reads the columns by name, so a name changed here must change
// there too.
constexpr const char* kPlanDetailColumns =
    "SELECT MSP_PROJECTS_Lite.PROJ_INFO_START_DATE, MSP_PROJECTS_Lite.PROJ_INFO_FINISH_DATE, "
    "MSP_PROJECTS_Lite.PROJ_INFO_CURRENT_DATE, MSP_PROJECTS_Lite.PROJ_INFO_STATUS_DATE, "
    "MSP_PROJECTS_Lite.PROJ_INFO_CAL_NAME, MSP_PROJECTS_Lite.PROJ_INFO_SCHED_FROM, "
    "MSP_PROJECTS_Lite.PROJ_POOL_ATTACHED_TO, MSP_PROJECTS_Lite.PROJ_IS_RES_POOL, MSP_PROJECTS_Lite.PROJ_LAST_SAVED, "
    "MSP_PROJECTS_Lite.PROJ_READ_ONLY, MSP_PROJECTS_Lite.PROJ_READ_WRITE, MSP_PROJECTS_Lite.PROJ_MACHINE_ID, ";
// Closes the column list and so has no comma at its end; a column special to one run type goes in
// before it.
constexpr const char* kPlanProjectColumns =
    "PROJECT.\"Project Title\", PROJECT.Status, ProjectMSPPlanCrossReference.LastOpenedDateTime, "
    "ProjectMSPPlanCrossReference.LastOpenedBySystemUserID";
// Starts from the plan and inner joins its pairing, so a project without a plan gives no row in
// the selects that use it.
constexpr const char* kPlanPairing =
    " FROM MSP_PROJECTS_Lite INNER JOIN ProjectMSPPlanCrossReference ON MSP_PROJECTS_Lite.PROJ_ID = "
    "ProjectMSPPlanCrossReference.MSP_PROJ_ID";
constexpr const char* kPlanProject =
    " INNER JOIN PROJECT ON ProjectMSPPlanCrossReference.ProjectCode = PROJECT.\"Project Code\"";

// Keeps Null away from CDate and lets the caller leave a field at its default when the plan has no
// such date.
std::optional<orlan::Date> PlanDate(const Variant& value) {
    if (value.IsNull()) return std::nullopt;
    return orlan::CDate(value);
}

}  // namespace

orlan::data::Statement PlanDetailsStatement(const clsPlanRunControls& types, const std::string& runType,
                                            const PlanRowKey& key) {
    // Holds the WHERE and its first condition, so further conditions are appended with AND. The
    // key is bound, not written into the text.
    const orlan::data::Statement pairedProject =
        " WHERE ProjectMSPPlanCrossReference.ProjectCode = " + orlan::data::Bound(key.projectCode);
    // The joins start from PROJECT and are left joins, so a project without a plan still gives a
    // row, with Null in all plan columns. The Null checks in ReadMSPProjectPlanDetails depend on
    // this case.
    if (runType == types.pAddCalendar() || runType == types.pAddResource() || runType == types.pProjectPlanning() ||
        runType == types.pProjectAnalysis())
        // Every project, with or without a plan.
        return std::string(kPlanDetailColumns) + kPlanProjectColumns +
               " FROM PROJECT LEFT JOIN ProjectMSPPlanCrossReference ON ProjectMSPPlanCrossReference.ProjectCode = "
               "PROJECT.\"Project Code\" LEFT JOIN MSP_PROJECTS_Lite ON MSP_PROJECTS_Lite.PROJ_ID = "
               "ProjectMSPPlanCrossReference.MSP_PROJ_ID WHERE PROJECT.\"Project Code\" = " +
               orlan::data::Bound(key.projectCode);
    // Actual and remaining work need a plan to update, so the inner pairing is used here and a
    // project without one gives no row.
    if (runType == types.pUpdateActualWork() || runType == types.pUpdateRemainingWork())
        return std::string(kPlanDetailColumns) + kPlanProjectColumns + kPlanPairing + kPlanProject + pairedProject;
    // The key's calendar id narrows the plan's calendars to one, so it must be filled for these
    // run types. The pairing is matched on plan and calendar id together.
    if (runType == types.pChangeCalendarDetail() || runType == types.pDeleteCalendar())
        return std::string(kPlanDetailColumns) + "WorkCalendarMSPCalendarCrossReference.WorkCalendarID, " +
               kPlanProjectColumns + kPlanPairing +
               " INNER JOIN MSP_CALENDARS_Lite ON MSP_PROJECTS_Lite.PROJ_ID = MSP_CALENDARS_Lite.PROJ_ID"
               " INNER JOIN WorkCalendarMSPCalendarCrossReference ON MSP_CALENDARS_Lite.PROJ_ID = "
               "WorkCalendarMSPCalendarCrossReference.MSP_PROJ_ID AND MSP_CALENDARS_Lite.CAL_UID = "
               "WorkCalendarMSPCalendarCrossReference.MSP_CAL_UID" +
               kPlanProject + pairedProject +
               " AND WorkCalendarMSPCalendarCrossReference.WorkCalendarID = " + orlan::data::Bound(key.calendarID);
    // Same shape as the calendar select, but narrowed by the key's employee number.
    if (runType == types.pChangeResourceDetail() || runType == types.pDeleteResource())
        return std::string(kPlanDetailColumns) + "EmployeeMSPResourceCrossReference.EmployeeNumber, " +
               kPlanProjectColumns + kPlanPairing +
               " INNER JOIN MSP_RESOURCES_Lite ON MSP_PROJECTS_Lite.PROJ_ID = MSP_RESOURCES_Lite.PROJ_ID"
               " INNER JOIN EmployeeMSPResourceCrossReference ON MSP_RESOURCES_Lite.PROJ_ID = "
               "EmployeeMSPResourceCrossReference.MSP_PROJ_ID AND MSP_RESOURCES_Lite.RES_UID = "
               "EmployeeMSPResourceCrossReference.MSP_RES_UID" +
               kPlanProject + pairedProject +
               " AND EmployeeMSPResourceCrossReference.EmployeeNumber = " + orlan::data::Bound(key.employeeNumber);
    // Any other run type gets an empty statement, which the reader takes as nothing to read.
    return {};
}

ProjectPlanDetails ReadMSPProjectPlanDetails(const clsPlanRunControls& types, const std::string& runType,
                                             const PlanRowKey& key) {
    using OrlanShared::modStringHandler::IsNullOrEmpty;
    using OrlanShared::modStringHandler::NzString;
    ProjectPlanDetails details;
    // Nothing is caught in this function, so a failed query or conversion goes on to the caller.
    const orlan::data::Statement statement = PlanDetailsStatement(types, runType, key);
    if (statement.sql.empty()) return details;

    OrlanShared::support::ScopedRecordset plan(ThisComponent());
    plan.OpenReadOnly(statement);
    // Here and on an empty statement the details go back with their defaults; where there is a
    // row, only the first is read.
    if (plan.Empty()) return details;
    orlan::data::Recordset& row = *plan;
    const auto value = [&](const char* column) -> const Variant& { return row[column].Value(); };
    details.projectTitle = NzString(value("Project Title"));
    details.projectStatus = NzString(value("Status"));
    ProjectPlanValues& v = details.values;
    // A Null date leaves the default of the field in place; the three dates below follow the same
    // rule.
    if (const auto d = PlanDate(value("PROJ_INFO_START_DATE"))) v.startDate = *d;
    if (const auto d = PlanDate(value("PROJ_INFO_FINISH_DATE"))) v.finishDate = *d;
    if (const auto d = PlanDate(value("PROJ_INFO_CURRENT_DATE"))) v.currentDate = *d;
    if (const auto d = PlanDate(value("PROJ_INFO_STATUS_DATE"))) v.statusDate = *d;
    const Variant& scheduleFrom = value("PROJ_INFO_SCHED_FROM");
    // The plan's 0 becomes 2 and any other number becomes 1; a Null leaves the default.
    if (!scheduleFrom.IsNull()) v.scheduleFrom = orlan::CLng(scheduleFrom) == 0 ? 2 : 1;
    // The column exists only in the calendar select, so the read has to sit behind the same run
    // type test that PlanDetailsStatement uses.
    if (runType == types.pChangeCalendarDetail() || runType == types.pDeleteCalendar()) {
        const Variant& calendar = value("WorkCalendarID");
        if (!calendar.IsNull()) v.calendarID = orlan::CInt(calendar);
    }
    if (!IsNullOrEmpty(value("PROJ_INFO_CAL_NAME"))) v.calendarName = orlan::CStr(value("PROJ_INFO_CAL_NAME"));
    const Variant& pool = value("PROJ_POOL_ATTACHED_TO");
    // There is no flag for sharing in the row: a plan shares resources exactly when it names a
    // pool, and the name is emptied otherwise so that the two fields agree.
    v.shareResources = !IsNullOrEmpty(pool);
    v.resourcePoolName = v.shareResources ? orlan::CStr(pool) : std::string();
    const Variant& readWrite = value("PROJ_READ_WRITE");
    const Variant& readOnly = value("PROJ_READ_ONLY");
    // Read-write is tested first and wins: 1 and 1 give status 2, 0 and 1 give 3, 0 and 0 give 1.
    // If either value is Null, as for a project without a plan, the default status stays.
    if (!readWrite.IsNull() && !readOnly.IsNull())
        details.planStatus = orlan::CLng(readWrite) > 0 ? 2 : orlan::CLng(readOnly) > 0 ? 3 : 1;
    // Machine and time of the last save are taken as the lock's holder and time only for status 2;
    // otherwise both fields keep their defaults.
    if (details.planStatus == 2) {
        details.lockedBy = NzString(value("PROJ_MACHINE_ID"));
        // The last save stays a date and time, to the second.
        if (const auto saved = PlanDate(value("PROJ_LAST_SAVED"))) details.lockedDateTime = *saved;
    }
    // These three are fixed starting values for the run item and not read from the plan.
    v.resourcePoolTakesPrecedence = true;
    v.priority = 500;
    v.templateFilename.clear();
    const Variant& isPool = value("PROJ_IS_RES_POOL");
    // Null is tested first, so it counts as no pool and never reaches CBool.
    v.isToBeResourcePool = !isPool.IsNull() && orlan::CBool(isPool);
    details.lastOpenedBy = NzString(value("LastOpenedBySystemUserID"));
    const Variant& opened = value("LastOpenedDateTime");
    details.lastOpenedDateTime = opened.IsNull() ? orlan::Date{} : orlan::CDate(opened);
    // Says that a row was read, not that a plan exists: with the left joined select it is also set
    // for a project without a plan.
    details.found = true;
    return details;
}

}  // namespace ProjectScheduler::prpprojects
