// The review work file of a run's timesheet lines: the lines with their
// items' select flags, then the task names, the plan states and the work in
// service units; and the service-unit work of the resources work file.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/clsPRPTimesheets.h"
#include "ProjectScheduler/messages.h"
#include "TimesheetSelection.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::NzString;
using orlan::Variant;
using prptimesheets::ConditionList;
using prptimesheets::LogonRows;

namespace {

constexpr const char* kNoServiceMark = "~~~~~~~~";

// The plan states of the work file: not open, open read-write, open read-only.
constexpr std::int16_t kPlanNotOpen = 1;
constexpr std::int16_t kPlanOpenReadWrite = 2;
constexpr std::int16_t kPlanOpenReadOnly = 3;

}  // namespace

double clsPRPTimesheets::ServiceUnits(const Variant& hours) const {
    if (mdblServiceUOMMinutes == 0) orlan::Raise(orlan::err::DivisionByZero);
    return modStringHandler::NzDouble(hours) * (60.0 / mdblServiceUOMMinutes);
}

bool clsPRPTimesheets::pBuildTimesheetsSelectedWorkfile(std::int32_t lngRunNumber, const std::string& strRunType,
                                                        const std::string&,
                                                        const std::optional<std::string>& vvarEmployeeNumber,
                                                        std::optional<orlan::Date> vvarWeekEndDate) {
    try {
        ShowProgressKey(messages::kPreparingToBuildDetail);
        InitialiseProgress(3);
        ShowProgressKey(messages::kClearingWorkfiles);
        bool built = pClearWorkfiles();
        IncrementProgress();
        ShowProgressKey(messages::kBuildingDetailWorkfile);
        // Rows left behind by a clearing that failed would be mixed with the new ones.
        if (built)
            built = BuildTimesheetsSelectedWorkfile_FromDAYSHEETDETAIL(lngRunNumber, strRunType, vvarEmployeeNumber,
                                                                       vvarWeekEndDate);
        IncrementProgress();
        ShowProgressKey(messages::kProcessingDetailWorkfile);
        if (built) built = ProcessTimesheetsSelectedWorkfile();
        IncrementProgress();
        return built;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kTimesheetsSelectedCode, "-004"),
                                            messages::kErrorBuildingSelectedWorkfile);
        return false;
    }
}

bool clsPRPTimesheets::BuildTimesheetsSelectedWorkfile_FromDAYSHEETDETAIL(
    std::int32_t lngRunNumber, const std::string& strRunType, const std::optional<std::string>& vvarEmployeeNumber,
    std::optional<orlan::Date> vvarWeekEndDate) {
    if (!IsWorkRunType(strRunType)) return true;
    Component& component = ThisComponent();
    try {
        ConditionList where;
        where.Add("ProjectPlanRunTimesheetItems.pprtRunID = " + orlan::data::Bound(lngRunNumber));
        where.Add("ProjectPlanRunTimesheetItems.pprtType = " + orlan::data::Bound(strRunType));
        where.AddText("DAYSHEETDETAIL.\"Employee Number\"", vvarEmployeeNumber);
        where.AddDay("DAYSHEETDETAIL.\"Week End Date\"", vvarWeekEndDate);
        mstatement =
            orlan::data::Statement{
                "INSERT INTO wkTimesheetApprovalDetail (wktdSystemUserID, wktdSystemPID, wktdWeekEndDate, "
                "wktdEmployeeNumber, wktdItemNumber, wktdTodaysDate, wktdProjectCode, wktdService, wktdServiceItemNumber, "
                "wktdActivity, wktdWorkType, wktdWorkId, wktdCustomerQuoteNumber, wktdProjectType, wktdProcessID, "
                "wktdStageID, wktdBillable, wktdHoursWorked, wktdOverrideRate, wktdOverrideRateIncludingTax, "
                "wktdMSP_TASK_UID, wktdActualWorkHours, wktdRemainingWorkHours, wktdTimesheetUniqueID, wktdAccept) "
                // Typed: DISTINCT takes the logon's values before they meet their columns.
                "SELECT DISTINCT CAST(? AS VARCHAR(50)), CAST(? AS INTEGER), DAYSHEETDETAIL.\"Week End Date\", "
                "DAYSHEETDETAIL.\"Employee Number\", DAYSHEETDETAIL.\"Item Number\", "
                "DAYSHEETDETAIL.\"Todays Date\", DAYSHEETDETAIL.\"Project Code\", COALESCE(DAYSHEETDETAIL.ServiceID, ?), "
                "DAYSHEETDETAIL.ServiceItemNumber, DAYSHEETDETAIL.Activity, DAYSHEETDETAIL.\"Work Type\", "
                "DAYSHEETDETAIL.\"Work Id\", DAYSHEETDETAIL.CustomerQuoteNumber, DAYSHEETDETAIL.ServiceChargeBasis, "
                "DAYSHEETDETAIL.TimeApprovalChargeProcessID, DAYSHEETDETAIL.TimeApprovalChargeStageID, "
                "DAYSHEETDETAIL.Billable, DAYSHEETDETAIL.Hours, DAYSHEETDETAIL.OverrideRate, "
                "DAYSHEETDETAIL.OverrideRateIncludingTax, DAYSHEETDETAIL.MSP_TASK_UID, DAYSHEETDETAIL.Hours, "
                "DAYSHEETDETAIL.HoursRemaining, DAYSHEETDETAIL.TimesheetUniqueID, "
                "ProjectPlanRunTimesheetItems.pprtSelectedFlag "
                "FROM DAYSHEETDETAIL INNER JOIN ProjectPlanRunTimesheetItems "
                "ON DAYSHEETDETAIL.TimesheetUniqueID = ProjectPlanRunTimesheetItems.pprtTimesheetUniqueID WHERE ",
                {component.vstrSystemUserID, component.vlngPID, kNoServiceMark}} +
            where.Joined();
        modDataAccessHandler::ExecuteSQL(component, mstatement.sql, mstatement.parameters);
        return true;
    } catch (...) {
        ReportFailure("-005", messages::kErrorBuildingSelectedWorkfile);
        return false;
    }
}

