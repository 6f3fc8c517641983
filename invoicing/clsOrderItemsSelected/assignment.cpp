// Filling the run: the saved "ORD" filter chooses the orders and their
// items, each order's free items of the kind it bills are marked with the
// run, and the run's items go to the in-run stage, unselected; all in one
// transaction. Orders another user is editing are passed over and named.
#include <algorithm>
#include <map>
#include <vector>

#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/clsInvoiceRunControls.h"
#include "BillingEngine/clsOrderItemsSelected.h"
#include "BillingEngine/messages.h"
#include "Items.h"
#include "OrlanShared/StageSequences.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "OrlanShared/modReport.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "orlan/data/Errors.h"
#include "orlan/value/Value.h"
#include "selection/Selection.h"

namespace BillingEngine {

using namespace OrlanShared;
using orders::ItemKind;
using orlan::Variant;
using selection::Criteria;
using selection::kAnyCode;
using selection::Restriction;
using support::Bound;
using support::BoundDay;
using support::Statement;

namespace {

// Filter texts that stand for any value, which ItemCriteria hands to Restriction. The category has
// a text of its own, one mark longer than that of the item type and profit centre.
constexpr const char* kAnyItemTypeOrProfitCentre = "!!";
constexpr const char* kAnyCategory = "!!!";
// Values of the filter's OpenCompletedAll. Any other value, or Null, puts no condition on whether
// the order's stage is open.
constexpr long kOpenOrders = 1;
constexpr long kCompletedOrders = 2;
using OrlanShared::stage::kCompleted;
using OrlanShared::stage::kInInvoiceRun;
// The date that stands for no date in an order filter.
const orlan::Date kNoBillingDate = orlan::DateSerial(1900, 1, 1);

// An order's customer, billing terms, type and status; an order lacking any is never selected.
constexpr const char* kOrderJoins =
    " INNER JOIN CUSTOMER ON QuoteHeader.CustomerCode = CUSTOMER.\"Customer Code\" "
    "AND QuoteHeader.CompanyID = CUSTOMER.CompanyID "
    "INNER JOIN QuoteBillingTerms ON QuoteHeader.QuoteNumber = QuoteBillingTerms.pbteQuoteNumber "
    "INNER JOIN QuoteOrderTypes ON QuoteOrderTypes.QuoteOrderTypeID = QuoteHeader.QuoteOrderTypeID "
    "INNER JOIN QuoteOrderTypesStatus "
    "ON QuoteOrderTypesStatus.QuoteOrderTypeStatusID = QuoteHeader.QuoteOrderTypeStatusID "
    "AND QuoteOrderTypesStatus.QuoteOrderTypeID = QuoteHeader.QuoteOrderTypeID";

// An item's run and run type as they were read; nothing for a Null.
using Marks = std::pair<std::optional<std::int32_t>, std::optional<std::string>>;

// "column IS NULL" or "column = value", for a mark as it was read.
template <typename T>
Statement AsRead(const std::string& column, const std::optional<T>& value) {
    // In SQL a comparison with Null is never true, so a mark that was read as Null needs a test of
    // its own.
    if (!value) return {column + " IS NULL", {}};
    return column + " = " + Bound(*value);
}

// The items the assignment takes, written a few hundred to a statement
// rather than one save each. Each is found by its key and by the run marks
// it was read with: an item another user changed since it was read is not
// found, and fails the assignment as a row saved through an optimistic
// recordset would.
class ItemMarks {
public:
    // Groups the items by the marks they were read with, because one UPDATE compares all its items
    // with a single pair of marks. Items no run holds normally fall into one group; those of a
    // credit run may fall into several.
    void Add(const Variant& run, const Variant& runType, const std::string& quote, std::int32_t item) {
        const Marks marks{run.IsNull() ? std::nullopt : std::optional<std::int32_t>(orlan::CLng(run)),
                          runType.IsNull() ? std::nullopt : std::optional<std::string>(orlan::CStr(runType))};
        byMarks_[marks].push_back({quote, item});
    }

