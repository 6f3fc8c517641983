// The class frame shared by both builds (initialise, progress, failure
// reports) and the timesheet plan build with its selection and clear.
#include "CommonKit/clsProgressBar.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/WeekEndDateArray.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "PlanDayWindow.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanTime.h"
#include "ProjectScheduler/clsProjOrlanParams.h"
#include "ProjectScheduler/messages.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "ProjectScheduler/modResourceCalendarHandling.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/ui/ProgressPump.h"

namespace ProjectScheduler {

using namespace OrlanShared;

// Sets up the planning component for a caller and builds the logon's timesheet plan rows for one
// employee and week. Initialisation has to come before a build, because the builds work through
// the component's connection and the stored calling object ID. The timesheet build deletes the
// logon's old rows, fills the seven week dates, opens a joined selection and passes it to the
// time-phased walk in mode 1. That walk gathers pending rows in memory, and they are inserted when
// it ends. The statement being run is kept in mstatement, which the failure report can show.
clsMSPPlanTime::clsMSPPlanTime() = default;

// The helper objects go before data access is released, since the parameters object was set up on
// this component's connection. The progress bar is shared, so the reset gives up this object's
// hold and leaves a bar that the caller still holds alive.
clsMSPPlanTime::~clsMSPPlanTime() {
    mobjProgressBar.reset();
    mobjProjOrlanParams.reset();
    modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

// The component is initialised first because the version check takes it and CreateProjOrlanParams
// copies its connection. A repeated call keeps the parameters object made earlier and does not
// read the parameters again. The calling object ID is stored for TimeUsageMainMenuConditions,
// which later looks up the main-menu criteria by it.
void clsMSPPlanTime::pInitializeMSPPlanTime(const CallerContext& context) {
    ThisComponent().Initialize(context);
    mstrCallingObjectID = context.vstrCallingObjectID;
    modProjectResourcePlanning::CheckMSProjectVersion(ThisComponent());
    if (!mobjProjOrlanParams) CreateProjOrlanParams(context);
    modResourceCalendarHandling::ClearBaseCalendarArrays();
}

void clsMSPPlanTime::CreateProjOrlanParams(const CallerContext& context) {
    mobjProjOrlanParams = std::make_unique<clsProjOrlanParams>();
    CallerContext parametersContext = context;
    // The connection is replaced in a copy of the context, so the parameters object works on the
    // component's own connection and the caller's context stays as it was.
    parametersContext.vadoDBConnection = ThisComponent().connection;
    mobjProjOrlanParams->pInitializeProjectOrlanParameters(parametersContext);
    mobjProjOrlanParams->pReadProjectOrlanParameters();
}

// A null pointer is allowed and turns progress display off, as both progress methods test for it.
void clsMSPPlanTime::pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar) {
    mobjProgressBar = std::move(progressBar);
}

void clsMSPPlanTime::InitialiseProgress(std::int32_t lngSteps) {
    if (mobjProgressBar) mobjProgressBar->pInitialiseProgressBar(nullptr, lngSteps);
}

// Events are pumped only after a bar has moved; a build without a bar does not reach DoEvents
// here.
void clsMSPPlanTime::IncrementProgress() {
    if (!mobjProgressBar) return;
    mobjProgressBar->pIncrementProgressBar();
    orlan::ui::DoEvents();
}

// False means either a failure, which has been reported, or a week without planned work, which has
// not. In both cases the second of the two progress steps is not taken.
bool clsMSPPlanTime::pBuildTimesheetEntryPlanWorkfile(const std::string& vstrEmployeeNumber,
                                                      orlan::Date vdteWeekEndDate) {
    try {
        InitialiseProgress(2);
        IncrementProgress();
        if (!SelectTimesheetPlanData(vstrEmployeeNumber, vdteWeekEndDate)) return false;
        IncrementProgress();
        return true;
    } catch (...) {
        ReportPlanTimeFailure("-T01", messages::kBuildPlanError, false);
        return false;
    }
}

bool clsMSPPlanTime::SelectTimesheetPlanData(const std::string& vstrEmployeeNumber, orlan::Date vdteWeekEndDate) {
    Component& component = ThisComponent();
    orlan::data::RecordsetPtr selection;
    try {
        // Clearing comes before the selection, so a week that turns out to have no planned work
        // still ends without rows from an earlier build.
        pClearProjectPlanEntryWorkfile();
        // The array is also what DetermineCounterFromDateArray searches during the walk, so it
        // must be filled before ProcessTimephasedData runs. Positions 0 and 6 are the ends of the
        // selection window.
        modCalendarHandling::BuildWeekEndDateArray(component, vdteWeekEndDate, mdteWeekDates);
        const orlan::Date first = mdteWeekDates[0];
        const orlan::Date last = mdteWeekDates[6];
        const std::string view = kPlanAssignmentView;
        // Each row pairs one time-phased value with one assignment, project
        // and employee, so no two rows are alike.
        mstatement =
            "SELECT " + view + ".ProjectCode, " + view + ".\"Project Title\", " + view + ".TASK_UID, " + view +
            ".TASK_NAME, "
            "MSP_TASKS_Lite.TASK_START_DATE, MSP_TASKS_Lite.TASK_FINISH_DATE, MSP_TASKS_Lite.TASK_DUR_IS_EST, "
            "MSP_TASKS_Lite.TASK_DUR, MSP_TASKS_Lite.TASK_WORK, MSP_TASKS_Lite.TASK_ACT_WORK, "
            "MSP_TASKS_Lite.TASK_REM_WORK, MSP_TASKS_Lite.TASK_DEADLINE, MSP_TASKS_Lite.TASK_CONSTRAINT_TYPE, "
            "MSP_TASKS_Lite.TASK_CONSTRAINT_DATE, MSP_TASKS_Lite.TASK_TYPE, MSP_TASKS_Lite.TASK_IS_EFFORT_DRIVEN, "
            "MSP_TASKS_Lite.TASK_PRIORITY, MSP_TASKS_Lite.TASK_PCT_COMP, MSP_TASKS_Lite.TASK_IGNORES_RES_CAL, "
            "MSP_TASKS_Lite.TASK_CAL_UID, "
            "MSP_ASSIGNMENTS_Lite.RES_UID, MSP_ASSIGNMENTS_Lite.ASSN_START_DATE, MSP_ASSIGNMENTS_Lite.ASSN_FINISH_DATE, "
            "MSP_ASSIGNMENTS_Lite.ASSN_WORK, MSP_ASSIGNMENTS_Lite.ASSN_BASE_WORK, MSP_ASSIGNMENTS_Lite.ASSN_ACT_WORK, "
            "MSP_ASSIGNMENTS_Lite.ASSN_REM_WORK, MSP_ASSIGNMENTS_Lite.ASSN_UNITS, MSP_ASSIGNMENTS_Lite.ASSN_ACT_START, "
            "MSP_ASSIGNMENTS_Lite.ASSN_ACT_FINISH, MSP_ASSIGNMENTS_Lite.ASSN_UID, MSP_ASSIGNMENTS_Lite.PROJ_ID, "
            "MSP_TIMEPHASED_DATA_Lite.*, " +
            view + ".\"Employee Number\"" + PlannedWorkFrom(true) + " AND " + view +
            ".\"Employee Number\" = " + orlan::data::Bound(vstrEmployeeNumber) + " AND " +
            PlannedWorkWindow(first, last);
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstatement.sql, mstatement.parameters, selection);
        bool result = false;
        if (selection && !selection->IsEOF()) {
            const bool walked = ProcessTimephasedData(1, *selection, first, last);
            // The write stands to the left of && so that it runs even when the walk failed. With
            // the operands swapped, a failed walk would leave the gathered rows in the members.
            result = WriteTimesheetPlanRows() && walked;
        }
        selection.reset();
        return result;
    } catch (...) {
        // Pending rows are members and outlive this call, so leaving them would add them to the
        // next build's insert.
        ForgetPendingRows();
        selection.reset();
        ReportPlanTimeFailure("-TS4", messages::kTimesheetPlanSelectError, false);
        return false;
    }
}

