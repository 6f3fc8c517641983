// The class frame, the work totals of a project's plan and the check of a
// task number typed on a timesheet line.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanDetails.h"
#include "ProjectScheduler/messages.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::NzDouble;
using modStringHandler::NzString;
using orlan::Variant;

namespace {

// Work columns hold thousandths of a minute.
double PlanWorkHours(const Variant& work) { return NzDouble(work) / 60.0 / 1000.0; }

// "First sentence" and "second sentence" of a task check message.
std::string TaskCheckMessage(const char* first, const char* second) {
    return std::string(first) + "\r\n\r\n" + second;
}

// Whether an assignment's work is all done: nothing remains and actual work
// equals work; a Null in either test leaves it open.
bool AssignmentWorkComplete(const Variant& work, const Variant& actual, const Variant& remaining) {
    // An unknown figure counts as unfinished, so a Null can never cause a timesheet entry to be
    // refused for completed work.
    if (work.IsNull() || actual.IsNull() || remaining.IsNull()) return false;
    // Both tests must hold. With work 480000, actual 480000 and remaining 0 the assignment is
    // complete; with actual 300000 and remaining 0 it stays open, because the actual work differs
    // from the plan. Three zeros also count as complete.
    return orlan::CDbl(remaining) == 0 && orlan::CDbl(actual) == orlan::CDbl(work);
}

}  // namespace

// Both arguments must be in the same unit, since only their ratio matters: 30 actual of 40 total
// gives 75. A total of zero or less gives 0 instead of a division by zero. The result isn't
// capped, so 60 actual of 40 total gives 150.
double CalculatePercentWorkComplete(double vdblTotalActualWork, double vdblTotalWork) {
    return vdblTotalWork > 0 ? vdblTotalActualWork / vdblTotalWork * 100.0 : 0.0;
}

clsMSPPlanDetails::~clsMSPPlanDetails() { modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent()); }

// The component is initialized from the caller's context first, because the version check then
// works on that same component.
void clsMSPPlanDetails::pInitializeMSPPlanDetails(const CallerContext& context) {
    ThisComponent().Initialize(context);
    modProjectResourcePlanning::CheckMSProjectVersion(ThisComponent());
}

