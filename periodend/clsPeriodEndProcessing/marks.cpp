// The posting and accrual marks of a timesheet line, and the charge stage
// they move it to. A line that cannot be marked fails its timesheet.
#include "CycleCloser/CycleCloser.h"
#include "CycleCloser/clsPeriodEndProcessing.h"
#include "CycleCloser/messages.h"
#include "OrlanShared/FailureWatch.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modStringHandler.h"
#include "OrlanShared/modTimesheetApproval.h"
#include "Support.h"
#include "orlan/data/Connection.h"
#include "orlan/value/Clock.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace CycleCloser {

using namespace periodend;
using OrlanShared::modStringHandler::NzLong;
using OrlanShared::modStringHandler::NzString;

namespace {

std::string StageCacheKeyPart(const orlan::Variant& value) {
    return value.IsNull() || value.IsEmpty() ? std::string("\x01") : orlan::CStr(value);
}

}  // namespace

// The marks go to the line being posted: its stage inputs are those the
// posting read in this transaction, so one UPDATE keyed on the line does. A
// line another run marked posted meanwhile fails the timesheet rather than
// posting its hours twice.
orlan::data::Statement clsPeriodEndProcessing::LineMarksStatement(orlan::Date datWeekEndDate,
                                                                 const std::string& strEmployeeNumber,
                                                                 std::int32_t lngItemNumber, orlan::Date datTodaysDate,
                                                                 const AccrualMarks& marks, bool& reversal) {
    OrlanShared::Component& component = ThisComponent();
    std::string set;
    std::vector<orlan::Variant> values;
    const auto assign = [&](const std::string& column, orlan::Variant value) {
        set += (set.empty() ? "" : ", ") + column + " = ?";
        values.push_back(std::move(value));
    };
    const orlan::Date now = orlan::Now();
    orlan::Variant debtorReference = LineField("DebtorAccrualReference");
    orlan::Variant debtorReverseReference = LineField("DebtorReverseAccrualReference");
    const auto write = [&](const char* prefix, const char* amountColumn, bool exists,
                           const std::optional<AccrualMarks::Group>& group, orlan::Variant* reference) {
        if (!exists) return;
        const std::string name(prefix);
        if (group) {
            assign(name + "Reference", group->strReference);
            assign(name + "FinancialYear", group->strFinancialYear);
            assign(name + "FinancialPeriod", group->strFinancialPeriod);
            assign(name + "ItemNumber", group->lngItemNumber);
            assign(amountColumn, group->curAmount);
            if (reference) *reference = group->strReference;
        }
        assign(name + "DateCreated", now);
    };
    bool posted = orlan::CBool(LineField("HoursPostedToSales"));
    if (marks.booHoursPostedToSales) {
        posted = *marks.booHoursPostedToSales;
        assign("HoursPostedToSales", posted);
    }
    write("DebtorAccrual", "DebtorAccrualRevenueAmount", mbooDebtorAccrualExists, marks.debtor, &debtorReference);
    write("CreditorAccrual", "CreditorAccrualCostAmount", mbooCreditorAccrualExists, marks.creditor, nullptr);
    write("DebtorReverseAccrual", "DebtorReverseAccrualRevenueAmount", mbooDebtorReverseAccrualExists,
          marks.debtorReverse, &debtorReverseReference);

    // The stage follows from few inputs and the run's stage table: each combination is looked up once a run.
    const orlan::Variant invoiceNumber = LineField("InvoiceNumber");
    const std::string serviceChargeBasis = NzString(LineField("ServiceChargeBasis"));
    const long processID = orlan::CLng(LineField("TimeApprovalChargeProcessID"));
    const long currentStage = orlan::CLng(LineField("TimeApprovalChargeStageID"));
    const long invoiceRunID = NzLong(LineField("InvoiceRunID"));
    const std::string invoiceRunType = NzString(LineField("InvoiceRunType"));
    const std::string stageKey = std::to_string(processID) + '|' + std::to_string(currentStage) + '|' +
                                 (posted ? "1" : "0") + '|' + StageCacheKeyPart(invoiceNumber) + '|' +
                                 StageCacheKeyPart(debtorReference) + '|' +
                                 StageCacheKeyPart(debtorReverseReference) + '|' + serviceChargeBasis + '|' +
                                 std::to_string(invoiceRunID) + '|' + invoiceRunType;
    auto stage = mStagesReached.find(stageKey);
    if (stage == mStagesReached.end()) {
        const OrlanShared::FailureWatch lookUp(component);
        const long reached = OrlanShared::modTimesheetApproval::GetSystemControlledTimesheetStage(
            component, NzString(LineField("Project Code")), messages::kChargeProcess, processID, currentStage, posted,
            invoiceNumber, debtorReference, debtorReverseReference, serviceChargeBasis, invoiceRunID, invoiceRunType);
        // A stage that could not be looked up is no stage: the line is not marked, and nothing is kept.
        lookUp.RaiseIfFailed();
        stage = mStagesReached.emplace(stageKey, reached).first;
    }
    assign("TimeApprovalChargeStageID", static_cast<std::int32_t>(stage->second));

    values.insert(values.end(), {datWeekEndDate.DatePart(), strEmployeeNumber, lngItemNumber,
                                 datTodaysDate.DatePart()});
    // Posting marks a line not yet posted; a reversal marks a line whose
    // accrual is not yet reversed. Either found done meanwhile by another
    // run fails the unit rather than counting it twice.
    reversal = !marks.booHoursPostedToSales && marks.debtorReverse;
    std::string guard = " AND HoursPostedToSales = ?";
    if (reversal)
        guard = " AND (DebtorReverseAccrualReference IS NULL OR TRIM(DebtorReverseAccrualReference) = '')";
    else
        values.emplace_back(false);
    return {"UPDATE DAYSHEETDETAIL SET " + set +
                " WHERE \"Week End Date\" = ? AND \"Employee Number\" = ? AND \"Item Number\" = ? "
                "AND \"Todays Date\" = ?" + guard,
            std::move(values)};
}

