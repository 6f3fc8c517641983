// What an invoice leaves on the work it bills: the invoice number, item and
// amount on billed timesheet lines with their charging rate locked, or the
// invoice history of billed order and billing-schedule items.
#include <utility>

#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/messages.h"
#include "Generation.h"
#include "OrlanShared/TimesheetLineLocks.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "orlan/data/SqlText.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace BillingEngine::proforma {

using namespace OrlanShared;
using orlan::Variant;
using support::Bound;
using support::Statement;

namespace {

// The invoice's work lines; `qualifier` names the work table ("w.") where a statement reads two tables.
Statement WorkRowsOf(const std::string& qualifier, std::int32_t sequenceNumber) {
    return support::LogonCondition(qualifier + "wcsp") + " AND " + qualifier + "Item = " + Bound(sequenceNumber);
}

}  // namespace

bool Generation::UpdateTimesheetInvoiceNumbers(std::int32_t intSequenceNumber, double dblInvoiceNumber) {
    Component& component = ThisComponent();
    try {
        // One statement writes each of the invoice's timesheet lines once,
        // joined to its work line by the line's id, which gathering copied,
        // and its key as gathered (a work line whose timesheet line is gone,
        // or has since been given another key, finds none; a line entered
        // later under a gathered key was not gathered, and is not billed): its
        // invoice number, item and amount and the lock of its rate; and, where
        // its charging rate differs from its work line's, that rate with the
        // rates and dates that go with it, and who changed it.
        const std::string differs =
            "COALESCE(w.ChargingCurrencyRate, 0) <> COALESCE(DAYSHEETDETAIL.ChargingCurrencyRate, 0)";
        const auto whereDiffering = [&differs](const std::string& column, const std::string& value) {
            return ", " + column + " = CASE WHEN " + differs + " THEN " + value + " ELSE DAYSHEETDETAIL." + column +
                   " END";
        };
        const Variant user(component.vstrSystemUserID);
        const Variant object(mstrCallingObjectID);
        static constexpr const char* kCopiedRates[] = {"ChargingCurrencyEffectiveDate", "ChargingCurrencyAsAtDateTime",
                                                       "OverrideRate", "OverrideRateIncludingTax", "DefaultBillableRate",
                                                       "DefaultBillableRateIncludingTax"};
        // Each line takes its item from the invoice's items by work row, where
        // creation handed them over, or else from its work line.
        const orlan::data::SqlDialect dialect = component.connection->Dialect();
        const std::string items = mStampedItems.sequenceNumber == intSequenceNumber ? mStampedItems.itemsByRow : "{}";
        mStampedItems = {};
        const std::string itemOfWorkLine = "COALESCE(NULLIF(" +
                                           orlan::data::SqlIntegerArrayElement(dialect, "?", "w.ItemNumber") +
                                           ", 0), w.InvoiceItemNumber)";
        // The server works the item out with the lines it locks, SQLite as it writes them.
        const bool server = dialect == orlan::data::SqlDialect::PostgreSql;
        // On the server the key is compared on the line its id found, not
        // searched by: a row compared IS NOT DISTINCT FROM is no index
        // condition, so each line costs one probe of the primary key (every
        // part of a line's key is set, so the comparison is the equality).
        static constexpr std::pair<const char*, const char*> kKeyAsGathered[] = {
            {"w.DaysheetDetailWeekEndDate", "DAYSHEETDETAIL.\"Week End Date\""},
            {"w.EmployeeNumber", "DAYSHEETDETAIL.\"Employee Number\""},
            {"w.DaysheetDetailItemNumber", "DAYSHEETDETAIL.\"Item Number\""},
            {"w.Date", "DAYSHEETDETAIL.\"Todays Date\""}};
        std::string keyOfWork, keyOfLine, keyEqual;
        for (const auto& [work, line] : kKeyAsGathered) {
            keyOfWork += (keyOfWork.empty() ? "" : ", ") + std::string(work);
            keyOfLine += (keyOfLine.empty() ? "" : ", ") + std::string(line);
            keyEqual += std::string(" AND ") + work + " = " + line;
        }
        const std::string lineOfWork =
            " AND w.DaysheetDetailTimesheetUniqueID = DAYSHEETDETAIL.TimesheetUniqueID" +
            (server ? " AND (" + keyOfWork + ") IS NOT DISTINCT FROM (" + keyOfLine + ")" : keyEqual);
        const bool itemWritten = dialect == orlan::data::SqlDialect::Sqlite;
        std::string set = "UPDATE DAYSHEETDETAIL SET InvoiceNumber = ?, InvoiceItemNumber = " +
                          (itemWritten ? itemOfWorkLine : std::string("w.InvoiceItemNumber")) +
                          ", InvoiceItemAmount = w.Charge" +
                          whereDiffering("ChargingCurrencyRate", "COALESCE(w.ChargingCurrencyRate, 0)");
        for (const char* column : kCopiedRates) set += whereDiffering(column, std::string("w.") + column);
        set += whereDiffering("ChargingCurrencyRateLastUpdatedBySystemUserID", "?") +
               whereDiffering("ChargingCurrencyRateLastUpdatedByObjectID", "?") +
               ", ChargingCurrencyRateLockedFlag = 1, ChargingCurrencyRateLockedDateTime = ?, "
               "ChargingCurrencyRateLockedBySystemUserID = ?, ChargingCurrencyRateLockedByObjectID = ?";
        Statement values{set, {Variant(InvoiceNumberText(dblInvoiceNumber))}};
        if (itemWritten) values.parameters.push_back(Variant(items));
        for (const Variant& value : {user, object, Variant(orlan::Now()), user, object})
            values.parameters.push_back(value);
        if (server) {
            // The server finds the lines once: their locks are taken in key
            // order with the work lines they are joined to, and the lines
            // locked are then written by their own key.
            Statement taken{"WITH w AS MATERIALIZED (SELECT DAYSHEETDETAIL.TimesheetUniqueID AS LineID, " +
                                itemOfWorkLine + " AS InvoiceItemNumber, w.Charge, w.ChargingCurrencyRate",
                            {Variant(items)}};
            for (const char* column : kCopiedRates) taken += std::string(", w.") + column;
            mstatement = taken + " FROM DAYSHEETDETAIL INNER JOIN wkCustomerServiceReport w ON " +
                         WorkRowsOf("w.", intSequenceNumber) + lineOfWork + " ORDER BY " +
                         TimesheetLineKeySortOrder(component.connection->Dialect()) +
                         " FOR UPDATE OF DAYSHEETDETAIL) " + values +
                         " FROM w WHERE DAYSHEETDETAIL.TimesheetUniqueID = w.LineID";
        } else {
            mstatement = "EXISTS (SELECT 1 FROM wkCustomerServiceReport w WHERE " +
                         WorkRowsOf("w.", intSequenceNumber) + lineOfWork + ")";
            LockTimesheetLines(*component.connection, mstatement.sql, mstatement.parameters);
            mstatement = values + " FROM wkCustomerServiceReport w WHERE " + WorkRowsOf("w.", intSequenceNumber) +
                         lineOfWork;
        }
        component.connection->Execute(mstatement.sql, mstatement.parameters);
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
        mstatement = {"SELECT QuoteItemInvoiceHistory.* FROM QuoteItemInvoiceHistory WHERE 1 = 0", {}};
        modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, mstatement.sql, history.Ptr());
        mstatement =
            "SELECT CustomerQuoteNumber, QuoteItemACItemNumber, QuoteBillingScheduleACItemNumber, Charge, "
            "InvoiceItemNumber, TaxRate FROM wkCustomerServiceReport WHERE " +
            WorkRowsOf("", intSequenceNumber);
        support::ScopedRecordset work(component);
        work.OpenReadOnly(mstatement);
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
