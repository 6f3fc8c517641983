// Assignments of resources to tasks of the active plan: creating one (with
// an audit row when it cannot be made), deleting one, their unique IDs in
// the mirrored plan tables, and the actual and remaining work written to
// them from timesheets. Work goes to the plan in minutes.
#include "OrlanShared/ModuleSupport.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/messages.h"
#include "orlan/project/Plan.h"
#include "orlan/value/Format.h"
#include "orlan/value/NumberText.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
namespace project = orlan::project;

namespace {

constexpr int kActualWorkSeries = 10;

std::string MinutesText(double minutes) { return orlan::CStr(orlan::Variant(minutes)); }

}  // namespace

// Adds the resource to the task, then looks the assignment up again to fill resourceID and
// assignmentUID. The outputs count only when the result is true. taskID finds the task in the
// plan; taskUID goes into the audit row.
bool clsMSPPlanUpdate::CreateAssignment(std::int32_t runNumber, const std::string& runType, std::int32_t taskID,
                                        std::int32_t taskUID, const std::string& projectCode,
                                        const std::string& employeeNumber, const std::string& resourceName,
                                        std::int32_t& resourceID, std::int32_t& assignmentUID) {
    try {
        const std::int32_t id = GetResourceID(resourceName);
        // GetResourceID answers 0 when the lookup fails; -1 is treated the same way. The task has
        // not been touched at this point.
        if (id == 0 || id == -1) {
            // The row records a missing resource and not a day's work, hence the empty date and
            // zero hours.
            LogPlanUpdateAudit(runNumber, runType, projectCode, taskUID, employeeNumber, orlan::Date(),
                               orlan::Variant(0.0), messages::kResourceNotFoundAudit);
            return false;
        }
        Retrying([&] { ApplicationOf(mobjMSProject).ActivePlan().Tasks().Item(taskID).Assignments().Add(id, 0); });
        // Confirms that the assignment is really there under this resource name, and supplies the
        // unique ID that the later work updates need.
        if (CheckAssignmentExists(taskID, resourceName, resourceID, assignmentUID)) return true;
        LogPlanUpdateAudit(runNumber, runType, projectCode, taskUID, employeeNumber, orlan::Date(), orlan::Variant(0.0),
                           messages::kAssignmentNotFoundAudit);
        return false;
    } catch (...) {
        ReportFailure("-F10", messages::kCreateAssignmentError);
        return false;
    }
}

// Looks the resource up by name in the active plan. Any exception is reported and becomes 0, which
// CreateAssignment takes as not found.
std::int32_t clsMSPPlanUpdate::GetResourceID(const std::string& resourceName) {
    std::int32_t id = 0;
    try {
        Retrying([&] {
            id = static_cast<std::int32_t>(ApplicationOf(mobjMSProject).ActivePlan().Resources().Item(resourceName).ID());
        });
    } catch (...) {
        ReportFailure("-F17", messages::kGetResourceIDError);
        return 0;
    }
    return id;
}

// The task is addressed by its ID and the assignment by its unique ID, so taskID must be the
// task's present ID in the active plan.
void clsMSPPlanUpdate::DeleteAssignment(std::int32_t taskID, std::int32_t assignmentUID) {
    try {
        Retrying([&] {
            ApplicationOf(mobjMSProject).ActivePlan().Tasks().Item(taskID).Assignments().UniqueID(assignmentUID).Delete();
        });
    } catch (...) {
        ReportFailure("-F11", messages::kDeleteAssignmentError);
    }
}

