// The posting and accrual marks of a timesheet line, and the charge stage
// they move it to. A line that cannot be marked fails its timesheet.
#include "CycleCloser/CycleCloser.h"
#include "CycleCloser/clsPeriodEndProcessing.h"
#include "CycleCloser/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modStringHandler.h"
#include "OrlanShared/modTimesheetApproval.h"
#include "Support.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace CycleCloser {

using namespace periodend;
using OrlanShared::modStringHandler::NzLong;
using OrlanShared::modStringHandler::NzString;
using OrlanShared::support::ScopedRecordset;

void clsPeriodEndProcessing::UpdateTimesheetAccrualInformation(orlan::Date datWeekEndDate,
                                                               const std::string& strEmployeeNumber,
                                                               std::int32_t lngItemNumber, orlan::Date datTodaysDate,
                                                               const AccrualMarks& marks) {
    OrlanShared::Component& component = ThisComponent();
    ScopedRecordset line(component);
    try {
        mstrSQL =
            "SELECT DAYSHEETDETAIL.\"Project Code\", DAYSHEETDETAIL.TimeApprovalChargeProcessID, "
            "DAYSHEETDETAIL.TimeApprovalChargeStageID, DAYSHEETDETAIL.HoursPostedToSales, DAYSHEETDETAIL.InvoiceNumber, "
            "DAYSHEETDETAIL.ServiceChargeBasis, DAYSHEETDETAIL.InvoiceRunID, DAYSHEETDETAIL.InvoiceRunType, "
            "DAYSHEETDETAIL.DebtorAccrualReference, DAYSHEETDETAIL.DebtorAccrualFinancialYear, "
            "DAYSHEETDETAIL.DebtorAccrualFinancialPeriod, DAYSHEETDETAIL.DebtorAccrualItemNumber, "
            "DAYSHEETDETAIL.DebtorAccrualRevenueAmount, DAYSHEETDETAIL.DebtorAccrualDateCreated, "
            "DAYSHEETDETAIL.CreditorAccrualReference, DAYSHEETDETAIL.CreditorAccrualFinancialYear, "
            "DAYSHEETDETAIL.CreditorAccrualFinancialPeriod, DAYSHEETDETAIL.CreditorAccrualItemNumber, "
            "DAYSHEETDETAIL.CreditorAccrualCostAmount, DAYSHEETDETAIL.CreditorAccrualDateCreated, "
            "DAYSHEETDETAIL.DebtorReverseAccrualReference, DAYSHEETDETAIL.DebtorReverseAccrualFinancialYear, "
            "DAYSHEETDETAIL.DebtorReverseAccrualFinancialPeriod, DAYSHEETDETAIL.DebtorReverseAccrualItemNumber, "
            "DAYSHEETDETAIL.DebtorReverseAccrualRevenueAmount, DAYSHEETDETAIL.DebtorReverseAccrualDateCreated "
            "FROM DAYSHEETDETAIL WHERE DAYSHEETDETAIL.\"Week End Date\" = " + DayLiteral(datWeekEndDate) +
            " AND DAYSHEETDETAIL.\"Employee Number\" = " + Text(strEmployeeNumber) +
            " AND DAYSHEETDETAIL.\"Item Number\" = " + std::to_string(lngItemNumber) +
            " AND DAYSHEETDETAIL.\"Todays Date\" = " + DayLiteral(datTodaysDate);
        line.OpenDynamic(mstrSQL);
        if (line.Empty()) return;
        auto& row = *line;
        const orlan::Date now = orlan::Now();
        const auto write = [&](const char* prefix, const char* amountColumn, bool exists,
                               const std::optional<AccrualMarks::Group>& group) {
            if (!exists) return;
            const std::string name(prefix);
            if (group) {
                row[name + "Reference"] = group->strReference;
                row[name + "FinancialYear"] = group->strFinancialYear;
                row[name + "FinancialPeriod"] = group->strFinancialPeriod;
                row[name + "ItemNumber"] = group->lngItemNumber;
                row[amountColumn] = group->curAmount;
            }
            row[name + "DateCreated"] = now;
        };
        if (marks.booHoursPostedToSales) row["HoursPostedToSales"] = *marks.booHoursPostedToSales;
        write("DebtorAccrual", "DebtorAccrualRevenueAmount", mbooDebtorAccrualExists, marks.debtor);
        write("CreditorAccrual", "CreditorAccrualCostAmount", mbooCreditorAccrualExists, marks.creditor);
        write("DebtorReverseAccrual", "DebtorReverseAccrualRevenueAmount", mbooDebtorReverseAccrualExists,
              marks.debtorReverse);

        const long stage = OrlanShared::modTimesheetApproval::GetSystemControlledTimesheetStage(
            component, NzString(row["Project Code"].Value()), messages::kChargeProcess,
            orlan::CLng(row["TimeApprovalChargeProcessID"].Value()),
            orlan::CLng(row["TimeApprovalChargeStageID"].Value()), orlan::CBool(row["HoursPostedToSales"].Value()),
            row["InvoiceNumber"].Value(), row["DebtorAccrualReference"].Value(),
            row["DebtorReverseAccrualReference"].Value(), NzString(row["ServiceChargeBasis"].Value()),
            NzLong(row["InvoiceRunID"].Value()), NzString(row["InvoiceRunType"].Value()));
        row["TimeApprovalChargeStageID"] = static_cast<std::int32_t>(stage);
        row.Update();
    } catch (...) {
        ReportFailure("-049", messages::kErrorUpdatingAccrualInformation);
        throw StepFailed{};
    }
}

}  // namespace CycleCloser