// Adds up the work of a project's plan in hours, task by task, and derives the percentage from the
// sums. The project title takes no part in the lookup. On failure the error is reported, the
// answer is False and all five totals are zero.
bool clsMSPPlanDetails::pGET_MSP_PROJECTS_LiteSummaryDetails_By_MSP_TASK(
    const std::string& vstrProjectCode, const std::string& /*vstrProjectTitle*/, double& rdblTotalWork,
    double& rdblTotalActualWork, double& rdblTotalRemainingWork, double& rdblTotalBaselineWork,
    double& rdblTotalPercentageWorkComplete) {
    Component& component = ThisComponent();
    // Zeroed before anything can fail, so the caller never sees figures left over from an earlier
    // call.
    rdblTotalWork = rdblTotalActualWork = rdblTotalRemainingWork = rdblTotalBaselineWork =
        rdblTotalPercentageWorkComplete = 0;
    support::ScopedRecordset tasks(component);
    try {
        // Kept in the member, not in a local, because ReportFailure reads it from there to show
        // which statement was running.
        mstatement = {
            "SELECT MSP_TASKS_Lite.PROJ_ID, MSP_TASKS_Lite.TASK_ID, MSP_TASKS_Lite.TASK_UID, MSP_TASKS_Lite.TASK_NAME, "
            "MSP_TASKS_Lite.TASK_WORK, MSP_TASKS_Lite.TASK_BASE_WORK, MSP_TASKS_Lite.TASK_ACT_WORK, "
            "MSP_TASKS_Lite.TASK_REM_WORK, MSP_TASKS_Lite.TASK_IS_SUMMARY "
            "FROM MSP_TASKS_Lite INNER JOIN MSP_PROJECTS_Lite ON MSP_TASKS_Lite.PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID "
            "INNER JOIN ProjectMSPPlanCrossReference ON MSP_PROJECTS_Lite.PROJ_ID = ProjectMSPPlanCrossReference.MSP_PROJ_ID "
            "WHERE ProjectMSPPlanCrossReference.ProjectCode = ? ORDER BY MSP_TASKS_Lite.TASK_UID",
            {vstrProjectCode}};
        if (!modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstatement.sql, mstatement.parameters,
                                                               tasks.Ptr()))
            return true;
        // The sums build up in locals and reach the output arguments only after the last row, so
        // an error halfway through the plan doesn't hand back partial totals.
        double work = 0, actual = 0, remaining = 0, baseline = 0;
        for (; !tasks->IsEOF(); tasks->MoveNext()) {
            orlan::data::Recordset& task = *tasks;
            const Variant summary = task["TASK_IS_SUMMARY"].Value();
            // Summary tasks carry the rolled-up work of the tasks below them, so counting them
            // would double the figures: two subtasks of 8 hours under one summary must give 16
            // hours, not 32. A Null flag is treated as an ordinary task.
            if (!summary.IsNull() && orlan::CBool(summary)) continue;
            const Variant uid = task["TASK_UID"].Value();
            // Unique ID 0 is the plan's own project summary task in Microsoft Project, which again
            // repeats the work of the whole plan. Rows without an ID are left out too.
            if (uid.IsNull() || orlan::CLng(uid) <= 0) continue;
            // Each figure is converted to hours before it is added: a stored 480000 becomes 480000
            // / 60 / 1000 = 8.
            work += PlanWorkHours(task["TASK_WORK"].Value());
            actual += PlanWorkHours(task["TASK_ACT_WORK"].Value());
            remaining += PlanWorkHours(task["TASK_REM_WORK"].Value());
            baseline += PlanWorkHours(task["TASK_BASE_WORK"].Value());
        }
        rdblTotalWork = work;
        rdblTotalActualWork = actual;
        rdblTotalRemainingWork = remaining;
        rdblTotalBaselineWork = baseline;
        // Taken from the summed hours and not averaged over the tasks, so large tasks weigh more:
        // 8 of 8 hours on one task and 0 of 24 on another give 8 / 32, or 25 percent, not 50.
        rdblTotalPercentageWorkComplete = CalculatePercentWorkComplete(actual, work);
        return true;
    } catch (...) {
        ReportFailure("-002", messages::kSummaryByTaskError);
        return false;
    }
}

// Decides whether an employee may book time on a task number. It first looks for the employee's
// own assignment to the task and, unless entry is restricted to assignments, falls back to the
// task alone. The facts found then go through the completion and summary tests. True comes with
// the task name and plan IDs filled in; False comes with a message, except after a reported error,
// when the message is empty.
bool clsMSPPlanDetails::pVALIDATE_TimesheetEntry_TaskID(const std::string& vstrProjectCode,
                                                        const std::string& vstrEmployeeNumber, std::int32_t vlngTaskID,
                                                        bool vbolRestrictTimeEntryToTaskAssignments,
                                                        bool vbolDisallowTaskEnttyIfWorkComplete,
                                                        std::string& rstrTaskName, std::int32_t& rlngMSP_PROJ_ID,
                                                        std::int32_t& rlngMSP_ASSN_UID, std::string& rstrReturnMessage) {
    // All four outputs start empty, so each early return below only has to set the message, if it
    // has one.
    rstrTaskName.clear();
    rstrReturnMessage.clear();
    rlngMSP_PROJ_ID = 0;
    rlngMSP_ASSN_UID = 0;
    try {
        TaskFacts facts;
        // A lookup that failed has been reported: the check answers False
        // without a reason rather than pass a database fault off as one.
        LookupResult found = ValidateTaskIDAssignment(vstrProjectCode, vstrEmployeeNumber, vlngTaskID, facts);
        if (found == LookupResult::Failed) return false;
        // Remembered separately because the fallback lookup overwrites found, while the choice of
        // message and the assignment ID further down still depend on which lookup succeeded.
        const bool byAssignment = found == LookupResult::Found;
        if (!byAssignment) {
            // Under this restriction a missing assignment is final, and the plan isn't searched
            // for the task itself. The user is therefore not told whether the task number exists
            // at all.
            if (vbolRestrictTimeEntryToTaskAssignments) {
                rstrReturnMessage =
                    TaskCheckMessage(messages::kNoAssignmentForEmployee, messages::kRestrictedToAssignments);
                return false;
            }
            // The second lookup starts from fresh facts, so nothing from the assignment lookup can
            // mix with those of the task.
            facts = TaskFacts{};
            found = ValidateTaskID(vstrProjectCode, vlngTaskID, facts);
            if (found == LookupResult::Failed) return false;
            if (found == LookupResult::NotFound) {
                rstrReturnMessage = messages::kNoSuchTask;
                return false;
            }
        }
        // Completion is tested before the summary flag, so a finished summary task gets the
        // completion message when this option is on and the summary message when it is off. What
        // counts as complete depends on the lookup: the employee's own assignment in one case, the
        // whole task in the other.
        if (facts.workComplete && vbolDisallowTaskEnttyIfWorkComplete) {
            rstrReturnMessage = TaskCheckMessage(
                byAssignment ? messages::kAssignmentWorkComplete : messages::kTaskWorkComplete,
                messages::kDisallowedWhenComplete);
            return false;
        }
        // This refusal depends on no option: summary tasks take no time, even when the employee is
        // assigned to one.
        if (facts.summary) {
            rstrReturnMessage = TaskCheckMessage(messages::kSummaryTask, messages::kNoTimeOnSummaryTasks);
            return false;
        }
        // Names and IDs are handed out only once every test has passed, so a refused entry never
        // carries a task name or plan ID.
        rstrTaskName = facts.taskName;
        rlngMSP_PROJ_ID = facts.planID;
        // Zero tells the caller that the task was accepted without an assignment of this employee.
        rlngMSP_ASSN_UID = byAssignment ? facts.assignmentUID : 0;
        return true;
    } catch (...) {
        // Cleared again because the exception may have come after some outputs were already set.
        rstrTaskName.clear();
        rstrReturnMessage.clear();
        rlngMSP_PROJ_ID = 0;
        rlngMSP_ASSN_UID = 0;
        ReportFailure("-003", messages::kValidateTaskEntryError);
        return false;
    }
}