namespace {

void ThrowMarkedMeanwhile(bool reversal) {
    throw orlan::RuntimeError(3021, messages::kPeriodEndCode,
                              reversal ? messages::kLineReversedMeanwhile : messages::kLinePostedMeanwhile);
}

}  // namespace

void clsPeriodEndProcessing::UpdateTimesheetAccrualInformation(orlan::Date datWeekEndDate,
                                                               const std::string& strEmployeeNumber,
                                                               std::int32_t lngItemNumber, orlan::Date datTodaysDate,
                                                               const AccrualMarks& marks) {
    try {
        bool reversal = false;
        mstatement =
            LineMarksStatement(datWeekEndDate, strEmployeeNumber, lngItemNumber, datTodaysDate, marks, reversal);
        if (ThisComponent().connection->Execute(mstatement.sql, mstatement.parameters) == 0)
            ThrowMarkedMeanwhile(reversal);
    } catch (...) {
        ReportFailure("-049", messages::kErrorUpdatingAccrualInformation);
        throw StepFailed{};
    }
}

void clsPeriodEndProcessing::KeepTimesheetLineMarks(orlan::Date datWeekEndDate, const std::string& strEmployeeNumber,
                                                    std::int32_t lngItemNumber, orlan::Date datTodaysDate,
                                                    const AccrualMarks& marks) {
    try {
        bool reversal = false;
        mPendingLineMarks.push_back(
            LineMarksStatement(datWeekEndDate, strEmployeeNumber, lngItemNumber, datTodaysDate, marks, reversal));
        mstatement = mPendingLineMarks.back();
    } catch (...) {
        ReportFailure("-049", messages::kErrorUpdatingAccrualInformation);
        throw StepFailed{};
    }
}

void clsPeriodEndProcessing::WriteTimesheetLineMarks() {
    const std::vector<orlan::data::Statement> statements = std::move(mPendingLineMarks);
    mPendingLineMarks.clear();
    if (statements.empty()) return;
    try {
        mstatement = statements.front();
        for (const long changed : ThisComponent().connection->ExecuteEach(statements))
            if (changed == 0) ThrowMarkedMeanwhile(false);
    } catch (...) {
        ReportFailure("-049", messages::kErrorUpdatingAccrualInformation);
        throw StepFailed{};
    }
}

}  // namespace CycleCloser