// The text ends inside an open WHERE, so callers continue it with " AND ". True adds the
// assignment and task tables that the timesheet columns come from; the time usage build passes
// false and joins neither. Joins match PROJ_ID as well as the UID, which keeps a row within its
// own project.
std::string clsMSPPlanTime::PlannedWorkFrom(bool vbooWithTaskAndAssignment) {
    const std::string view = kPlanAssignmentView;
    // The assignments come first and their values are found by key: the
    // cross join keeps that order where the database would otherwise read
    // every value of the plans.
    std::string from = " FROM " + view + " CROSS JOIN MSP_TIMEPHASED_DATA_Lite";
    if (vbooWithTaskAndAssignment)
        from += " INNER JOIN MSP_ASSIGNMENTS_Lite ON " + view + ".ASSN_UID = MSP_ASSIGNMENTS_Lite.ASSN_UID AND " +
                view + ".PROJ_ID = MSP_ASSIGNMENTS_Lite.PROJ_ID INNER JOIN MSP_TASKS_Lite ON " + view +
                ".TASK_UID = MSP_TASKS_Lite.TASK_UID AND " + view + ".PROJ_ID = MSP_TASKS_Lite.PROJ_ID";
    return from + " WHERE " + view + ".PROJ_ID = MSP_TIMEPHASED_DATA_Lite.PROJ_ID AND " + view +
           ".ASSN_UID = MSP_TIMEPHASED_DATA_Lite.TD_REF_UID AND MSP_TIMEPHASED_DATA_Lite.TD_CATEGORY = 3 AND "
           "(MSP_TIMEPHASED_DATA_Lite.TD_FIELD_ID = 1 OR MSP_TIMEPHASED_DATA_Lite.TD_FIELD_ID = 2)";
}

