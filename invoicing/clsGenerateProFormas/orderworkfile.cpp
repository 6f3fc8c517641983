// The generate work table from an agreed-charge run: one row per order item
// or billing-schedule item the run holds and no invoice of the run billed.
#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/messages.h"
#include "Generation.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace BillingEngine::proforma {

using namespace OrlanShared;
using orlan::Variant;
using support::Bound;
using support::BoundDay;
using support::Statement;

namespace {

// One kind of billable item, with what sets it apart in the queries and the work table. ItemQuery
// puts table and historyType straight into the SQL text, unlike the run number, which is bound, so
// both must stay constants of the program.
struct ItemSource {
    const char* table;
    const char* historyType;  // the item kind in the invoice history
    bool orderItem;
};

// The order here is the order of the work: all order items of the run get their rows before the
// first schedule item does.
constexpr ItemSource kSources[] = {{"QuoteItemAC", "AC", true}, {"QuoteBillingScheduleAC", "BS", false}};

// The inner join drops an item without an order header; the left join keeps one whose project is
// missing, with ProjectFound Null, so that the caller can report it. The history test compares the
// item kind as well as the numbers, because order item 3 and schedule item 3 of one quote are
// different items: billing the first must leave the second in.
Statement ItemQuery(const ItemSource& source, std::int32_t run) {
    const std::string t = source.table;
    return "SELECT QuoteHeader.CustomerCode, QuoteHeader.PricesIncludeGST, QuoteHeader.QuoteNumber, "
           "QuoteHeader.TaxSystem, QuoteHeader.ZeroRatedGSTFree, QuoteHeader.CurrencyCode, " +
           t + ".ProjectCode, " + t + ".ItemNumber, " + t + ".ItemType, " + t + ".ServiceDateFrom, " + t +
           ".ServiceDateTo, " + t +
           ".ServiceID, PROJECT.\"Profit Centre\", PROJECT.GLCodeGroupID, "
           "PROJECT.\"Project Code\" AS ProjectFound FROM QuoteHeader INNER JOIN " +
           t + " ON QuoteHeader.QuoteNumber = " + t + ".QuoteNumber LEFT JOIN PROJECT ON " + t +
           ".ProjectCode = PROJECT.\"Project Code\" WHERE " + support::CompanyCondition(t + ".CompanyID") + " AND " +
           t + ".InvoiceRunID = " + Bound(run) +
           " AND NOT EXISTS (SELECT 1 FROM QuoteItemInvoiceHistory WHERE QuoteItemInvoiceHistory.CompanyID = " + t +
           ".CompanyID AND QuoteItemInvoiceHistory.qiihInvoiceRunID = " + Bound(run) +
           " AND QuoteItemInvoiceHistory.qiihQuoteNumber = " + t +
           ".QuoteNumber AND "
           "QuoteItemInvoiceHistory.qiihQuoteLineItemType = '" +
           source.historyType + "' AND QuoteItemInvoiceHistory.qiihItemNumber = " + t + ".ItemNumber) ORDER BY " + t +
           ".QuoteNumber, " + t + ".ItemNumber";
}

bool IsServiceItem(const Variant& itemType) { return !itemType.IsNull() && orlan::CStr(itemType) == "SE"; }

}  // namespace

