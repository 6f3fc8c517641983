// Submitting draft days: every draft day of the week with hours priced
// afresh, moved to the next stage of its project's charge process with its
// costing rate locked, and its work row showing the new stage and approver,
// in one transaction. A day that cannot move stays draft and is reported.
#include "Entry.h"
#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/ChargeStageMoves.h"
#include "OrlanShared/FailureWatch.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/data/KeptAnswers.h"
#include "orlan/value/Value.h"

namespace HoursCapture {

using namespace entry;
using namespace OrlanShared;
using modStringHandler::NzDouble;
using modStringHandler::NzString;
using orlan::Variant;

bool clsTimesheetEntry::pPostTimesheetEntryWorkfile(const std::string& vstrEmployeeNumber, orlan::Date vdatWeekEndDate,
                                                    std::vector<orlan::Date>&) {
    mstrCurrentStep = "P01";
    mstrHeldBackDays.clear();
    try {
        const FailureWatch failedLookUps(ThisComponent());
        RequireLookUps(failedLookUps, "P01");
        BuildDateArray(vdatWeekEndDate);
        RequireWholeWeek(vdatWeekEndDate);
        mQuoteCurrency.readFor.clear();
        mOrderCurrency.readFor.clear();
        // A week's days ask the same stages, quotes, rates and approvers: each is read once.
        const orlan::data::AnswersKeptForRun lookUps(Database());
        Database().BeginTrans();
        // Taking the week also has its statements planned once and reads the rows the submission moves.
        TakeUnchangedWeek(vstrEmployeeNumber, vdatWeekEndDate,
                          WeekRowsOpenings(vstrEmployeeNumber, vdatWeekEndDate, orlan::data::adLockBatchOptimistic));
        if (PostDraftDays(vstrEmployeeNumber, vdatWeekEndDate))
            StampTimesheetHeaderPosted(vstrEmployeeNumber, vdatWeekEndDate);
        RememberLoadedWeek(vstrEmployeeNumber, vdatWeekEndDate);
        RequireLookUps(failedLookUps, "P01");
        Database().CommitTrans();
    } catch (...) {
        FailTransaction(messages::kErrorPostingTimesheets);
        return false;
    }
    ShowHeldBackDays();
    return true;
}

bool clsTimesheetEntry::PostDraftDays(const std::string& employeeNumber, orlan::Date weekEndDate) {
    mstrCurrentStep = "P02";
    Component& component = ThisComponent();
    const std::string processType = Approval().pChargeProcessType();
    ChargeStageMoves stageMoves(component);
    bool moved = false;
    // The week's day rows and work rows, open already, were read at once; the
    // changes of both are written together at the end.
    for (Recordset& work = *mrstWorkfile; !work.IsEOF(); work.MoveNext()) {
        bool rowMoved = false;
        for (int d = 1; d <= grid::kDays; ++d) {
            auto value = [&](grid::Family family) { return work[DayColumn(family, d)].Value(); };
            if (NzDouble(value(grid::kHours)) == 0 ||
                !modStringHandler::VariantToBoolean(value(grid::kChargeStageIsDraft)))
                continue;
            const std::string project = NzString(work["Project Code"].Value());
            const long process = orlan::CLng(value(grid::kChargeProcessID));
            const long stage = orlan::CLng(value(grid::kChargeStageID));
            const std::optional<long> next = stageMoves.StageOfLine(StageDirection::Next, project, process, stage);
            const orlan::Date today = mdteDateArray[d - 1];
            const long item = orlan::CLng(work["Item Number"].Value());
            // No stage to move to: the day stays where it is, draft.
            if (!next || *next == stage) {
                HoldBack(employeeNumber, weekEndDate, item, today, messages::kNoNextStage);
                continue;
            }
            switch (RepriceAndAdvanceDay(item, today, *next)) {
                case DayMove::NoDayRow:
                    break;
                case DayMove::NoExchangeRate:
                    HoldBack(employeeNumber, weekEndDate, item, today, messages::kNoExchangeRate);
                    break;
                case DayMove::Moved:
                    work[DayColumn(grid::kChargeStageID, d)] = static_cast<std::int32_t>(*next);
                    work[DayColumn(grid::kChargeStageIsDraft, d)] = false;
                    work[DayColumn(grid::kStageApproverName, d)] = Approval().pGetProjectTAPApproverName(
                        work["Project Code"].Value(), processType, process, *next, employeeNumber);
                    rowMoved = moved = true;
                    break;
            }
        }
        if (rowMoved) work.Update();
    }
    mrstDaysheet->UpdateBatch();
    mrstWorkfile->UpdateBatch();
    CloseRecordset(mrstDaysheet);
    CloseRecordset(mrstWorkfile);
    return moved;
}

clsTimesheetEntry::DayMove clsTimesheetEntry::RepriceAndAdvanceDay(long itemNumber, orlan::Date todaysDate,
                                                                   long nextStage) {
    mstrCurrentStep = "P03";
    Component& component = ThisComponent();
    if (!grids::StandOnDayRow(*mrstDaysheet, itemNumber, todaysDate)) return DayMove::NoDayRow;
    Recordset& row = *mrstDaysheet;
    PriceDaysheetRow(row, orlan::CCur(row["OverrideRate"].Value()),
                     orlan::CCur(row["OverrideRateIncludingTax"].Value()), NzString(row["OverrideRateTaxCode"].Value()),
                     orlan::CDbl(row["OverrideRateTaxPercentage"].Value()),
                     orlan::CCur(row["TXCOverrideBillableRate"].Value()),
                     orlan::CCur(row["TXCOverrideBillableRateIncludingTax"].Value()));
    auto isZero = [&](const char* column) {
        const Variant rate = row[column].Value();
        return !rate.IsNull() && orlan::CDbl(rate) == 0;
    };
    DayMove result = DayMove::NoExchangeRate;
    if (!isZero("ChargingCurrencyRate") && !isZero("CostingCurrencyRate")) {
        row["TimeApprovalChargeStageID"] = static_cast<std::int32_t>(nextStage);
        row["CostingCurrencyRateLockedFlag"] = true;
        row["CostingCurrencyRateLockedDateTime"] = orlan::Now();
        row["CostingCurrencyRateLockedBySystemUserID"] = component.vstrSystemUserID;
        row["CostingCurrencyRateLockedByObjectID"] = component.vstrCallingObjectID;
        result = DayMove::Moved;
    }
    row.Update();
    return result;
}

void clsTimesheetEntry::StampTimesheetHeaderPosted(const std::string& employeeNumber, orlan::Date weekEndDate) {
    mstrCurrentStep = "P04";
    mstatement = {"SELECT DAYSHEETHEADER.LastUpdatedDateTime, DAYSHEETHEADER.LastUpdatedBySystemUserID, "
                  "DAYSHEETHEADER.DatePosted FROM DAYSHEETHEADER WHERE DAYSHEETHEADER.\"Week End Date\" = ?"
                  " AND DAYSHEETHEADER.\"Employee Number\" = ?",
                  {weekEndDate.DatePart(), employeeNumber}};
    support::ScopedRecordset header(ThisComponent());
    header.OpenDynamic(mstatement);
    if (header.Empty()) return;
    (*header)["DatePosted"] = orlan::Now();
    (*header)["LastUpdatedDateTime"] = orlan::Now();
    (*header)["LastUpdatedBySystemUserID"] = ThisComponent().vstrSystemUserID;
    header->Update();
}

}  // namespace HoursCapture