// The first condition drops assignments whose span misses the window, the second drops single
// values dated outside it. AllocateTimephasedData tests the day again, so the second one saves
// reading and does not alone decide what is stored.
orlan::data::Statement clsMSPPlanTime::PlannedWorkWindow(orlan::Date vdteFirst, orlan::Date vdteLast) {
    const std::string view = kPlanAssignmentView;
    orlan::data::Statement window =
        plandays::SpanMeetsWindow(view + ".ASSN_START_DATE", view + ".ASSN_FINISH_DATE", vdteFirst, vdteLast);
    // Only the window's days can be stored: the other days' values are not read.
    const orlan::data::Statement days =
        plandays::DateWithinWindowDays("MSP_TIMEPHASED_DATA_Lite.TD_DATE", vdteFirst, vdteLast);
    // Without this test an empty day condition would leave a dangling AND in the statement.
    if (!days.sql.empty()) window += " AND " + days;
    return window;
}

// Rows are matched on user and process ID together, so a second session of the same user keeps its
// rows.
void clsMSPPlanTime::pClearProjectPlanEntryWorkfile() {
    Component& component = ThisComponent();
    mstatement = {"DELETE FROM wkTimesheetPlanTasks WHERE wkptSystemUserID = ? AND wkptSystemPID = ?",
                  {component.vstrSystemUserID, component.vlngPID}};
    modDataAccessHandler::ExecuteSQLViaSP(component, mstatement.sql, mstatement.parameters);
}

// Called from catch blocks, where the error being handled is the current one. When the statement
// is asked for, it is whatever mstatement last held, which may be an earlier statement than the
// step that failed.
void clsMSPPlanTime::ReportPlanTimeFailure(const char* step, const char* text, bool withStatement) {
    modErrorHandler::ReportCurrentError(
        ThisComponent(), support::Point(messages::kPlanTimeCode, step), text,
        withStatement ? std::optional<std::string>(orlan::data::ShownStatement(mstatement)) : std::nullopt);
}

}  // namespace ProjectScheduler
