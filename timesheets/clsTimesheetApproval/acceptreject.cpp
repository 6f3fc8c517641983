// Finishing a review: the work of corrected hours, and moving the ticked day
// rows one stage forward or back in one transaction, every one or none.
#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/clsTimesheetApproval.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "OrlanShared/modTimesheetApproval.h"
#include "Support.h"
#include "orlan/value/Value.h"

namespace HoursCapture {

using namespace approval;
using namespace OrlanShared;
using modStringHandler::NzDouble;
using modStringHandler::NzString;
using modStringHandler::VariantToBoolean;
using orlan::Variant;

namespace {

// The stage a day row should move to could not be found: no run-time error,
// but the call cannot go on.
struct StageNotDetermined {};

}  // namespace

bool clsTimesheetApproval::pUpdateTimesheetApprovalWorkfileWork() {
    Component& component = ThisComponent();
    support::ScopedRecordset rows(component);
    try {
        const double factor = WorkFactor();
        mstrSQL = "SELECT wkTimesheetApprovalDetail.wktdActualWork, wkTimesheetApprovalDetail.wktdActualWorkHours, "
                  "wkTimesheetApprovalDetail.wktdRemainingWork, wkTimesheetApprovalDetail.wktdRemainingWorkHours "
                  "FROM wkTimesheetApprovalDetail WHERE " + LogonCondition("wktd");
        rows.OpenDynamic(mstrSQL);
        if (rows.Empty()) return false;
        mstrSQL = "DELETE FROM wkTimesheetApproval WHERE " + LogonCondition("wkta");
        modDataAccessHandler::ExecuteSQL(component, mstrSQL);
        for (; !rows->IsEOF(); rows->MoveNext()) {
            (*rows)["wktdActualWork"] = NzDouble((*rows)["wktdActualWorkHours"].Value()) * factor;
            const Variant remaining = (*rows)["wktdRemainingWorkHours"].Value();
            if (!remaining.IsNull()) (*rows)["wktdRemainingWork"] = orlan::CDbl(remaining) * factor;
            rows->Update();
        }
        rows.Close();
        // The flags are not rolled up again here: the caller asks for that.
        return GenerateApprovalSummary();
    } catch (...) {
        ReportFailure("-001", messages::kErrorUpdatingWorkfile);
        return false;
    }
}

void clsTimesheetApproval::pAcceptRejectTimesheets() {
    Component& component = ThisComponent();
    mbooSomeTimesheetsNotAccepted = false;
    mbooSomeTimesheetsNotRejected = false;
    support::ScopedRecordset summary(component);
    support::ScopedRecordset detail(component);
    try {
        // Summary rows with a tick on at least one detail row: flags True or Null.
        mstrSQL = "SELECT * FROM wkTimesheetApproval WHERE " + LogonCondition("wkTimesheetApproval.wkta") +
                  " AND (wkTimesheetApproval.wktaAccept <> 0 OR wkTimesheetApproval.wktaAccept IS NULL"
                  " OR wkTimesheetApproval.wktaReject <> 0 OR wkTimesheetApproval.wktaReject IS NULL)";
        summary.OpenReadOnly(mstrSQL);
        if (summary.Empty()) return;
        component.connection->BeginTrans();
        for (; !summary->IsEOF(); summary->MoveNext()) {
            mstrSQL = DetailRowsOf(*summary);
            detail.OpenReadOnly(mstrSQL);
            for (; !detail->IsEOF(); detail->MoveNext()) MoveDetailRow(*detail);
            detail.Close();
        }
        component.connection->CommitTrans();
    } catch (const StageNotDetermined&) {
        RollBackTransaction();
        const std::string point = Point("-008");
        modErrorHandler::ReportError(component, point, point + messages::kErrorDeterminingStage + orlan::vbCrLf,
                                     ErrObject{}, mstrSQL);
    } catch (...) {
        const ErrObject err = ErrFromCurrentException();
        RollBackTransaction();
        const std::string point = Point("-007");
        modErrorHandler::ReportError(component, point,
                                     modErrorHandler::ErrorMessage(point, messages::kErrorUpdatingStage, err), err,
                                     mstrSQL);
    }
}

void clsTimesheetApproval::RollBackTransaction() {
    Component& component = ThisComponent();
    try {
        if (component.connection && component.connection->TransactionLevel() > 0) component.connection->RollbackTrans();
    } catch (...) {
        ReportFailure("-007", messages::kErrorUpdatingStage);
    }
}

void clsTimesheetApproval::MoveDetailRow(orlan::data::Recordset& detail) {
    Component& component = ThisComponent();
    auto value = [&](const char* column) { return detail[column].Value(); };
    const std::string project = NzString(value("wktdProjectCode"));
    const long process = orlan::CLng(value("wktdProcessID"));
    const long stage = orlan::CLng(value("wktdStageID"));
    if (VariantToBoolean(value("wktdAccept"))) {
        const long next =
            modTimesheetApproval::GetAdjacentTimesheetStage(component, "NEXT", project, kChargeProcess, process, stage);
        if (next == 0) throw StageNotDetermined{};
        if (!MoveDayRow(detail, next)) mbooSomeTimesheetsNotAccepted = true;
    }
    if (VariantToBoolean(value("wktdReject"))) {
        const long previous = modTimesheetApproval::GetAdjacentTimesheetStage(component, "PREVIOUS", project,
                                                                              kChargeProcess, process, stage);
        if (previous == 0) throw StageNotDetermined{};
        // Back to draft only while the employee's week is open for entry.
        const std::optional<long> sequence = StageSequence(kChargeProcess, process, previous);
        if (sequence && *sequence == kDraftSequence &&
            IsEmployeeClosedForEntry(orlan::CDate(value("wktdWeekEndDate")), NzString(value("wktdEmployeeNumber"))))
            mbooSomeTimesheetsNotRejected = true;
        else if (!MoveDayRow(detail, previous))
            mbooSomeTimesheetsNotRejected = true;
    }
}

bool clsTimesheetApproval::MoveDayRow(orlan::data::Recordset& detail, long toStage) {
    auto value = [&](const char* column) { return detail[column].Value(); };
    mstrSQL = "SELECT DAYSHEETDETAIL.TimeApprovalChargeStageID FROM DAYSHEETDETAIL "
              "WHERE DAYSHEETDETAIL.\"Week End Date\" = " + DayLiteral(orlan::CDate(value("wktdWeekEndDate"))) +
              " AND DAYSHEETDETAIL.\"Employee Number\" = " + Text(NzString(value("wktdEmployeeNumber"))) +
              " AND DAYSHEETDETAIL.\"Item Number\" = " + Number(static_cast<long>(orlan::CLng(value("wktdItemNumber")))) +
              " AND DAYSHEETDETAIL.\"Todays Date\" = " + DayLiteral(orlan::CDate(value("wktdTodaysDate")));
    support::ScopedRecordset day(ThisComponent());
    day.OpenDynamic(mstrSQL);
    if (day.Empty()) return true;  // deleted meanwhile: nothing to move, nothing to say
    // A row another approver or process moved meanwhile is left where it is.
    const Variant current = (*day)["TimeApprovalChargeStageID"].Value();
    if (current.IsNull() || orlan::CLng(current) != orlan::CLng(value("wktdStageID"))) return false;
    (*day)["TimeApprovalChargeStageID"] = static_cast<std::int32_t>(toStage);
    day->Update();
    return true;
}

bool clsTimesheetApproval::IsEmployeeClosedForEntry(orlan::Date weekEndDate, const std::string& employeeNumber) {
    const std::optional<Variant> open =
        FirstValue("SELECT WeekEndTimeControl.wetcOpenFlag FROM WeekEndTimeControl "
                   "WHERE WeekEndTimeControl.wetcWeekEndDate = " + DayLiteral(weekEndDate) +
                   " AND WeekEndTimeControl.wetcEmployeeNumber = " + Text(employeeNumber));
    return !(open && VariantToBoolean(*open));
}

}  // namespace HoursCapture