// Finds the employee's assignment by following the project to its plan, the plan to its tasks, and
// the task to its assignments and resources. Plan resources are tied to employees by name, so an
// employee whose name differs from the resource name in the plan is not found. Errors are caught
// and reported here, and the caller sees them only as Failed.
clsMSPPlanDetails::LookupResult clsMSPPlanDetails::ValidateTaskIDAssignment(const std::string& vstrProjectCode,
                                                                            const std::string& vstrEmployeeNumber,
                                                                            std::int32_t vlngTaskID, TaskFacts& rfacts) {
    Component& component = ThisComponent();
    support::ScopedRecordset assignment(component);
    try {
        // The parameters must stay in the order of the question marks: project, task, employee.
        // The typed number is compared with TASK_UID, the task's lasting unique ID, and not with
        // TASK_ID, its row number in the plan.
        mstatement = {
            "SELECT MSP_TASKS_Lite.PROJ_ID, MSP_TASKS_Lite.TASK_NAME, MSP_TASKS_Lite.TASK_IS_SUMMARY, "
            "MSP_ASSIGNMENTS_Lite.ASSN_UID, MSP_ASSIGNMENTS_Lite.ASSN_WORK, MSP_ASSIGNMENTS_Lite.ASSN_ACT_WORK, "
            "MSP_ASSIGNMENTS_Lite.ASSN_REM_WORK "
            "FROM PROJECT INNER JOIN ProjectMSPPlanCrossReference "
            "ON PROJECT.\"Project Code\" = ProjectMSPPlanCrossReference.ProjectCode "
            "INNER JOIN MSP_PROJECTS_Lite ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID "
            "INNER JOIN MSP_TASKS_Lite ON MSP_PROJECTS_Lite.PROJ_ID = MSP_TASKS_Lite.PROJ_ID "
            "INNER JOIN MSP_ASSIGNMENTS_Lite ON MSP_TASKS_Lite.TASK_UID = MSP_ASSIGNMENTS_Lite.TASK_UID "
            "AND MSP_TASKS_Lite.PROJ_ID = MSP_ASSIGNMENTS_Lite.PROJ_ID "
            "INNER JOIN MSP_RESOURCES_Lite ON MSP_ASSIGNMENTS_Lite.RES_UID = MSP_RESOURCES_Lite.RES_UID "
            "AND MSP_ASSIGNMENTS_Lite.PROJ_ID = MSP_RESOURCES_Lite.PROJ_ID "
            "INNER JOIN vwORLANEMPLOYEE ON MSP_RESOURCES_Lite.RES_NAME = vwORLANEMPLOYEE.\"Employee Name\" "
            "WHERE PROJECT.\"Project Code\" = ? AND MSP_TASKS_Lite.TASK_UID = ?"
            " AND vwORLANEMPLOYEE.\"Employee Number\" = ?",
            {vstrProjectCode, vlngTaskID, vstrEmployeeNumber}};
        if (!modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstatement.sql, mstatement.parameters,
                                                               assignment.Ptr()) ||
            assignment->IsEOF())
            return LookupResult::NotFound;
        // Only the first row is read, so one assignment represents the task even if the query
        // returns several.
        orlan::data::Recordset& row = *assignment;
        rfacts.taskName = NzString(row["TASK_NAME"].Value());
        rfacts.planID = orlan::CLng(row["PROJ_ID"].Value());
        rfacts.assignmentUID = orlan::CLng(row["ASSN_UID"].Value());
        // Judged on the assignment's own work, so an employee who has finished their share counts
        // as complete while others still have work left on the task.
        rfacts.workComplete = AssignmentWorkComplete(row["ASSN_WORK"].Value(), row["ASSN_ACT_WORK"].Value(),
                                                     row["ASSN_REM_WORK"].Value());
        rfacts.summary = orlan::CBool(row["TASK_IS_SUMMARY"].Value());
        return LookupResult::Found;
    } catch (...) {
        ReportFailure("-005", messages::kValidateAssignmentError);
        return LookupResult::Failed;
    }
}