// One more than the highest assignment ID in the project's mirrored tables: 1, 4 and 9 give 10. An
// empty project gives 1, and so does a failed query after its report. The number is not reserved,
// so a second call before the tables change returns the same one.
std::int32_t clsMSPPlanUpdate::GetNextAssignmentUID(const std::string& projectCode) {
    Component& component = ThisComponent();
    support::ScopedRecordset rows(component);
    std::int32_t next = 1;
    try {
        // The mirrored tables know a plan by PROJ_ID, so the cross reference translates the
        // project code. Descending order puts the highest ID in the first row, the only one read.
        mstatement = {
            "SELECT MSP_ASSIGNMENTS_Lite.ASSN_UID FROM MSP_ASSIGNMENTS_Lite INNER JOIN ProjectMSPPlanCrossReference "
            "ON MSP_ASSIGNMENTS_Lite.PROJ_ID = ProjectMSPPlanCrossReference.MSP_PROJ_ID "
            "WHERE ProjectMSPPlanCrossReference.ProjectCode = ? ORDER BY MSP_ASSIGNMENTS_Lite.ASSN_UID DESC",
            {projectCode}};
        rows.OpenReadOnly(mstatement);
        if (!rows->IsEOF()) next = static_cast<std::int32_t>(orlan::CLng((*rows)["ASSN_UID"].Value())) + 1;
    } catch (...) {
        ReportFailure("-F18", messages::kNextAssignmentUIDError, mstatement);
    }
    return next;
}

// Returns 0 both when no assignment matches and when the query fails; the failure is told apart
// only by its report.
std::int32_t clsMSPPlanUpdate::GetAssignmentUID(const std::string& projectCode, std::int32_t taskUID,
                                                std::int32_t resourceUID) {
    Component& component = ThisComponent();
    support::ScopedRecordset rows(component);
    std::int32_t uid = 0;
    try {
        // The values follow the question marks, task, resource, then project, and not the order of
        // the method's arguments.
        mstatement = {
            "SELECT MSP_ASSIGNMENTS_Lite.ASSN_UID FROM MSP_ASSIGNMENTS_Lite INNER JOIN ProjectMSPPlanCrossReference "
            "ON MSP_ASSIGNMENTS_Lite.PROJ_ID = ProjectMSPPlanCrossReference.MSP_PROJ_ID "
            "WHERE MSP_ASSIGNMENTS_Lite.TASK_UID = ? AND MSP_ASSIGNMENTS_Lite.RES_UID = ? "
            "AND ProjectMSPPlanCrossReference.ProjectCode = ?",
            {taskUID, resourceUID, projectCode}};
        rows.OpenReadOnly(mstatement);
        if (!rows->IsEOF()) uid = static_cast<std::int32_t>(orlan::CLng((*rows)["ASSN_UID"].Value()));
    } catch (...) {
        ReportFailure("-F19", messages::kAssignmentUIDError, mstatement);
    }
    return uid;
}

void clsMSPPlanUpdate::UpdateAssignmentActualWork() {
    try {
        ApplicationOf(mobjMSProject);
    } catch (...) {
        ReportFailure("-F13", messages::kAssignmentActualWorkError);
    }
}

// Sets one day's actual work from a timesheet, 8 hours as 480 minutes. The value replaces what the
// day held, so a caller with several entries for a day must add them up first. Run number, project
// code and employee name are used in the failure text alone.
void clsMSPPlanUpdate::UpdateAssignmentTimephasedActualWork(std::int32_t runNumber, const std::string& runType,
                                                            std::int32_t taskUID, std::int32_t assignmentUID,
                                                            const std::string& projectCode,
                                                            const std::string& employeeName, orlan::Date day,
                                                            double hours) {
    // Stands outside the try block so that the failure text can quote it too.
    const double minutes = hours * 60;
    try {
        // Zero or negative hours leave the day as it is, so this method cannot be used to clear a
        // value written earlier.
        if (minutes <= 0) return;
        const orlan::Variant dayText(PlanDateText(day));
        // The same day as start and end, in units of days, gives a series of one period, which is
        // why item 1 is the right one.
        Retrying([&] {
            ApplicationOf(mobjMSProject)
                .ActivePlan()
                .Tasks()
                .UniqueID(taskUID)
                .Assignments()
                .UniqueID(assignmentUID)
                .TimeScaleData(dayText, dayText, kActualWorkSeries, project::pjTimescaleDays, 1)
                .Item(1)
                .SetValue(orlan::Variant(minutes));
        });
    } catch (...) {
        const std::string detail = "Run Number/Type:- " + std::to_string(runNumber) + "/" + runType +
                                   "\r\nProject Code:- " + projectCode + "\r\nTask UID:- " + std::to_string(taskUID) +
                                   "\r\nEmployee Name:- " + employeeName + "\r\nAssignment UID:- " +
                                   std::to_string(assignmentUID) + "\r\nAssignment Date:- " + DayText(day) +
                                   "\r\nActual Work:- " + MinutesText(minutes);
        // Puts the detail in place of whatever statement the member still held from an earlier
        // query, which has nothing to do with this failure.
        mstatement = {detail, {}};
        ReportFailure("-F16", messages::kTimephasedActualWorkError, detail);
    }
}

