// Whether a timesheet line may be selected for a plan run, whether the
// negative lines of a run may be, and whether a line's hours may change.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/clsPRPTimesheets.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "TimesheetSelection.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::IsNullOrEmpty;
using modStringHandler::NzString;
using orlan::Variant;
using prptimesheets::ConditionList;

bool clsPRPTimesheets::pCanTimesheetBeSelected(std::int32_t, const std::string&, std::int32_t vlngTimesheetUniqueID,
                                               std::string& rstrReturnMessage) {
    rstrReturnMessage.clear();
    support::ScopedRecordset line(ThisComponent());
    try {
        mstatement = {
            "SELECT vwORLAN_PRP_USE_ActualUsage_Plan.MSP_PROJ_ID, vwORLAN_PRP_USE_ActualUsage_Plan.MSP_TASK_UID, "
            "vwORLAN_PRP_USE_ActualUsage_Plan.PROJ_MACHINE_ID, "
            // The count is kept as a flag, which reads as -1 when set.
            "CASE WHEN vwORLAN_PRP_USE_ActualUsage_Plan.PROJ_READ_WRITE <> 0 THEN 1 ELSE 0 END AS OpenForEditing, "
            "MSP_TASKS_Lite.TASK_UID, MSP_TASKS_Lite.TASK_IS_SUMMARY FROM vwORLAN_PRP_USE_ActualUsage_Plan "
            "LEFT JOIN MSP_TASKS_Lite ON vwORLAN_PRP_USE_ActualUsage_Plan.MSP_TASK_UID = MSP_TASKS_Lite.TASK_UID "
            "AND vwORLAN_PRP_USE_ActualUsage_Plan.MSP_PROJ_ID = MSP_TASKS_Lite.PROJ_ID "
            "WHERE vwORLAN_PRP_USE_ActualUsage_Plan.TimesheetUniqueID = ?",
            {vlngTimesheetUniqueID}};
        line.OpenReadOnly(mstatement);
        if (line.Empty()) return true;
        auto value = [&](const char* column) -> const Variant& { return (*line)[column].Value(); };
        if (value("MSP_PROJ_ID").IsNull()) {
            rstrReturnMessage = messages::kNoProjectPlan;
        } else if (IsNullOrEmpty(value("MSP_TASK_UID"))) {
            rstrReturnMessage = messages::kNoTaskUID;
        } else if (IsNullOrEmpty(value("TASK_UID"))) {
            rstrReturnMessage = std::string(messages::kTaskNoLongerInPlan) + messages::kPostedTaskNote;
        } else if (orlan::CBool(value("TASK_IS_SUMMARY"))) {
            rstrReturnMessage = std::string(messages::kSummaryTaskNotSelectable) + messages::kPostedTaskNote;
        } else if (orlan::CLng(value("OpenForEditing")) != 0 || !IsNullOrEmpty(value("PROJ_MACHINE_ID"))) {
            rstrReturnMessage = messages::kPlanLockedForEditing;
        }
        return rstrReturnMessage.empty();
    } catch (...) {
        // A line that could not be checked is not taken.
        ReportFailure("-017", messages::kErrorCheckingTimesheetSelectable);
        return false;
    }
}

