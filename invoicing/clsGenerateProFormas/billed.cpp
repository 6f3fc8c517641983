// What an invoice leaves on the work it bills: the invoice number, item and
// amount on billed timesheet lines with their charging rate locked, or the
// invoice history of billed order and billing-schedule items.
#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/messages.h"
#include "Generation.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace BillingEngine::proforma {

using namespace OrlanShared;
using orlan::Variant;
using support::Number;
using support::Text;

namespace {

std::string WorkRowsOf(std::int32_t sequenceNumber) {
    return support::LogonCondition("wcsp") + " AND Item = " + Number(sequenceNumber);
}

}  // namespace

bool Generation::UpdateTimesheetInvoiceNumbers(std::int32_t intSequenceNumber, double dblInvoiceNumber) {
    Component& component = ThisComponent();
    try {
        // Each work line of the invoice beside the columns it writes of the
        // timesheet line it was made from (the line's unique key), read in
        // one statement; a work line whose timesheet line is gone finds none
        // and is passed over.
        mstrSQL = "SELECT DAYSHEETDETAIL.InvoiceNumber, DAYSHEETDETAIL.InvoiceItemNumber, "
                  "DAYSHEETDETAIL.InvoiceItemAmount, DAYSHEETDETAIL.ChargingCurrencyRate, "
                  "DAYSHEETDETAIL.ChargingCurrencyEffectiveDate, DAYSHEETDETAIL.ChargingCurrencyAsAtDateTime, "
                  "DAYSHEETDETAIL.OverrideRate, DAYSHEETDETAIL.OverrideRateIncludingTax, "
                  "DAYSHEETDETAIL.DefaultBillableRate, DAYSHEETDETAIL.DefaultBillableRateIncludingTax, "
                  "DAYSHEETDETAIL.ChargingCurrencyRateLastUpdatedBySystemUserID, "
                  "DAYSHEETDETAIL.ChargingCurrencyRateLastUpdatedByObjectID, "
                  "DAYSHEETDETAIL.ChargingCurrencyRateLockedFlag, DAYSHEETDETAIL.ChargingCurrencyRateLockedDateTime, "
                  "DAYSHEETDETAIL.ChargingCurrencyRateLockedBySystemUserID, "
                  "DAYSHEETDETAIL.ChargingCurrencyRateLockedByObjectID, "
                  "wkCustomerServiceReport.Charge AS WorkCharge, "
                  "wkCustomerServiceReport.InvoiceItemNumber AS WorkInvoiceItemNumber, "
                  "wkCustomerServiceReport.ChargingCurrencyRate AS WorkChargingCurrencyRate, "
                  "wkCustomerServiceReport.ChargingCurrencyEffectiveDate AS WorkChargingCurrencyEffectiveDate, "
                  "wkCustomerServiceReport.ChargingCurrencyAsAtDateTime AS WorkChargingCurrencyAsAtDateTime, "
                  "wkCustomerServiceReport.DefaultBillableRate AS WorkDefaultBillableRate, "
                  "wkCustomerServiceReport.DefaultBillableRateIncludingTax AS WorkDefaultBillableRateIncludingTax, "
                  "wkCustomerServiceReport.OverrideRate AS WorkOverrideRate, "
                  "wkCustomerServiceReport.OverrideRateIncludingTax AS WorkOverrideRateIncludingTax "
                  "FROM DAYSHEETDETAIL INNER JOIN wkCustomerServiceReport ON "
                  "DAYSHEETDETAIL.\"Week End Date\" = wkCustomerServiceReport.DaysheetDetailWeekEndDate AND "
                  "DAYSHEETDETAIL.\"Employee Number\" = wkCustomerServiceReport.EmployeeNumber AND "
                  "DAYSHEETDETAIL.\"Item Number\" = wkCustomerServiceReport.DaysheetDetailItemNumber AND "
                  "DAYSHEETDETAIL.\"Todays Date\" = wkCustomerServiceReport.Date WHERE " +
                  WorkRowsOf(intSequenceNumber);
        support::ScopedRecordset days(component);
        modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, mstrSQL, days.Ptr());
        const std::string invoiceNumber = InvoiceNumberText(dblInvoiceNumber);
        for (orlan::data::Recordset& row = *days; !row.IsEOF(); row.MoveNext()) {
            row["InvoiceNumber"] = invoiceNumber;
            row["InvoiceItemNumber"] = row["WorkInvoiceItemNumber"].Value();
            row["InvoiceItemAmount"] = row["WorkCharge"].Value();
            const double rate = modStringHandler::NzDouble(row["WorkChargingCurrencyRate"].Value());
            if (rate != modStringHandler::NzDouble(row["ChargingCurrencyRate"].Value())) {
                row["ChargingCurrencyRate"] = rate;
                for (const std::string column : {"ChargingCurrencyEffectiveDate", "ChargingCurrencyAsAtDateTime",
                                                 "OverrideRate", "OverrideRateIncludingTax", "DefaultBillableRate",
                                                 "DefaultBillableRateIncludingTax"})
                    row[column] = row["Work" + column].Value();
                row["ChargingCurrencyRateLastUpdatedBySystemUserID"] = component.vstrSystemUserID;
                row["ChargingCurrencyRateLastUpdatedByObjectID"] = mstrCallingObjectID;
            }
            row["ChargingCurrencyRateLockedFlag"] = true;
            row["ChargingCurrencyRateLockedDateTime"] = orlan::Now();
            row["ChargingCurrencyRateLockedBySystemUserID"] = component.vstrSystemUserID;
            row["ChargingCurrencyRateLockedByObjectID"] = mstrCallingObjectID;
            row.Update();
        }
        return true;
    } catch (...) {
        ReportFailure("-021", messages::kErrorUpdatingTimesheetInvoiceNumber);
        return false;
    }
}