    // Sends one UPDATE for each batch of each group, and raises an error as soon as one changes a
    // different number of rows than it names. The statement is the caller's, so that a failure
    // report shows the UPDATE that failed. With no items added, nothing is sent and the statement
    // is left as it was.
    void Write(const std::string& table, const orders::Assignment& assignment, Statement& statement) const {
        constexpr std::size_t kItemsAStatement = 500;
        for (const auto& [marks, items] : byMarks_) {
            // Batches never mix groups. 1200 items with equal marks go out as 500, 500 and 200.
            for (std::size_t first = 0; first < items.size(); first += kItemsAStatement) {
                const std::size_t last = std::min(items.size(), first + kItemsAStatement);
                // By item number, each with the orders it is taken from: an order's key leads its
                // table's key, so that every number's orders are found through it.
                std::map<std::int32_t, std::vector<std::string>> quotesByItem;
                for (std::size_t i = first; i < last; ++i) quotesByItem[items[i].item].push_back(items[i].quote);
                Statement keys;
                for (const auto& [item, quotes] : quotesByItem) {
                    // Builds one bracket for each item number. Item 1 of orders A and B with item
                    // 2 of order A becomes (ItemNumber = 1 AND QuoteNumber IN (A, B)) OR
                    // (ItemNumber = 2 AND QuoteNumber IN (A)), with each value bound as a
                    // parameter.
                    keys += (keys.sql.empty() ? "(ItemNumber = " : " OR (ItemNumber = ") + Bound(item) +
                            " AND QuoteNumber IN (";
                    for (std::size_t q = 0; q < quotes.size(); ++q) keys += (q == 0 ? "" : ", ") + Bound(quotes[q]);
                    keys += "))";
                }
                // The parameters must follow the order of the question marks: new run and type
                // first, then the marks as read, then the keys. The brackets around the keys
                // matter too, since AND binds tighter than OR and the marks would otherwise guard
                // only the first item number.
                statement = Statement{"UPDATE " + table + " SET InvoiceRunID = ?, InvoiceRunType = ? WHERE ",
                                      {assignment.run, assignment.runType}} +
                            AsRead("InvoiceRunID", marks.first) + " AND " + AsRead("InvoiceRunType", marks.second) +
                            " AND (" + keys + ")";
                // Fewer rows than items means that one was changed or removed since it was read.
                // The count also requires each item to have been added once: one added twice to a
                // batch would count as two but match one row.
                if (ThisComponent().connection->Execute(statement.sql, statement.parameters) !=
                    static_cast<long>(last - first))
                    orlan::data::RaiseRowChangedSinceRead(*ThisComponent().connection);
            }
        }
    }

private:
    struct Key {
        std::string quote;
        std::int32_t item;
    };
    // The pairs are ordered by their own comparison, in which an empty mark sorts before any
    // value, so the groups are written in a fixed order.
    std::map<Marks, std::vector<Key>> byMarks_;
};

// Puts the order numbers on one line after the two messages, parted by commas without spaces, such
// as "A1,B2".
std::string LockedOrdersWarning(const std::vector<std::string>& lockedOrders) {
    std::string list;
    for (const std::string& quote : lockedOrders) list += (list.empty() ? "" : ",") + quote;
    return std::string(messages::kLockedOrdersWarning) + orlan::vbCrLf + orlan::vbCrLf +
           messages::kLockedOrdersRequest + orlan::vbCrLf + orlan::vbCrLf + list;
}

}  // namespace

// The stage step finds its items by the run number that the first step writes, so it has to come
// second. It is skipped when the first step returns false.
bool clsOrderItemsSelected::AssignOrderItemsToInvoiceRun(std::int32_t run, const std::string& runType,
                                                         std::int32_t filterID, std::string& lockedOrdersWarning) {
    return selection::InOneTransaction([&] {
        return UpdateOrderItemRunNumber(run, runType, filterID, lockedOrdersWarning) && UpdateOrderItemStage(run);
    });
}

// Reads the saved filter, turns it into conditions on orders and on items, and has AssignItems
// mark what matches. Locked orders are no failure: they come back as a warning text beside a true
// result. Errors are reported here and give false.
bool clsOrderItemsSelected::UpdateOrderItemRunNumber(std::int32_t run, const std::string& runType,
                                                     std::int32_t filterID, std::string& lockedOrdersWarning) {
    Component& component = ThisComponent();
    support::ScopedRecordset filter(component);
    support::ScopedRecordset locked(component);
    try {
        // Cleared before anything can return, so that a caller never shows the warning of an
        // earlier call.
        lockedOrdersWarning.clear();
        selection::RequireRun(run, mstatement);
        // Kept apart from mstatement, which later queries overwrite, because the analysis ranges
        // still need the filter's own query further down.
        const Statement filterStatement = selection::SavedFilterStatement(pInvoiceRunFilterOrdersProcessType(), filterID);
        mstatement = filterStatement;
        filter.OpenReadOnly(mstatement);
        // A filter that is not found takes no items and counts as success.
        if (filter.Empty()) return true;

        // Needed only for its credit type title, so it is not given the caller's context here.
        clsInvoiceRunControls runs;
        orders::Assignment assignment;
        assignment.run = run;
        assignment.runType = runType;
        assignment.credit = runType == runs.pACCreditInvoice();
        assignment.invoiceNumber = Restriction(*filter, "InvoiceNumber", kAnyCode);
        // Worked out once and used for the items of both kinds. Without the flag it stays empty,
        // and ItemCriteria goes by the single project code instead.
        const Statement projectRange = selection::FlagSet(*filter, "ProjectAnalysis")
                                           ? selection::AnalysisConditions(modReport::GetProjectAnalysisRange(
                                                 component, mstrCallingObjectID, filterStatement, "PROJECT", ""))
                                           : Statement{};
        assignment.orderItemCriteria = ItemCriteria(*filter, projectRange, orders::kOrderItems);
        assignment.billingItemCriteria = ItemCriteria(*filter, projectRange, orders::kBillingItems);

        // The orders being edited are passed over and named; the others' items are taken
        // kind by kind, each order's items of the kind its billing terms bill.
        const Statement orderCriteria = OrderCriteria(*filter, filterStatement);
        // Only the conditions on orders apply here, not those on items, so a locked order can be
        // named even if none of its items would have been taken.
        mstatement = "SELECT QuoteHeader.QuoteNumber FROM QuoteHeader" + std::string(kOrderJoins) + " WHERE " +
                     orderCriteria + " AND QuoteHeader.RecordLockedFlag <> 0 ORDER BY QuoteHeader.QuoteNumber";
        locked.OpenReadOnly(mstatement);
        std::vector<std::string> lockedOrders;
        for (; !locked->IsEOF(); locked->MoveNext())
            lockedOrders.push_back(orlan::CStr((*locked)["QuoteNumber"].Value()));
        locked.Close();
        // Both kinds are tried with the same order conditions; the billing terms tested in
        // AssignItems decide which of the two an order gets.
        for (const ItemKind* kind : orders::kItemKinds) AssignItems(assignment, kOrderJoins, orderCriteria, *kind);
        if (!lockedOrders.empty()) lockedOrdersWarning = LockedOrdersWarning(lockedOrders);
        return true;
    } catch (...) {
        ReportFailure("-008", messages::kErrorUpdatingOrderItemRunNumber);
        return false;
    }
}

// Builds the conditions on the order itself; a filter field that restricts nothing adds none, but
// the company condition is always there. Some of them name CUSTOMER and QuoteOrderTypesStatus, so
// the result can be used only in a query that includes kOrderJoins.
Statement clsOrderItemsSelected::OrderCriteria(orlan::data::Recordset& filter, const Statement& filterStatement) {
    Criteria criteria;
    criteria.Add(support::CompanyCondition("QuoteHeader.CompanyID"));
    // A customer analysis takes the place of the single customer code, which is read only when the
    // flag is off.
    if (selection::FlagSet(filter, "CustomerAnalysis"))
        criteria.Add(selection::AnalysisConditions(modReport::GetCustomerAnalysisRange(
            ThisComponent(), mstrCallingObjectID, filterStatement, "CUSTOMER", "")));
    else if (auto customer = Restriction(filter, "From Customer Code", kAnyCode))
        criteria.Add("CUSTOMER.\"Customer Code\" = " + Bound(*customer));
    if (auto quote = Restriction(filter, "QuoteNumber", kAnyCode))
        criteria.Add("QuoteHeader.QuoteNumber = " + Bound(*quote));
    if (auto type = selection::NumberRestriction(filter, "QuoteOrderTypeID"))
        criteria.Add("QuoteHeader.QuoteOrderTypeID = " + Bound(*type));
    if (auto status = selection::NumberRestriction(filter, "QuoteOrderTypeStatusID"))
        criteria.Add("QuoteHeader.QuoteOrderTypeStatusID = " + Bound(*status));
    const Variant openCompleted = filter["OpenCompletedAll"].Value();
    // Null is read as 0, which matches neither value below and so lets open and completed orders
    // through alike.
    const long which = openCompleted.IsNull() ? 0 : orlan::CLng(openCompleted);
    if (which == kOpenOrders) criteria.Add({"QuoteOrderTypesStatus.IsStageOpen <> 0", {}});
    if (which == kCompletedOrders) criteria.Add({"QuoteOrderTypesStatus.IsStageOpen = 0", {}});
    return criteria.Conditions();
}

// Builds the conditions on the items of one kind, written against that kind's table. The project,
// profit centre and category conditions name PROJECT, which AssignItems joins loosely: an item
// without a project is dropped as soon as one of them is set, and kept otherwise.
Statement clsOrderItemsSelected::ItemCriteria(orlan::data::Recordset& filter, const Statement& projectRange,
                                              const ItemKind& kind) {
    const std::string table = kind.table;
    Criteria criteria;
    if (auto type = Restriction(filter, "ItemType", kAnyItemTypeOrProfitCentre))
        criteria.Add(table + ".ItemType = " + Bound(*type));
    if (auto item = selection::NumberRestriction(filter, "ItemNumber"))
        criteria.Add(table + ".ItemNumber = " + Bound(*item));
    // From 1 January 1900 means no billing dates at all; a missing date leaves its end open.
    const Variant from = filter["BillingDateFrom"].Value();
    const Variant to = filter["BillingDateTo"].Value();
    // Only the day is compared, so a time stored with the date makes no difference. With no start
    // date and an end of 31 March, just the upper limit is added.
    if (from.IsNull() || orlan::CDate(from).DatePart() != kNoBillingDate) {
        // Either limit also leaves out items whose RevenueDateFrom is Null, as no comparison with
        // Null holds.
        if (!from.IsNull()) criteria.Add(table + ".RevenueDateFrom >= " + BoundDay(orlan::CDate(from)));
        if (!to.IsNull()) criteria.Add(table + ".RevenueDateFrom <= " + BoundDay(orlan::CDate(to)));
    }
    // As with customers, an analysis takes the place of the single project code.
    if (selection::FlagSet(filter, "ProjectAnalysis"))
        criteria.Add(projectRange);
    else if (auto project = Restriction(filter, "FromProjectCode", kAnyCode))
        criteria.Add("PROJECT.\"Project Code\" = " + Bound(*project));
    if (auto centre = Restriction(filter, "FromProfitCentre", kAnyItemTypeOrProfitCentre))
        criteria.Add("PROJECT.\"Profit Centre\" = " + Bound(*centre));
    if (auto category = Restriction(filter, "FromProjectCategory", kAnyCategory))
        criteria.Add("PROJECT.Category = " + Bound(*category));
    return criteria.Conditions();
}

// Reads the candidate items of one kind, drops those that fail the checks made outside the query,
// and only then marks the rest. Errors are left to UpdateOrderItemRunNumber, which reports them.
void clsOrderItemsSelected::AssignItems(const orders::Assignment& assignment, const std::string& orderJoins,
                                        const Statement& orderCriteria, const ItemKind& kind) {
    Component& component = ThisComponent();
    const std::string table = kind.table;
    Criteria criteria;
    criteria.Add(orderCriteria);
    // A Null lock counts as unlocked. The query for locked orders skips Null as well, so the same
    // order is not both named and taken on the strength of one flag value.
    criteria.Add({"COALESCE(QuoteHeader.RecordLockedFlag, 0) = 0", {}});
    // The flag splits the orders: nonzero bills the order items, zero or Null the billing
    // schedule. The two tests exclude each other, so one set of billing terms never bills both
    // kinds.
    criteria.Add({&kind == &orders::kOrderItems ? "QuoteBillingTerms.pbteUseCurrentQuoteSaleDate <> 0"
                                                : "COALESCE(QuoteBillingTerms.pbteUseCurrentQuoteSaleDate, 0) = 0",
                  {}});
    criteria.Add(support::CompanyCondition(table + ".CompanyID"));
    // A credit run takes completed items back; the others take items no run holds.
    criteria.Add(assignment.credit ? table + ".QuoteItemStageSequence = " + Bound(kCompleted)
                                   : Statement{table + ".InvoiceRunID IS NULL", {}});
    criteria.Add(assignment.CriteriaOf(kind));
    // PROJECT is joined with LEFT JOIN so that items without a project stay in unless a condition
    // asks for one. The run and run type are selected because ItemMarks checks them again when it
    // writes.
    mstatement = "SELECT " + table + ".InvoiceRunID, " + table + ".InvoiceRunType, " + table + ".QuoteNumber, " +
                 table + ".ItemNumber FROM " + table + " INNER JOIN QuoteHeader ON QuoteHeader.QuoteNumber = " + table +
                 ".QuoteNumber" + orderJoins + " LEFT JOIN PROJECT ON " + table +
                 ".ProjectCode = PROJECT.\"Project Code\" WHERE " + criteria.Conditions() + " ORDER BY " + table +
                 ".QuoteNumber, " + table + ".ItemNumber";
    ItemMarks taken;
    {
        // The inner block ends the recordset's life before Write updates the table it reads from.
        support::ScopedRecordset items(component);
        items.OpenReadOnly(mstatement);
        for (; !items->IsEOF(); items->MoveNext()) {
            const std::string quote = orlan::CStr((*items)["QuoteNumber"].Value());
            const std::int32_t item = orlan::CLng((*items)["ItemNumber"].Value());
            // An item that cannot be credited is passed over without failing the run. When the
            // filter also names an invoice, a credit item has to pass both checks.
            if (assignment.credit &&
                !modQuoteOrderProcessing::OrderItemCanBeCredited(component, quote, item, kind.historyType))
                continue;
            if (assignment.invoiceNumber &&
                !modQuoteOrderProcessing::OrderItemReferencesInvoice(component, quote, item, kind.historyType,
                                                                     *assignment.invoiceNumber))
                continue;
            taken.Add((*items)["InvoiceRunID"].Value(), (*items)["InvoiceRunType"].Value(), quote, item);
        }
    }
    // Passing mstatement lets the caller's failure report show the UPDATE instead of the query
    // above.
    taken.Write(table, assignment, mstatement);
}

// Moves every item that carries the run's number to the in-run stage, not just those taken a
// moment ago, and clears its selection. Only history rows of this same run hold an item back; an
// invoice from another run does not.
bool clsOrderItemsSelected::UpdateOrderItemStage(std::int32_t run) {
    Component& component = ThisComponent();
    try {
        // Both tables are updated, since a run can hold items of either kind from different
        // orders.
        for (const ItemKind* kind : orders::kItemKinds) {
            const std::string table = kind->table;
            // An item an invoice of the run holds has moved on with it: a rebuild leaves it be.
            mstatement =
                Statement{
                    "UPDATE " + table + " SET QuoteItemStageSequence = ?, SelectedForInvoiceGeneration = 0 WHERE ",
                    {kInInvoiceRun}} +
                support::CompanyCondition(table + ".CompanyID") + " AND " + table + ".InvoiceRunID = " + Bound(run) +
                Statement{
                    " AND NOT EXISTS (SELECT 1 FROM QuoteItemInvoiceHistory WHERE "
                    "QuoteItemInvoiceHistory.qiihQuoteNumber = " +
                        table +
                        ".QuoteNumber "
                        "AND QuoteItemInvoiceHistory.qiihQuoteLineItemType = ?"
                        " AND QuoteItemInvoiceHistory.qiihItemNumber = " +
                        table +
                        ".ItemNumber "
                        "AND QuoteItemInvoiceHistory.qiihInvoiceRunID = ? AND ",
                    {kind->historyType, run}} +
                support::CompanyCondition("QuoteItemInvoiceHistory.CompanyID") + ")";
            // The number of rows is not checked, unlike in ItemMarks: a run without items of one
            // kind is an ordinary case.
            modDataAccessHandler::ExecuteSQL(component, mstatement);
        }
        return true;
    } catch (...) {
        ReportFailure("-009", messages::kErrorUpdatingOrderItemStage);
        return false;
    }
}

}  // namespace BillingEngine