bool clsPRPTimesheets::pCanNegativeTimesheetsBeSelected(std::int32_t vlngRunNumber, const std::string&,
                                                        std::string& rstrReturnMessage,
                                                        const std::optional<std::string>& vstrEmployeeNumber,
                                                        const std::optional<std::string>& vstrProjectCode,
                                                        std::optional<std::int32_t> vlngTaskUID,
                                                        std::optional<orlan::Date> vdteTimesheetDate) {
    rstrReturnMessage.clear();
    support::ScopedRecordset groups(ThisComponent());
    try {
        ConditionList where;
        where.Add("ProjectPlanRunTimesheetItems.pprtRunID = " + orlan::data::Bound(vlngRunNumber));
        where.AddText("ProjectPlanRunTimesheetItems.pprtEmployeeNumber", vstrEmployeeNumber);
        where.AddText("ProjectPlanRunTimesheetItems.pprtProjectCode", vstrProjectCode);
        // Lines without a plan task belong to task 0.
        if (vlngTaskUID) where.Add("COALESCE(DAYSHEETDETAIL.MSP_TASK_UID, 0) = " + orlan::data::Bound(*vlngTaskUID));
        where.AddDay("DAYSHEETDETAIL.\"Todays Date\"", vdteTimesheetDate);
        // Every group of the run counts, not only the first one returned.
        mstatement =
            "SELECT ProjectPlanRunTimesheetItems.pprtProjectCode, ProjectPlanRunTimesheetItems.pprtEmployeeNumber, "
            "vwORLANEMPLOYEE.\"Employee Name\", DAYSHEETDETAIL.\"Todays Date\", DAYSHEETDETAIL.MSP_PROJ_ID, "
            "DAYSHEETDETAIL.MSP_TASK_UID, DAYSHEETDETAIL.MSP_ASSN_UID, ProjectPlanRunTimesheetItems.pprtRunID, "
            "SUM(DAYSHEETDETAIL.Hours) AS SumOfACTUALHours, SUM(DAYSHEETDETAIL.HoursRemaining) AS SumOfREMAININGHours "
            "FROM ProjectPlanRunTimesheetItems INNER JOIN DAYSHEETDETAIL "
            "ON ProjectPlanRunTimesheetItems.pprtTimesheetUniqueID = DAYSHEETDETAIL.TimesheetUniqueID "
            "INNER JOIN vwORLANEMPLOYEE ON vwORLANEMPLOYEE.\"Employee Number\" = DAYSHEETDETAIL.\"Employee Number\" "
            "WHERE " +
            where.Joined() +
            " GROUP BY ProjectPlanRunTimesheetItems.pprtProjectCode, ProjectPlanRunTimesheetItems.pprtEmployeeNumber, "
            "vwORLANEMPLOYEE.\"Employee Name\", DAYSHEETDETAIL.\"Todays Date\", DAYSHEETDETAIL.MSP_PROJ_ID, "
            "DAYSHEETDETAIL.MSP_TASK_UID, DAYSHEETDETAIL.MSP_ASSN_UID, ProjectPlanRunTimesheetItems.pprtRunID "
            "HAVING SUM(DAYSHEETDETAIL.Hours) < 0 "
            "ORDER BY ProjectPlanRunTimesheetItems.pprtEmployeeNumber, DAYSHEETDETAIL.\"Todays Date\"";
        groups.OpenReadOnly(mstatement);
        if (groups.Empty()) return true;
        rstrReturnMessage = messages::kNegativeGroupSum;
        return false;
    } catch (...) {
        ReportFailure("-N02", messages::kErrorCheckingNegativeTimesheets);
        return false;
    }
}

bool clsPRPTimesheets::pCanACTUALTimesheetHoursBeChanged(orlan::Date vdteWeekEndDate,
                                                         const std::string& vstrEmployeeNumber,
                                                         std::int16_t vintItemNumber, orlan::Date vdteServiceDate,
                                                         std::string& rstrReturnMessage) {
    rstrReturnMessage.clear();
    support::ScopedRecordset runs(ThisComponent());
    try {
        mstatement = {
            "SELECT ProjectPlanRunTimesheetItems.pprtRunID, ProjectPlanRunControl.pprcStatus "
            "FROM vwORLAN_PRP_USE_ActualUsage_Plan INNER JOIN ProjectPlanRunTimesheetItems "
            "ON vwORLAN_PRP_USE_ActualUsage_Plan.TimesheetUniqueID = ProjectPlanRunTimesheetItems.pprtTimesheetUniqueID "
            "INNER JOIN ProjectPlanRunControl ON ProjectPlanRunTimesheetItems.pprtRunID = ProjectPlanRunControl.pprcRunID "
            "INNER JOIN ProjectPlanRunStatus ON ProjectPlanRunControl.pprcStatus = ProjectPlanRunStatus.pprsStatus "
            "WHERE vwORLAN_PRP_USE_ActualUsage_Plan.\"Week End Date\" = ?"
            " AND vwORLAN_PRP_USE_ActualUsage_Plan.\"Employee Number\" = ?"
            " AND vwORLAN_PRP_USE_ActualUsage_Plan.\"Item Number\" = ?"
            " AND vwORLAN_PRP_USE_ActualUsage_Plan.\"Todays Date\" = ? AND ProjectPlanRunTimesheetItems.pprtType = ?"
            " ORDER BY ProjectPlanRunTimesheetItems.pprtRunID",
            {orlan::Variant(vdteWeekEndDate.DatePart()), vstrEmployeeNumber, vintItemNumber,
             orlan::Variant(vdteServiceDate.DatePart()), mobjPlanRunControls->pUpdateActualWork()}};
        runs.OpenReadOnly(mstatement);
        // A run still writing the line decides before one that has written it;
        // reviewed and cancelled runs hold nothing.
        for (; !runs->IsEOF(); runs->MoveNext()) {
            const std::string status = NzString((*runs)["pprcStatus"].Value());
            const std::string run = orlan::CStr((*runs)["pprtRunID"].Value());
            if (status == mobjPlanRunControls->pCreatedStatus() ||
                status == mobjPlanRunControls->pUpdatingProjectsStatus())
            {
                rstrReturnMessage = messages::kAlreadyAssignedToRun + run + ".";
                return false;
            }
            if (status == mobjPlanRunControls->pCompletedStatus() && rstrReturnMessage.empty())
                rstrReturnMessage = messages::kAlreadyUploadedOnRun + run + ".";
        }
        return rstrReturnMessage.empty();
    } catch (...) {
        ReportFailure("-077", messages::kErrorCheckingHoursChangeable);
        return false;
    }
}

}  // namespace ProjectScheduler