bool Generation::CreateOrderItemInvoiceHistory(std::int32_t intSequenceNumber, double dblInvoiceNumber) {
    Component& component = ThisComponent();
    try {
        support::ScopedRecordset history(component);
        mstrSQL = "SELECT QuoteItemInvoiceHistory.* FROM QuoteItemInvoiceHistory WHERE 1 = 0";
        modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, mstrSQL, history.Ptr());
        mstrSQL = "SELECT CustomerQuoteNumber, QuoteItemACItemNumber, QuoteBillingScheduleACItemNumber, Charge, "
                  "InvoiceItemNumber, TaxRate FROM wkCustomerServiceReport WHERE " +
                  WorkRowsOf(intSequenceNumber);
        support::ScopedRecordset work(component);
        work.OpenReadOnly(mstrSQL);
        const double sign = IsCreditRun() ? -1 : 1;
        orlan::data::Recordset& row = *history;
        for (orlan::data::Recordset& line = *work; !line.IsEOF(); line.MoveNext()) {
            const Variant& orderItem = line["QuoteItemACItemNumber"].Value();
            const bool scheduled = modStringHandler::IsNullOrEmpty(orderItem) || orlan::CDbl(orderItem) == 0;
            const double charge = orlan::CDbl(line["Charge"].Value());
            const double taxRate = modStringHandler::NzDouble(line["TaxRate"].Value());
            row.AddNew();
            row["qiihQuoteNumber"] = line["CustomerQuoteNumber"].Value();
            row["qiihQuoteLineItemType"] = std::string(scheduled ? "BS" : "AC");
            row["qiihItemNumber"] = scheduled ? line["QuoteBillingScheduleACItemNumber"].Value() : orderItem;
            row["qiihInvoiceNumber"] = InvoiceNumberText(dblInvoiceNumber);
            row["qiihInvoiceItemNumber"] = line["InvoiceItemNumber"].Value();
            row["qiihInvoiceRunID"] = mlngInvoiceRunNumber;
            row["qiihInvoiceRunType"] = mstrInvoiceRunType;
            row["qiihInvoiceItemAmountIncTax"] = sign * (charge + taxRate * charge / 100);
            row["qiihInvoiceItemAmountExTax"] = sign * charge;
            row["qiihCreatedDateTime"] = orlan::Now();
            row["qiihCreatedBySystemUserID"] = component.vstrSystemUserID;
            row["CompanyID"] = static_cast<std::int32_t>(component.vlngCompanyID);
            row.Update();
        }
        return true;
    } catch (...) {
        ReportFailure("-022", messages::kErrorUpdatingOrderItemInvoiceNumber);
        return false;
    }
}

}  // namespace BillingEngine::proforma
