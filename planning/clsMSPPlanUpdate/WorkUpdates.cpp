// Timesheet hours carried into a project's plan: each row's task found by
// unique ID, the employee's assignment found or made, and the day's actual
// work or the remaining work written; what cannot be written goes to the
// plan update audit log.
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/Recordset.h"
#include "orlan/project/Plan.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
namespace project = orlan::project;

bool clsMSPPlanUpdate::pUPDATE_MPP_For_ActualWork(std::int32_t vlngRunNumber, const std::string& vstrRunType,
                                                  orlan::data::Recordset& vrstTimesheetsSelected,
                                                  const std::string& vstrProjectCode,
                                                  const std::string& vstrProjectTitle) {
    return UpdatePlanWork(WorkKind::Actual, vlngRunNumber, vstrRunType, vrstTimesheetsSelected, vstrProjectCode,
                          vstrProjectTitle);
}

bool clsMSPPlanUpdate::pUPDATE_MPP_For_RemainingWork(std::int32_t vlngRunNumber, const std::string& vstrRunType,
                                                     orlan::data::Recordset& vrstTimesheetsSelected,
                                                     const std::string& vstrProjectCode,
                                                     const std::string& vstrProjectTitle) {
    return UpdatePlanWork(WorkKind::Remaining, vlngRunNumber, vstrRunType, vrstTimesheetsSelected, vstrProjectCode,
                          vstrProjectTitle);
}

// Walks the rows from the recordset's current position to its end and closes the plan once, after
// the last row. For remaining work the rows must arrive grouped by employee and task with the
// latest day first, because only the first row of each group is written. The result tells whether
// the walk and the closing went through, not whether every row was written.
bool clsMSPPlanUpdate::UpdatePlanWork(WorkKind kind, std::int32_t runNumber, const std::string& runType,
                                      orlan::data::Recordset& rows, const std::string& projectCode,
                                      const std::string& projectTitle) {
    const bool actual = kind == WorkKind::Actual;
    bool done = false;
    // A plan that did not open gets no row, so that no other plan is written.
    if (pOpen_MPP_ORLAN_Project(projectCode, projectTitle, false, true)) {
        try {
            std::string previousEmployee;
            std::int32_t previousTask = 0;
            for (; !rows.IsEOF(); rows.MoveNext()) {
                if (!actual) {
                    // Only the first row of a run of one employee and task: the latest day's estimate.
                    const std::string employee = modStringHandler::NzString(rows["pprtEmployeeNumber"].Value());
                    const auto task = static_cast<std::int32_t>(orlan::CLng(rows["MSP_TASK_UID"].Value()));
                    // Only neighbouring rows are compared. For employee E1 with tasks 10, 10, 11,
                    // 10 the first, third and fourth rows are written; the last counts as first
                    // again because task 11 came between.
                    const bool first = employee != previousEmployee || task != previousTask;
                    previousEmployee = employee;
                    previousTask = task;
                    if (!first) continue;
                }
                // The row's result is deliberately left out of the outcome: UpdateRowWork reports
                // its own failure, and the next rows are still written.
                UpdateRowWork(kind, runNumber, runType, rows);
            }
            done = ClosePlan(true, false);
        } catch (...) {
            // The error is reported before the plan is closed, while the exception that caused it
            // is still the current one.
            ReportFailure(actual ? "-A01" : "-W01", actual ? messages::kActualWorkError : messages::kRemainingWorkMemberError);
            // Never left open half written: closed without saving.
            CloseOwnPlanUnsaved();
        }
    }
    mobjMSProject.reset();
    return done;
}

// Finds the task, then the assignment, then writes the hours. False is returned for a failed task
// lookup or an exception. A task missing from the plan, or an assignment that could not be made,
// ends the row with true, as there is nothing further to write for it.
bool clsMSPPlanUpdate::UpdateRowWork(WorkKind kind, std::int32_t runNumber, const std::string& runType,
                                     orlan::data::Recordset& row) {
    const bool actual = kind == WorkKind::Actual;
    try {
        // The view is applied again for each row, so that no row depends on the view that the work
        // on the previous one left behind.
        Retrying([&] { ApplicationOf(mobjMSProject).ApplyView("Task Usage", true); });
        const auto taskUID = static_cast<std::int32_t>(orlan::CLng(row["MSP_TASK_UID"].Value()));
        const std::string employeeNumber = modStringHandler::NzString(row["pprtEmployeeNumber"].Value());
        const std::string employeeName = modStringHandler::NzString(row["Employee Name"].Value());
        const std::string projectCode = modStringHandler::NzString(row["pprtProjectCode"].Value());
        // Kept as a Variant so that a Null stays distinguishable from zero hours until the audit
        // entry is made.
        const orlan::Variant hours = row[actual ? "SumOfACTUALHours" : "HoursRemaining"].Value();
        std::string taskName;
        std::int32_t taskID = 0;
        orlan::Date start;
        // The lookup has three outcomes, and Failed must not be treated as Missing: a lookup that
        // broke down says nothing about whether the task is in the plan, so it gets no "not found"
        // audit entry. It also supplies the taskID that the assignment calls below need.
        const TaskLookup task = CheckTaskExistsByID(taskUID, taskName, taskID, start);
        if (task == TaskLookup::Failed) return false;
        if (task == TaskLookup::Missing) {
            // The audit log is given minutes: 7.5 hours become 450. Null hours are passed on as
            // Null instead of as 0.
            const orlan::Variant minutes = hours.IsNull() ? orlan::Variant::Null() : orlan::Variant(orlan::CDbl(hours) * 60);
            LogPlanUpdateAudit(runNumber, runType, projectCode, taskUID, employeeNumber,
                               orlan::CDate(row["Todays Date"].Value()), minutes, messages::kTaskNotFoundAudit);
            return true;
        }
        std::int32_t resourceID = 0, assignmentUID = 0;
        // CreateAssignment runs only when no assignment was found. Both calls work with the same
        // resourceID and assignmentUID, so the writing below need not know which of them
        // succeeded.
        if (!CheckAssignmentExists(taskID, employeeName, resourceID, assignmentUID) &&
            !CreateAssignment(runNumber, runType, taskID, taskUID, projectCode, employeeNumber, employeeName, resourceID,
                              assignmentUID))
            return true;
        // Actual work belongs to one day, so the row's date goes along with the hours. Remaining
        // work is a single figure for the assignment and has no date; its hours pass through
        // NzDouble.
        if (actual)
            UpdateAssignmentTimephasedActualWork(runNumber, runType, taskUID, assignmentUID, projectCode, employeeName,
                                                 orlan::CDate(row["Todays Date"].Value()), orlan::CDbl(hours));
        else
            UpdateAssignmentRemainingWork(taskID, taskUID, assignmentUID, modStringHandler::NzDouble(hours));
        return true;
    } catch (...) {
        ReportFailure(actual ? "-A02" : "-W02", actual ? messages::kActualWorkError : messages::kRemainingWorkRowError);
        return false;
    }
}

}  // namespace ProjectScheduler
