// The summary work table of the run (one row per employee, week, charge
// process, stage and currency), the object's five totals, and the summary
// rows' three-state select flags.
#include <cmath>

#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/clsTimesheetsSelected.h"
#include "BillingEngine/messages.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "orlan/value/Value.h"
#include "selection/Selection.h"

namespace BillingEngine {

using namespace OrlanShared;
using orlan::Variant;
using support::Bound;
using support::Statement;

namespace {

constexpr const char* kSummaryColumns =
    "INSERT INTO wkTimesheetApproval (wktaSystemUserID, wktaSystemPID, wktaEmployeeNumber, wktaWeekEndDate, "
    "wktaProcessID, wktaStageID, wktaCurrencyCode, wktaHoursBilled, wktaHoursNonBilled, wktaTotalHours, "
    "wktaChargeHours, wktaChargeAmount, wktaAccept, wktaReject, wktaProcessName, wktaProcessStageDescription) ";

constexpr const char* kGroupColumns =
    "wkTimesheetApprovalDetail.wktdSystemUserID, wkTimesheetApprovalDetail.wktdSystemPID, "
    "wkTimesheetApprovalDetail.wktdEmployeeNumber, wkTimesheetApprovalDetail.wktdWeekEndDate, "
    "wkTimesheetApprovalDetail.wktdProcessID, wkTimesheetApprovalDetail.wktdStageID, "
    "wkTimesheetApprovalDetail.wktdCurrencyCode";

// The grouped rows' columns, in kGroupColumns' order.
constexpr const char* kGroupedColumns =
    "Grouped.wktdSystemUserID, Grouped.wktdSystemPID, Grouped.wktdEmployeeNumber, Grouped.wktdWeekEndDate, "
    "Grouped.wktdProcessID, Grouped.wktdStageID, Grouped.wktdCurrencyCode";

constexpr const char* kSummedColumns[] = {"wktdHoursBilled", "wktdHoursNonBilled", "wktdTotalHours",
                                          "wktdChargeHours", "wktdChargeAmount"};

constexpr const char* kNameColumns = "TimesheetAppPro.tiapProcessName, TimesheetAppProStages.tiasProcessStageDescription";

// A group's process and stage of the charge processes: a key each, so a
// group meets at most one row of each.
constexpr const char* kNamesOfGroup =
    " INNER JOIN TimesheetAppPro ON Grouped.wktdProcessID = TimesheetAppPro.tiapProcessID "
    "INNER JOIN TimesheetAppProStages ON TimesheetAppPro.tiapProcessID = TimesheetAppProStages.tiasProcessID "
    "AND TimesheetAppPro.tiapProcessType = TimesheetAppProStages.tiasProcessType "
    "AND Grouped.wktdStageID = TimesheetAppProStages.tiasProcessStageID";

}  // namespace

bool clsTimesheetsSelected::GenerateSummaryWorkfile() {
    try {
        // The detail rows are summed by their keys first and the names joined
        // to each sum after: the names follow from the process and stage, so
        // the sums are those of grouping by the names too, and the rows' own
        // look-ups are not made once a detail row. Written in the keys' order.
        std::string sums, summed;
        for (const char* column : kSummedColumns) {
            sums += std::string(", SUM(wkTimesheetApprovalDetail.") + column + ") AS " + column;
            summed += std::string(", Grouped.") + column;
        }
        // Accept and reject start False.
        mstatement = std::string(kSummaryColumns) + "SELECT " + kGroupedColumns + summed + ", 0, 0, " + kNameColumns +
                     " FROM (SELECT " + kGroupColumns + sums + " FROM wkTimesheetApprovalDetail WHERE " +
                     support::LogonCondition("wkTimesheetApprovalDetail.wktd") + " GROUP BY " + kGroupColumns +
                     ") Grouped" + kNamesOfGroup + " WHERE TimesheetAppPro.tiapProcessType = 'CHG' ORDER BY " +
                     kGroupedColumns;
        modDataAccessHandler::ExecuteSQL(ThisComponent(), mstatement);
        return true;
    } catch (...) {
        ReportFailure("-007", messages::kErrorGeneratingSummary, true);
        return false;
    }
}

bool clsTimesheetsSelected::CalculateTotals() {
    mdblTotalBillable = mdblTotalNonBillable = mdblTotalHours = mdblTotalChargeHours = mdblTotalChargeAmount = 0;
    support::ScopedRecordset rows(ThisComponent());
    try {
        mstatement = "SELECT wkTimesheetApproval.* FROM wkTimesheetApproval WHERE " +
                     support::LogonCondition("wkTimesheetApproval.wkta");
        rows.OpenReadOnly(mstatement);
        // A Null sum cannot be added: the totals stay as far as they got.
        for (; !rows->IsEOF(); rows->MoveNext()) {
            mdblTotalBillable += orlan::CDbl((*rows)["wktaHoursBilled"].Value());
            mdblTotalNonBillable += orlan::CDbl((*rows)["wktaHoursNonBilled"].Value());
            mdblTotalHours += orlan::CDbl((*rows)["wktaTotalHours"].Value());
            mdblTotalChargeHours += orlan::CDbl((*rows)["wktaChargeHours"].Value());
            mdblTotalChargeAmount += orlan::CDbl((*rows)["wktaChargeAmount"].Value());
        }
        return true;
    } catch (...) {
        ReportFailure("-008", messages::kErrorCalculatingTotals);
        return false;
    }
}

Statement clsTimesheetsSelected::BuildSummaryRowCriteria(const Variant& weekEndDate, const Variant& employeeNumber,
                                                         const Variant& processID, const Variant& stageID,
                                                         const Variant& currencyCode) {
    return " WHERE " + support::LogonCondition("wkTimesheetApprovalDetail.wktd") +
           Statement{
               " AND wkTimesheetApprovalDetail.wktdWeekEndDate = ?"
               " AND wkTimesheetApprovalDetail.wktdEmployeeNumber = ? AND wkTimesheetApprovalDetail.wktdProcessID = ?"
               " AND wkTimesheetApprovalDetail.wktdStageID = ? AND wkTimesheetApprovalDetail.wktdCurrencyCode = ?",
               {orlan::CDate(weekEndDate).DatePart(), orlan::CStr(employeeNumber), orlan::CLng(processID),
                orlan::CLng(stageID), orlan::CStr(currencyCode)}};
}

bool clsTimesheetsSelected::SetupSelectFlag() {
    Component& component = ThisComponent();
    support::CommittedStep step(*component.connection);
    try {
        if (SummaryKeysAreWhole()) SetSelectFlagsAtOnce();
        else WalkSelectFlags();
        step.Commit();
        return true;
    } catch (...) {
        ReportFailure("-009", messages::kErrorSettingSelectFlag);
        return false;
    }
}

bool clsTimesheetsSelected::SummaryKeysAreWhole() {
    support::ScopedRecordset summary(ThisComponent());
    mstatement =
        "SELECT wkTimesheetApproval.wktaWeekEndDate, wkTimesheetApproval.wktaEmployeeNumber, "
        "wkTimesheetApproval.wktaProcessID, wkTimesheetApproval.wktaStageID, "
        "wkTimesheetApproval.wktaCurrencyCode FROM wkTimesheetApproval WHERE " +
        support::LogonCondition("wkTimesheetApproval.wkta");
    summary.OpenReadOnly(mstatement);
    for (orlan::data::Recordset& row = *summary; !row.IsEOF(); row.MoveNext()) {
        for (const char* column :
             {"wktaWeekEndDate", "wktaEmployeeNumber", "wktaProcessID", "wktaStageID", "wktaCurrencyCode"})
            if (row[column].Value().IsNull()) return false;
        const double week = orlan::CDate(row["wktaWeekEndDate"].Value()).Serial();
        if (week != std::floor(week)) return false;
    }
    return true;
}

void clsTimesheetsSelected::SetSelectFlagsAtOnce() {
    // The detail rows of the summary row, as BuildSummaryRowCriteria names them.
    mstatement = selection::SelectFlagsAtOnce(
        "wkTimesheetApproval", "wktaAccept", "wkTimesheetApprovalDetail", "wktdAccept",
        " AND wkTimesheetApprovalDetail.wktdWeekEndDate = wkTimesheetApproval.wktaWeekEndDate"
        " AND wkTimesheetApprovalDetail.wktdEmployeeNumber = wkTimesheetApproval.wktaEmployeeNumber"
        " AND wkTimesheetApprovalDetail.wktdProcessID = wkTimesheetApproval.wktaProcessID"
        " AND wkTimesheetApprovalDetail.wktdStageID = wkTimesheetApproval.wktaStageID"
        " AND wkTimesheetApprovalDetail.wktdCurrencyCode = wkTimesheetApproval.wktaCurrencyCode");
    modDataAccessHandler::ExecuteSQL(ThisComponent(), mstatement);
}

void clsTimesheetsSelected::WalkSelectFlags() {
    Component& component = ThisComponent();
    support::ScopedRecordset summary(component);
    mstatement = "SELECT wkTimesheetApproval.* FROM wkTimesheetApproval WHERE " +
                 support::LogonCondition("wkTimesheetApproval.wkta");
    summary.OpenDynamic(mstatement);
    for (; !summary->IsEOF(); summary->MoveNext()) {
        auto value = [&](const char* column) -> const Variant& { return (*summary)[column].Value(); };
        mstatement = selection::CountSelectedStatement("wkTimesheetApprovalDetail", "wktdAccept") +
                     BuildSummaryRowCriteria(value("wktaWeekEndDate"), value("wktaEmployeeNumber"),
                                             value("wktaProcessID"), value("wktaStageID"), value("wktaCurrencyCode"));
        (*summary)["wktaAccept"] = selection::SelectFlagOfCounts(mstatement);
        summary->Update();
    }
}

}  // namespace BillingEngine
