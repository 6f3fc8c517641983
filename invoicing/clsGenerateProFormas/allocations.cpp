// The revenue allocation work table: each pro forma's project-dates rows
// gathered by project, financial period, dates and, as their level asks,
// service and employee, at gross less discount.
#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/messages.h"
#include "Generation.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Value.h"

namespace BillingEngine::proforma {

using namespace OrlanShared;
using orlan::Currency;
using orlan::Variant;
using support::Bound;
using support::BoundDay;
using support::Statement;

bool Generation::ProcessRevenueAllocations() {
    Component& component = ThisComponent();
    support::ScopedRecordset headers(component);
    support::ScopedRecordset dates(component);
    try {
        mstatement = "SELECT * FROM wkInvoiceGenerateHeader WHERE " + support::LogonCondition("wigh") +
                     " ORDER BY wighSequenceNumber";
        if (mobjProgressBar) {
            headers.OpenReadOnly(mstatement);
            if (headers.Empty()) return true;
            DisplayProgress(messages::kProcessingRevenueAllocations);
            mobjProgressBar->pInitialiseProgressBar(&*headers, 0);
            headers.Close();
        }
        headers.OpenReadOnly(mstatement);
        mbooAllocationsFailed = false;
        for (; !headers->IsEOF(); headers->MoveNext()) {
            orlan::ui::DoEvents();
            mstatement =
                "SELECT * FROM wkInvoiceGenerateProjectDates WHERE " + support::LogonCondition("wigp") +
                " AND wigpSequenceNumber = " + Bound(orlan::CLng(headers->Fields("wighSequenceNumber").Value())) +
                " ORDER BY wigpRowID";
            dates.OpenReadOnly(mstatement);
            for (; !dates->IsEOF(); dates->MoveNext()) {
                AddRevenueAllocations(*dates);
                Checkpoint();
            }
            dates.Close();
            if (mobjProgressBar) mobjProgressBar->pIncrementProgressBar();
        }
        return !mbooAllocationsFailed;
    } catch (...) {
        ReportFailure("-014", messages::kErrorProcessingRevenueAllocations);
        return false;
    }
}

void Generation::AddRevenueAllocations(orlan::data::Recordset& p) {
    Component& component = ThisComponent();
    support::ScopedRecordset allocation(component);
    try {
        const Variant& levelValue = p["wigpRevenueAllocationLevelID"].Value();
        if (levelValue.IsNull()) return;
        const std::int32_t level = orlan::CLng(levelValue);
        if (level < 1 || level > 4) return;
        const bool byService = level == 2 || level == 4;
        const bool byEmployee = level == 3 || level == 4;
        const Variant& service = p["wigpServiceID"].Value();
        const Variant& employee = p["wigpEmployeeNumber"].Value();
        if ((byService && service.IsNull()) || (byEmployee && employee.IsNull())) return;
        const std::string serviceKey = byService ? orlan::CStr(service) : std::string(kNoCode);
        const std::string employeeKey = byEmployee ? orlan::CStr(employee) : std::string(kNoCode);
        const std::int32_t sequence = orlan::CLng(p["wigpSequenceNumber"].Value());
        const Currency amount = orlan::CCur(p["wigpItemGrossAmount"].Value()) -
                                modStringHandler::NzCurrency(p["wigpItemDiscountAmount"].Value());
        const Currency txcAmount = orlan::CCur(p["wigpTXCItemGrossAmount"].Value()) -
                                   modStringHandler::NzCurrency(p["wigpTXCItemDiscountAmount"].Value());
        auto dateKey = [](const char* column, const Variant& value) {
            return value.IsNull() ? Statement{std::string(" AND ") + column + " IS NULL", {}}
                                  : std::string(" AND ") + column + " = " + BoundDay(orlan::CDate(value));
        };
        mstatement = "SELECT * FROM wkInvoiceGenerateRevenueAllocations WHERE " + support::LogonCondition("wiga") +
                     " AND wigaSequenceNumber = " + Bound(sequence) +
                     " AND wigaProjectCode = " + Bound(orlan::CStr(p["wigpProjectCode"].Value())) +
                     " AND wigaServiceID = " + Bound(serviceKey) + " AND wigaEmployeeNumber = " + Bound(employeeKey) +
                     " AND wigaFinancialYear = " + Bound(orlan::CStr(p["wigpFinancialYear"].Value())) +
                     " AND wigaFinancialPeriod = " + Bound(orlan::CStr(p["wigpFinancialPeriod"].Value())) +
                     dateKey("wigaPeriodDateFrom", p["wigpPeriodDateFrom"].Value()) +
                     dateKey("wigaPeriodDateTo", p["wigpPeriodDateTo"].Value());
        modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, mstatement.sql, mstatement.parameters,
                                                            allocation.Ptr());
        orlan::data::Recordset& row = *allocation;
        if (!allocation.Empty()) {
            row["wigaGrossAmount"] = modStringHandler::NzCurrency(row["wigaGrossAmount"].Value()) + amount;
            row["wigaTXCGrossAmount"] = modStringHandler::NzCurrency(row["wigaTXCGrossAmount"].Value()) + txcAmount;
            row.Update();
            return;
        }
        support::ScopedRecordset last(component);
        last.OpenReadOnly("SELECT MAX(wigaSequenceItemNumber) FROM wkInvoiceGenerateRevenueAllocations WHERE " +
                          support::LogonCondition("wiga") + " AND wigaSequenceNumber = " + Bound(sequence));
        const std::int32_t next = (last.Empty() ? 0 : modStringHandler::NzLong(last->Fields(0L).Value())) + 1;
        row.AddNew();
        row["wigaSystemUserID"] = component.vstrSystemUserID;
        row["wigaSystemPID"] = static_cast<std::int32_t>(component.vlngPID);
        row["wigaSequenceNumber"] = sequence;
        row["wigaSequenceItemNumber"] = next;
        row["wigaProjectCode"] = p["wigpProjectCode"].Value();
        row["wigaServiceID"] = serviceKey;
        row["wigaEmployeeNumber"] = employeeKey;
        row["wigaFinancialYear"] = p["wigpFinancialYear"].Value();
        row["wigaFinancialPeriod"] = p["wigpFinancialPeriod"].Value();
        row["wigaPeriodDateFrom"] = p["wigpPeriodDateFrom"].Value();
        row["wigaPeriodDateTo"] = p["wigpPeriodDateTo"].Value();
        row["wigaGrossAmount"] = amount;
        row["wigaTXCGrossAmount"] = txcAmount;
        row["wigaServiceDescription"] = byService ? p["wigpServiceDescription"].Value() : Variant::Null();
        row["wigaEmployeeName"] = byEmployee ? p["wigpEmployeeName"].Value() : Variant::Null();
        row["wigaIncomeGeneralLedgerCode"] = p["wigpIncomeGeneralLedgerCode"].Value();
        row["wigaDiscountGeneralLedgerCode"] = p["wigpDiscountGeneralLedgerCode"].Value();
        row.Update();
    } catch (...) {
        ReportFailure("-015", messages::kErrorAddingRevenueAllocations);
        mbooAllocationsFailed = true;
        if (allocation.Ptr()) {
            allocation->CancelPendingEdit();
        }
    }
}

}  // namespace BillingEngine::proforma