// Sets the assignment's whole remaining work, not that of a day. Unlike the actual work, 0 hours
// are written too, so finished work can be brought down to nothing. taskID finds the task, while
// taskUID only appears in the failure text.
void clsMSPPlanUpdate::UpdateAssignmentRemainingWork(std::int32_t taskID, std::int32_t taskUID,
                                                     std::int32_t assignmentUID, double hours) {
    const double minutes = hours * 60;
    try {
        Retrying([&] {
            ApplicationOf(mobjMSProject)
                .ActivePlan()
                .Tasks()
                .Item(taskID)
                .Assignments()
                .UniqueID(assignmentUID)
                .SetRemainingWork(minutes);
        });
    } catch (...) {
        const std::string detail = "Task UID:- " + std::to_string(taskUID) + "\r\nAssignment UID:- " +
                                   std::to_string(assignmentUID) + "\r\nRemaining Work:- " + MinutesText(minutes);
        mstatement = {detail, {}};
        ReportFailure("-F14", messages::kAssignmentRemainingWorkError, detail);
    }
}

// Appends one audit row and returns true once it has been stored. Failures are reported here and
// answered with false, so a lost audit row does not stop the caller's own handling.
bool clsMSPPlanUpdate::LogPlanUpdateAudit(std::int32_t runNumber, const std::string& runType,
                                          const std::string& projectCode, std::int32_t taskUID,
                                          const std::string& employeeNumber, orlan::Date day,
                                          const orlan::Variant& minutes, const std::string& comment) {
    Component& component = ThisComponent();
    support::ScopedRecordset audit(component);
    try {
        // The condition matches no row: the recordset opens with the table's columns but no data,
        // which is all that AddNew needs.
        mstatement = {"SELECT ProjectPlanUpdateAuditLog.* FROM ProjectPlanUpdateAuditLog WHERE 1 = 0", {}};
        // Opened for writing, unlike the queries above, which use OpenReadOnly.
        modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, mstatement.sql, audit.Ptr());

        orlan::data::Recordset& row = *audit;
        row.AddNew();
        row["pualRunID"] = runNumber;
        row["pualType"] = runType;
        row["pualLoggedDateTime"] = orlan::Now();
        row["pualLoggedBySystemUserID"] = component.vstrSystemUserID;
        row["pualLoggedBySystemPID"] = static_cast<std::int32_t>(component.vlngPID);
        row["pualProjectCode"] = projectCode;
        row["pualEmployeeNumber"] = employeeNumber;
        row["pualMSP_TASK_UID"] = taskUID;
        row["pualTaskOrAssignmentDate"] = day;
        // Callers pass minutes and the table keeps hours, so 450 is stored as 7.5. Null is tested
        // first and stored as Null, since it cannot be converted to a number.
        row["pualTaskOrAssignmentHours"] = minutes.IsNull() ? orlan::Variant::Null() : orlan::Variant(orlan::CDbl(minutes) / 60);
        row["pualAuditComment"] = comment;
        // The new row is written to the table by this call; an exception before it leaves no
        // partly filled row.
        row.Update();
        return true;
    } catch (...) {
        ReportFailure("-F22", messages::kAuditLogError, mstatement);
        return false;
    }
}

}  // namespace ProjectScheduler