// Prices nothing itself: the rows carry the item numbers by which CreateOrderItemDetail finds the
// stored amounts later. It returns false after an exception, and rows updated by then are not
// removed here.
bool Generation::BuildWorkfileFromOrderItemRun() {
    Component& component = ThisComponent();
    support::ScopedRecordset work(component);
    support::ScopedRecordset items(component);
    try {
        // The condition matches no row: the recordset is there only to add rows, without fetching
        // what the table already holds.
        mstatement = {"SELECT * FROM wkCustomerServiceReport WHERE 1 = 0", {}};
        modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, mstatement.sql, mstatement.parameters,
                                                            work.Ptr());
        const orlan::Date today = orlan::Today();
        for (const ItemSource& source : kSources) {
            mstatement = ItemQuery(source, mlngInvoiceRunNumber);
            items.OpenReadOnly(mstatement);
            // Closed before the next source is opened into it, found empty or not.
            if (items.Empty()) {
                items.Close();
                continue;
            }
            if (mobjProgressBar) {
                DisplayProgress(messages::kGeneratingWorkfile);
                mobjProgressBar->pInitialiseProgressBar(&*items, 0);
            }
            for (; !items->IsEOF(); items->MoveNext()) {
                orlan::ui::DoEvents();
                orlan::data::Recordset& item = *items;
                // An order item of a project the company does not have cannot be priced or accounted.
                if (source.orderItem && item["ProjectFound"].Value().IsNull()) {
                    // Reported and passed over, so that one such item doesn't stop the rest of the
                    // run.
                    ReportCondition("-080", messages::kErrorLineLeftOut,
                                    "Order item " + orlan::CStr(item["QuoteNumber"].Value()) + "/" +
                                        orlan::CStr(item["ItemNumber"].Value()) + " names project \"" +
                                        modStringHandler::NzString(item["ProjectCode"].Value()) +
                                        "\", which does not exist.");
                    continue;
                }
                const bool service = IsServiceItem(item["ItemType"].Value());
                orlan::data::Recordset& row = *work;
                row.AddNew();
                row["wcspSystemUserID"] = component.vstrSystemUserID;
                row["wcspSystemPID"] = static_cast<std::int32_t>(component.vlngPID);
                row["CustomerCode"] = item["CustomerCode"].Value();
                row["Date"] = today;
                row["ProjectCode"] = item["ProjectCode"].Value();
                row["ProfitCentre"] = item["Profit Centre"].Value();
                row["CustomerQuoteNumber"] = item["QuoteNumber"].Value();
                row["TaxSystem"] = item["TaxSystem"].Value();
                row["PricesIncludeGST"] = item["PricesIncludeGST"].Value();
                row["ZeroRatedGSTFree"] = item["ZeroRatedGSTFree"].Value();
                row["QuoteItemType"] = item["ItemType"].Value();
                if (mbooGLCodesMandatory) row["GLCodeGroupID"] = item["GLCodeGroupID"].Value();
                // Only service items carry a service and an employee, and the employee is the
                // placeholder kNoCode, not Null. CreateOrderItemDetail copies it into the item row
                // under the same "SE" test.
                row["Service"] = service ? item["ServiceID"].Value() : Variant::Null();
                row["EmployeeNumber"] = service ? Variant(kNoCode) : Variant::Null();
                // The && chain stops at the first false, so the count query runs only for service
                // items among the order items; a product or a schedule item gets false without a
                // database call.
                row["IsQuoteItemACServiceRevenueSplit"] =
                    source.orderItem && service &&
                    QuoteItemRevenueAllocationsExist(orlan::CStr(item["QuoteNumber"].Value()),
                                                     orlan::CLng(item["ItemNumber"].Value()));
                // Only one of the two number columns is written, and CreateOrderItemDetail tells
                // the kinds apart by it. Filling QuoteItemACItemNumber for a schedule item would
                // make it look for an order item instead.
                row[source.orderItem ? "QuoteItemACItemNumber" : "QuoteBillingScheduleACItemNumber"] =
                    item["ItemNumber"].Value();
                row["QuoteItemServiceDateFrom"] = item["ServiceDateFrom"].Value();
                row["QuoteItemServiceDateTo"] = item["ServiceDateTo"].Value();
                // Agreed charges are made in the company's own currency; RefreshChargingCurrency
                // pairs it with the quote's currency to find the rate.
                row["ProjectCurrencyCode"] = component.vstrCurrencyCode;
                row["CustomerQuoteCurrencyCode"] = item["CurrencyCode"].Value();
                row.Update();
                if (mobjProgressBar) mobjProgressBar->pIncrementProgressBar();
            }
            items.Close();
        }
        return true;
    } catch (...) {
        ReportFailure("-002", messages::kErrorWorkfileFromOrderItemRun);
        return false;
    }
}

// Item number 0 asks about the whole quote, as the item condition is then left off. A failure is
// reported and answered with false, so the caller goes on as if the revenue were not split.
bool Generation::QuoteItemRevenueAllocationsExist(const std::string& quoteNumber, std::int32_t itemNumber) {
    Statement statement =
        "SELECT COUNT(*) AS NoOfRevenueAllocations FROM QuoteItemProjectServiceRevAlloc "
        "WHERE QuoteItemProjectServiceRevAlloc.qiraQuoteNumber = " +
        Bound(quoteNumber);
    if (itemNumber != 0) statement += " AND QuoteItemProjectServiceRevAlloc.qiraQuoteItemNumber = " + Bound(itemNumber);
    try {
        support::ScopedRecordset count(ThisComponent());
        count.OpenReadOnly(statement);
        // COUNT(*) gives one row even when nothing matches, so the number in it decides, not
        // whether a row came back.
        return !count.Empty() && orlan::CLng(count->Fields("NoOfRevenueAllocations").Value()) != 0;
    } catch (...) {
        // The caller's statement is put aside while this one is reported, then put back; otherwise
        // mstatement would still hold the count query when a later step of the caller fails.
        Statement saved = std::move(mstatement);
        mstatement = statement;
        ReportFailure("-QIRA1", messages::kErrorRevenueAllocationsExist);
        mstatement = std::move(saved);
        return false;
    }
}

}  // namespace BillingEngine::proforma
