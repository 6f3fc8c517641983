/*
 * Seeds a small billing database and gives the order selection tests short ways to add rows, run
 * the selection and read its results. The constructor lays down the company, customers, projects,
 * three orders and run 1, so a test adds only its items, its filter and any invoice history before
 * calling Build. Items of both kinds start from one default row, which each test alters through a
 * set of changes. Results come back as keys of the form quote/type/item, where AC stands for the
 * order item table and BS for the billing schedule table. The helpers that read work rows assume
 * user "tester" and process 4242.
 */
#include "OrderSelectionFixture.h"

namespace BillingEngine::testing {

using orlan::Variant;

// The two customers and two projects differ in every code a filter can test, so a filter on one of
// those codes picks one side only.
OrderSelectionTest::OrderSelectionTest(orlan::testkit::TestDatabase::SqliteStorage storage) : BillingTest(storage) {
    Insert("CurrencyCodes", {{"cucoCurrencyCode", "AUD"}, {"cucoCurrencyDigitsAfterDecimal", 2}});
    Insert("Company", {{"CompanyID", 1}, {"CurrencyCode", "AUD"}});
    Insert("CUSTOMER", {{"CompanyID", 1}, {"Customer Code", "C1"}, {"AnalysisCode1", "RETAIL"}});
    Insert("CUSTOMER", {{"CompanyID", 1}, {"Customer Code", "C2"}, {"AnalysisCode1", "MINING"}});
    Insert("PROJECT", {{"CompanyID", 1}, {"Project Code", "P1"}, {"Project Title", "Project One"},
                       {"Customer Code", "C1"}, {"Category", "CAT1"}, {"Profit Centre", "PC1"},
                       {"AnalysisCode1", "EAST"}});
    Insert("PROJECT", {{"CompanyID", 1}, {"Project Code", "P2"}, {"Project Title", "Project Two"},
                       {"Customer Code", "C2"}, {"Category", "CAT2"}, {"Profit Centre", "PC2"},
                       {"AnalysisCode1", "WEST"}});
    // The first pair fixes the element type and the second takes it over. Both types get an open
    // status 1 and a completed status 3, so status can be tested apart from type.
    for (const auto& [type, description] : {std::pair{1, "Quote"}, {2, "Order"}}) {
        Insert("QuoteOrderTypes", {{"QuoteOrderTypeID", type}, {"QuoteOrderTypeDescription", description}});
        Insert("QuoteOrderTypesStatus", {{"QuoteOrderTypeID", type}, {"QuoteOrderTypeStatusID", 1},
                                         {"QuoteOrderTypeStatusDescription", "Open"}, {"IsStageOpen", true}});
        Insert("QuoteOrderTypesStatus", {{"QuoteOrderTypeID", type}, {"QuoteOrderTypeStatusID", 3},
                                         {"QuoteOrderTypeStatusDescription", "Completed"}, {"IsStageOpen", false}});
    }
    const Row amounts = {{"TXCTMServiceAmountExTax", 100.0}, {"TXCServiceAmountExTax", 200.0},
                         {"TXCProductAmountExTax", 300.0}, {"TXCSoftwareAmountExTax", 0.0},
                         {"TXCMiscAmountExTax", 0.0}};
    // The three values of ordersItems cover each way the billing terms can be set: true bills the
    // order items, while false and Null both bill the schedule. It is a Variant so that it can
    // hold Null.
    const struct {
        const char* quote;
        const char* customer;
        const char* project;
        int type, status;
        const char* currency;
        Variant ordersItems;
    } orders[] = {{"Q1", "C1", "P1", 2, 1, "AUD", true},
                  {"Q2", "C2", "P2", 2, 3, "NZD", false},
                  {"Q3", "C1", "P1", 1, 1, "AUD", Variant::Null()}};
    // Q2 is the only completed order and the only one in NZD, and Q3 is the only one of type 1, so
    // filters on status or type give distinct results.
    for (const auto& order : orders) {
        Insert("QuoteHeader",
               orlan::testkit::WithChanges({{"QuoteNumber", order.quote}, {"CompanyID", 1},
                                            {"CustomerCode", order.customer}, {"ProjectCode", order.project},
                                            {"QuoteOrderTypeID", order.type}, {"QuoteOrderTypeStatusID", order.status},
                                            {"QuoteDate", D(2024, 1, 2)}, {"CurrencyCode", order.currency}},
                                           amounts));
        Insert("QuoteBillingTerms", {{"pbteQuoteNumber", order.quote},
                                     {"pbteUseCurrentQuoteSaleDate", order.ordersItems}});
    }
    // Both objects are initialised with the same context before any test body runs, so tests can
    // use them directly.
    runs.pInitializeInvoiceRunControls(context);
    selected.pInitializeOrderItemsSelectedForInvoicing(context);
    AddRun(1);
}

// A run starts at status 10. Tests that need another run or a credit run must add it, because a
// build for a run without a record fails.
void OrderSelectionTest::AddRun(std::int32_t run, const std::string& type) const {
    Insert("InvoiceRunControl",
           {{"CompanyID", 1}, {"inrcInvoiceRunID", run}, {"inrcStatus", "10"}, {"inrcType", type}});
}

namespace {

// The amounts agree with each other: 2 at 100 is 200, with tax of 20. No run number is set, so a
// new item is free to be assigned, and stage 5 with the selection flag off marks it as waiting.
Row ItemRow(const std::string& quote, int item) {
    return {{"QuoteNumber", quote}, {"ItemNumber", item}, {"CompanyID", 1}, {"ItemType", "SE"},
            {"ServiceID", "CONSULT"}, {"PurchaseProductCode", Variant::Null()},
            {"ItemDescription", "Consulting"}, {"ItemUnit", "HR"}, {"ItemQuantity", 2.0}, {"TXCItemPrice", 100.0},
            {"ItemDisc%", 0.0}, {"TXCItemDiscAmount", 0.0}, {"ItemTaxCode", "GST"}, {"TXCItemTaxAmount", 20.0},
            {"ProvisionalAmount", false}, {"ProjectCode", "P1"}, {"RevenueDateFrom", D(2024, 1, 15)},
            {"Narrative", "As agreed"}, {"TXCItemDiscountedAmount", 200.0}, {"QuoteItemStageSequence", 5},
            {"SelectedForInvoiceGeneration", false}, {"CurrencyCode", "AUD"}};
}

}  // namespace

void OrderSelectionTest::AddItem(const std::string& quote, int item, const Row& changes) const {
    Insert("QuoteItemAC", ItemRow(quote, item), changes);
}

// The schedule table takes the same default row as the order items, so any difference in a test
// comes from its changes or from the table used.
void OrderSelectionTest::AddBillingItem(const std::string& quote, int item, const Row& changes) const {
    Insert("QuoteBillingScheduleAC", ItemRow(quote, item), changes);
}

// The defaults are the "not set" values of each field: runs of exclamation marks for codes, 0 for
// numbers and 1 January 1900 for dates. With no changes the filter leaves nothing out. Null has
// the same meaning when a test passes it.
void OrderSelectionTest::AddFilter(long id, const Row& changes) const {
    Insert("TimesheetAppProFilter",
           {{"tacpCompanyID", 1}, {"tacpSystemUserID", "tester"}, {"tacpProcessType", "ORD"},
            {"tacpUniqueID", static_cast<std::int32_t>(id)}, {"CustomerAnalysis", false},
            {"From Customer Code", "!!!!!!!!"}, {"QuoteNumber", "!!!!!!!!"}, {"QuoteOrderTypeID", 0},
            {"QuoteOrderTypeStatusID", 0}, {"OpenCompletedAll", 0}, {"ItemType", "!!"}, {"ItemNumber", 0},
            {"BillingDateFrom", D(1900, 1, 1)}, {"BillingDateTo", D(1900, 1, 1)}, {"ProjectAnalysis", false},
            {"FromProjectCode", "!!!!!!!!"}, {"FromProfitCentre", "!!"}, {"FromProjectCategory", "!!!"},
            {"InvoiceNumber", "!!!!!!!!"}},
           changes);
}

// The line type and item number together point to the billed item, since Q1/AC/1 and Q1/BS/1 can
// both exist.
void OrderSelectionTest::AddHistory(const std::string& quote, const std::string& lineType, int item,
                                    const std::string& invoice, std::int32_t run) const {
    Insert("QuoteItemInvoiceHistory", {{"qiihQuoteNumber", quote}, {"qiihQuoteLineItemType", lineType},
                                       {"qiihItemNumber", item}, {"qiihInvoiceNumber", invoice},
                                       {"qiihInvoiceRunID", run}, {"CompanyID", 1}});
}

bool OrderSelectionTest::Build(bool newFilter, std::int32_t run, const std::string& runType, long filterID,
                               const std::string& form, const std::string& invoiceNumber) {
    return selected.pBuildOrdersSelectedForInvoicingWorkfile(newFilter, run, runType,
                                                             static_cast<std::int32_t>(filterID), false, saved, form,
                                                             invoiceNumber);
}

// The condition is used on both item tables, so it may name only columns that both have. AC keys
// come first, then BS keys, each sorted by quote and item number; expected lists must follow that
// order.
std::vector<std::string> OrderSelectionTest::ItemKeys(const std::string& where) const {
    std::vector<std::string> keys;
    for (const auto& [table, type] : {std::pair{"QuoteItemAC", "AC"}, {"QuoteBillingScheduleAC", "BS"}})
        for (const Values& row :
             RowsOf(std::string("SELECT QuoteNumber, ItemNumber FROM ") + table + " WHERE " + where +
                    " ORDER BY QuoteNumber, ItemNumber"))
            keys.push_back(orlan::CStr(row.at("QuoteNumber")) + "/" + type + "/" + orlan::CStr(row.at("ItemNumber")));
    return keys;
}

// An item counts as assigned when its own row carries the run number, whatever its stage.
std::vector<std::string> OrderSelectionTest::AssignedKeys(std::int32_t run) const {
    return ItemKeys("InvoiceRunID = " + std::to_string(run));
}

// Keys come in row order, the order in which the work rows are numbered, so a test can check the
// sequence as well as the content. The condition is added with AND, so one that contains OR needs
// its own brackets.
std::vector<std::string> OrderSelectionTest::DetailKeys(const std::string& where) const {
    std::vector<std::string> keys;
    for (const Values& row : RowsOf("SELECT * FROM wkOrderItemsSelectedInvoicingDetail WHERE wkoiSystemUserID = "
                                    "'tester' AND wkoiSystemPID = 4242 AND " + where + " ORDER BY wkoiRowID"))
        keys.push_back(orlan::CStr(row.at("wkoiQuoteOrderNumber")) + "/" + orlan::CStr(row.at("wkoiBillingControl")) +
                       "/" + orlan::CStr(row.at("wkoiQuoteOrderItemNumber")));
    return keys;
}

// Sorted by order number, so tests can address the summaries by position.
std::vector<Values> OrderSelectionTest::Summaries() const {
    return RowsOf("SELECT * FROM wkOrderItemsSelectedInvoicing WHERE wkohSystemUserID = 'tester' "
                  "AND wkohSystemPID = 4242 ORDER BY wkohQuoteOrderNumber");
}

}  // namespace BillingEngine::testing
