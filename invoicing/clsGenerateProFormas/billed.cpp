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
        mstrSQL = "SELECT DaysheetDetailWeekEndDate, EmployeeNumber, wkCustomerServiceReport.Date AS TodaysDate, DaysheetDetailItemNumber, "
                  "Charge, InvoiceItemNumber, ChargingCurrencyRate, ChargingCurrencyEffectiveDate, "
                  "ChargingCurrencyAsAtDateTime, DefaultBillableRate, DefaultBillableRateIncludingTax, OverrideRate, "
                  "OverrideRateIncludingTax FROM wkCustomerServiceReport WHERE " +
                  WorkRowsOf(intSequenceNumber);
        support::ScopedRecordset work(component);
        work.OpenReadOnly(mstrSQL);
        const std::string invoiceNumber = InvoiceNumberText(dblInvoiceNumber);
        for (orlan::data::Recordset& line = *work; !line.IsEOF(); line.MoveNext()) {
            mstrSQL = "SELECT DAYSHEETDETAIL.* FROM DAYSHEETDETAIL WHERE \"Week End Date\" = " +
                      support::DayLiteral(orlan::CDate(line["DaysheetDetailWeekEndDate"].Value())) +
                      " AND \"Employee Number\" = " + Text(orlan::CStr(line["EmployeeNumber"].Value())) +
                      " AND \"Item Number\" = " + Number(orlan::CLng(line["DaysheetDetailItemNumber"].Value())) +
                      " AND \"Todays Date\" = " + support::DayLiteral(orlan::CDate(line["TodaysDate"].Value()));
            support::ScopedRecordset day(component);
            modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, mstrSQL, day.Ptr());
            if (day.Empty()) continue;
            orlan::data::Recordset& row = *day;
            row["InvoiceNumber"] = invoiceNumber;
            row["InvoiceItemNumber"] = line["InvoiceItemNumber"].Value();
            row["InvoiceItemAmount"] = line["Charge"].Value();
            const double rate = modStringHandler::NzDouble(line["ChargingCurrencyRate"].Value());
            if (rate != modStringHandler::NzDouble(row["ChargingCurrencyRate"].Value())) {
                row["ChargingCurrencyRate"] = rate;
                for (const char* column : {"ChargingCurrencyEffectiveDate", "ChargingCurrencyAsAtDateTime", "OverrideRate",
                                           "OverrideRateIncludingTax", "DefaultBillableRate",
                                           "DefaultBillableRateIncludingTax"})
                    row[column] = line[column].Value();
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