bool clsPRPTimesheets::ProcessTimesheetsSelectedWorkfile() {
    Component& component = ThisComponent();
    support::ScopedRecordset rows(component);
    try {
        mstatement = "SELECT wkTimesheetApprovalDetail.* FROM wkTimesheetApprovalDetail WHERE " +
                     LogonRows("wkTimesheetApprovalDetail", "wktd");
        rows.OpenDynamic(mstatement);
        for (; !rows->IsEOF(); rows->MoveNext()) {
            orlan::data::Recordset& row = *rows;
            if (NzString(row["wktdService"].Value()) == kNoServiceMark) row["wktdService"] = Variant::Null();
            const std::string project = NzString(row["wktdProjectCode"].Value());
            const Variant task = row["wktdMSP_TASK_UID"].Value();
            const bool hasTask = !modStringHandler::IsNullOrEmpty(task) && orlan::CLng(task) != 0;
            const std::string taskName = hasTask ? GetMSPTaskName(project, orlan::CLng(task)) : std::string();
            if (!task.IsNull() && !hasTask) row["wktdMSP_TASK_UID"] = Variant::Null();
            row["wktdMSP_TASK_NAME"] = taskName;

            std::string holder;
            std::int32_t readOnlyCount = 0;
            std::int32_t readWriteCount = 0;
            modProjectResourcePlanning::CheckPlanOpenState(component, project, holder, readOnlyCount, readWriteCount);
            const std::int16_t state =
                readWriteCount > 0 ? kPlanOpenReadWrite : (readOnlyCount > 0 ? kPlanOpenReadOnly : kPlanNotOpen);
            row["wktdProjectPlanStatus"] = state;
            row["wktdProjectPlanLockedByName"] = holder;
            // The lock's time is not read: always the zero date.
            row["wktdProjectPlanLockedDateTime"] = orlan::kZeroDate;
            row["wktdActualWork"] = ServiceUnits(row["wktdActualWorkHours"].Value());
            row["wktdRemainingWork"] = ServiceUnits(row["wktdRemainingWorkHours"].Value());
            row.Update();
        }
        return true;
    } catch (...) {
        ReportFailure("-006", messages::kErrorProcessingSelectedWorkfile);
        return false;
    }
}

std::string clsPRPTimesheets::GetMSPTaskName(const std::string& projectCode, std::int32_t taskUID) {
    support::ScopedRecordset task(ThisComponent());
    try {
        mstatement = OrlanShared::modProjectResourcePlanning::TaskNameLookup(projectCode, taskUID);
        task.OpenReadOnly(mstatement);
        if (task.Empty()) return {};
        return NzString((*task)["TASK_NAME"].Value());
    } catch (...) {
        ReportFailure("-007", messages::kErrorGettingTaskName);
        return {};
    }
}

bool clsPRPTimesheets::pRecalculateRESOURCESWorkfile_ActualAndRemainingWork() {
    support::ScopedRecordset rows(ThisComponent());
    try {
        mstatement =
            "SELECT wkprActualWorkHours, wkprRemainingWorkHours, wkprActualWork, wkprRemainingWork "
            "FROM wkProjectPlanResourcesSelected WHERE " +
            LogonRows("wkProjectPlanResourcesSelected", "wkpr");
        rows.OpenDynamic(mstatement);
        bool any = false;
        for (; !rows->IsEOF(); rows->MoveNext()) {
            orlan::data::Recordset& row = *rows;
            row["wkprActualWork"] = ServiceUnits(row["wkprActualWorkHours"].Value());
            row["wkprRemainingWork"] = ServiceUnits(row["wkprRemainingWorkHours"].Value());
            row.Update();
            any = true;
        }
        return any;
    } catch (...) {
        ReportFailure("-008", messages::kErrorRecalculatingResourcesWork);
        return false;
    }
}

bool clsPRPTimesheets::pRecalculateDETAILWorkfile_ActualAndRemainingWork() {
    support::ScopedRecordset rows(ThisComponent());
    try {
        mstatement =
            "SELECT wktdActualWork, wktdActualWorkHours, wktdRemainingWork, wktdRemainingWorkHours "
            "FROM wkTimesheetApprovalDetail WHERE " +
            LogonRows("wkTimesheetApprovalDetail", "wktd");
        rows.OpenDynamic(mstatement);
        bool any = false;
        for (; !rows->IsEOF(); rows->MoveNext()) {
            orlan::data::Recordset& row = *rows;
            row["wktdActualWork"] = ServiceUnits(row["wktdActualWorkHours"].Value());
            row["wktdRemainingWork"] = ServiceUnits(row["wktdRemainingWorkHours"].Value());
            row.Update();
            any = true;
        }
        return any;
    } catch (...) {
        ReportFailure("-009", messages::kErrorRecalculatingWorkfileWork);
        return false;
    }
}

}  // namespace ProjectScheduler