// Looks the task up in the project's plan without regard to who is assigned. It leaves the
// assignment ID in the facts alone, since there is none to give.
clsMSPPlanDetails::LookupResult clsMSPPlanDetails::ValidateTaskID(const std::string& vstrProjectCode,
                                                                  std::int32_t vlngTaskID, TaskFacts& rfacts) {
    Component& component = ThisComponent();
    support::ScopedRecordset task(component);
    try {
        mstatement = {
            "SELECT MSP_TASKS_Lite.PROJ_ID, MSP_TASKS_Lite.TASK_NAME, MSP_TASKS_Lite.TASK_PCT_WORK_COMP, "
            "MSP_TASKS_Lite.TASK_IS_SUMMARY "
            "FROM PROJECT INNER JOIN ProjectMSPPlanCrossReference "
            "ON PROJECT.\"Project Code\" = ProjectMSPPlanCrossReference.ProjectCode "
            "INNER JOIN MSP_PROJECTS_Lite ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID "
            "INNER JOIN MSP_TASKS_Lite ON MSP_PROJECTS_Lite.PROJ_ID = MSP_TASKS_Lite.PROJ_ID "
            "WHERE PROJECT.\"Project Code\" = ? AND MSP_TASKS_Lite.TASK_UID = ?",
            {vstrProjectCode, vlngTaskID}};
        if (!modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstatement.sql, mstatement.parameters,
                                                               task.Ptr()) ||
            task->IsEOF())
            return LookupResult::NotFound;
        orlan::data::Recordset& row = *task;
        rfacts.taskName = NzString(row["TASK_NAME"].Value());
        rfacts.planID = orlan::CLng(row["PROJ_ID"].Value());
        const Variant percent = row["TASK_PCT_WORK_COMP"].Value();
        // The task is complete only at exactly 100 percent; 99 or a Null percentage leaves it open
        // for entry.
        rfacts.workComplete = !percent.IsNull() && orlan::CDbl(percent) == 100;
        rfacts.summary = orlan::CBool(row["TASK_IS_SUMMARY"].Value());
        return LookupResult::Found;
    } catch (...) {
        ReportFailure("-004", messages::kValidateTaskError);
        return LookupResult::Failed;
    }
}

// Called from the catch blocks, while the exception is still being handled. The step suffix tells
// the failing method apart, and the statement shown is the one last stored in mstatement, so a
// method has to store its statement there before running it.
void clsMSPPlanDetails::ReportFailure(const char* step, const char* text) {
    modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kPlanDetailsCode, step), text,
                                        orlan::data::ShownStatement(mstatement));
}

}  // namespace ProjectScheduler
