/*
 * Builds a two-month data set for one project, runs the February 2024 period end over it and reads
 * back the tables listed here. The constructor inserts the master rows, AddPeriod the transactions
 * that refer to them, PostPeriod drives the posting steps in order, and Snapshot returns the
 * resulting rows. The steps share no results in memory: they meet only in the test database, so a
 * test calls AddPeriod before PostPeriod if there is to be anything to post.
 */
#include "WholePeriodFixture.h"

#include <tuple>
#include <vector>

namespace CycleCloser::testing {

// The bound has to equal the number of names. With fewer names than 17 the tail would be filled
// with null pointers, which Snapshot would hand on as table names. InvoiceItem and the two
// allocation tables are inputs that AddPeriod fills, but they are not listed, so a change to them
// does not show in a snapshot.
const char* const kPeriodEndTables[17] = {
    "DAYSHEETDETAIL",        "InvoiceHeader",
    "CreditorInvoiceHeader", "ProjectPeriodAccruals",
    "ProjectPeriodAccrualsDetail", "ProjectPeriodCostAccruals",
    "ProjectPeriodCostAccrualsDetail", "ProjectManualPrepayments",
    "ProjectPeriodSales",    "ProjectPeriodEmployeeServiceSales",
    "ProjectPeriodEmployeeServiceSalesDetail", "ProjectPeriodSalesAnalysis",
    "ProjectPeriodOrderSales", "ProjectPeriodProductSales",
    "ProjectPeriodSWProductSales", "ProjectPeriodMiscSales",
    "EmployeeDailyPerformanceHours"};

// The base is constructed with the storage first, so the database is there for these inserts. PP1
// and SW1 are the codes that the invoice items in AddPeriod use; rename them in both places.
WholePeriodTest::WholePeriodTest(orlan::testkit::TestDatabase::SqliteStorage storage) : PeriodEndTest(storage) {
    AddPostingMasters();
    Insert("PurchasedProduct", {{"CompanyID", 1}, {"PurchaseProductCode", "PP1"}, {"ShortDescription", "Widget"}});
    Insert("PRODUCT", {{"CompanyID", 1}, {"Product Code", "SW1"}, {"Product Description", "Ledger"}});
}

// February's time of two employees; January's time, posted with its
// charge accrual and billed by February's invoice; the invoice and a
// supplier invoice of February; January's accruals and prepayments to
// carry, and February's entered by hand.
void WholePeriodTest::AddPeriod() const {
    AddPostingLine(D(2024, 2, 6));
    AddPostingLine(D(2024, 2, 7), {{"Hours", 3.0}, {"Billable", false}});
    AddPostingLine(D(2024, 2, 7), {{"Employee Number", "E2"}, {"ServiceChargeBasis", "FP"}});
    // The accrual fields point to item 1 of TA202401 in the ledger below, and the invoice fields
    // to item 5 of INV1. The 750 recurs in the ledger row, in that invoice item and in its
    // allocation, so change all four together.
    AddPostingLine(D(2024, 1, 30), {{"HoursPostedToSales", true},
                                    {"DebtorAccrualReference", "TA202401"},
                                    {"DebtorAccrualFinancialYear", "2024"},
                                    {"DebtorAccrualFinancialPeriod", "01"},
                                    {"DebtorAccrualItemNumber", 1},
                                    {"DebtorAccrualRevenueAmount", 750.0},
                                    {"InvoiceNumber", "INV1"},
                                    {"InvoiceItemNumber", 5},
                                    {"InvoiceRunID", 1},
                                    {"InvoiceRunType", "TM Service Invoice"},
                                    {"TimeApprovalChargeStageID", kInvoicedStage}});
    Ledger("ProjectPeriodAccruals", "01", 1, 0, 750, 750, "GENERATED", {{"Reference", "TA202401"}});
    // Item numbers do not repeat within a ledger table even across periods, which keeps the
    // generated references apart: here M2 for January and M3 for February.
    Ledger("ProjectPeriodAccruals", "01", 2, 0, 300, 300, "MANUAL");
    Ledger("ProjectPeriodAccruals", "02", 3, 0, 40, 40, "MANUAL");
    Ledger("ProjectPeriodCostAccruals", "02", 1, 0, 80, 80, "MANUAL");
    Ledger("ProjectPeriodCostAccruals", "01", 2, 0, 25, 25, "MANUAL");
    Prepayment("D", "02", 1, 200);
    Prepayment("C", "01", 1, 120);

    Insert("InvoiceHeader", {{"CompanyID", 1}, {"InvoiceNumber", "INV1"}, {"InvoiceDate", D(2024, 2, 10)},
                             {"Status", "30"}, {"Reference", "Q1"}, {"ServiceChargeBasis", "TM"}});
    InvoiceItem(1, "PP", {{"PurchaseProductCode", "PP1"}, {"ItemQuantity", 2.0}, {"ItemDiscountedAmount", 200.0}});
    InvoiceItem(2, "SW", {{"ProductCode", "SW1"}, {"ItemDiscountedAmount", 500.0}});
    InvoiceItem(3, "MI", {{"ItemDescription", "Travel"}, {"ItemDiscountedAmount", 80.0}});
    InvoiceItem(5, "SE", {{"ItemQuantity", 7.5}, {"ItemDiscountedAmount", 750.0}});
    Insert("InvoiceProjectServiceRevAlloc", {{"CompanyID", 1}, {"israInvoiceNumber", "INV1"}, {"israItemNumber", 1},
                                             {"israProjectCode", "P1"}, {"israServiceID", "CONS"},
                                             {"israEmployeeNumber", "E1"}, {"israAmount", 750.0}});

    Insert("CreditorInvoiceHeader", {{"CompanyID", 1}, {"cinhCreditorInvoiceNumber", "CI1"},
                                     {"cinhInvoiceDate", D(2024, 2, 12)}, {"cinhStatus", "30"}});
    // All three items get the same product code and description whatever their type; only number,
    // type and amount vary. The service item carries 0, and the service cost of 90 is in the
    // allocation row instead.
    for (const auto& [item, type, amount] :
         std::vector<std::tuple<int, const char*, double>>{{1, "PP", 60}, {2, "MI", 15}, {3, "SE", 0}})
        Insert("CreditorInvoiceItem", {{"CompanyID", 1}, {"ciniCreditorInvoiceNumber", "CI1"},
                                       {"ciniItemNumber", item}, {"ciniProjectCode", "P1"}, {"ciniItemType", type},
                                       {"ciniPurchaseProductCode", "PP1"}, {"ciniItemDescription", "Courier"},
                                       {"ciniItemQuantity", 1.0}, {"ciniItemDiscountedAmount", amount},
                                       {"ciniItemDiscAmount", 0.0}, {"ciniItemTaxAmount", 0.0}});
    Insert("CreditorInvoiceProjectServiceCostAlloc",
           {{"CompanyID", 1}, {"ciraCreditorInvoiceNumber", "CI1"}, {"ciraItemNumber", 1},
            {"ciraProjectCode", "P1"}, {"ciraServiceID", "CONS"}, {"ciraEmployeeNumber", "E2"},
            {"ciraAmount", 90.0}});
}
// Serves both accrual tables, whose columns differ in two places: revenue rows have a quote number
// and AccrualRevenueAmount, cost rows a supplier code and AccrualCostAmount. Any table name other
// than ProjectPeriodAccruals is treated as cost. The closing balance is stored as given, not
// computed, so the caller keeps it equal to opening plus amount, as in 0 + 750 = 750.
void WholePeriodTest::Ledger(const char* table, const char* period, int item, double opening, double amount, double closing,
            const char* origin, const Row& changes) const {
    // The conversion to std::string makes this compare text; two const char pointers would compare
    // addresses.
    const bool revenue = std::string(table) == "ProjectPeriodAccruals";
    Insert(table,
           {{"ProjectCode", "P1"}, {"FinancialYear", "2024"}, {"FinancialPeriod", period},
            {"ItemNumber", item}, {"Reference", "M" + std::to_string(item)}, {"ServiceID", "CONS"},
            {"EmployeeNumber", "E1"}, {revenue ? "QuoteNumber" : "SupplierCode", revenue ? "Q1" : "S1"},
            {"OpeningBalance", opening}, {revenue ? "AccrualRevenueAmount" : "AccrualCostAmount", amount},
            {"ClosingBalance", closing}, {"AccrualOrigin", origin}, {"CompanyID", 1}},
           changes);
}
// The opening balance is fixed at 0, so the closing balance equals the amount: 120 is stored as 0,
// 120 and 120.
void WholePeriodTest::Prepayment(const char* side, const char* period, int item, double amount) const {
    Insert("ProjectManualPrepayments",
           {{"CompanyID", 1}, {"ProjectCode", "P1"}, {"Side", side}, {"FinancialYear", "2024"},
            {"FinancialPeriod", period}, {"ItemNumber", item}, {"ServiceID", "CONS"}, {"EmployeeNumber", "E1"},
            {"QuoteNumber", "Q1"}, {"OpeningBalance", 0.0}, {"PrepaymentAmount", amount},
            {"ClosingBalance", amount}});
}
// Each item belongs to INV1 and P1, with quantity 1 and zero amounts unless the caller passes
// changes.
void WholePeriodTest::InvoiceItem(int item, const char* type, const Row& changes) const {
    Insert("InvoiceItem", {{"CompanyID", 1}, {"InvoiceNumber", "INV1"}, {"ItemNumber", item},
                           {"ProjectCode", "P1"}, {"ItemType", type}, {"ItemQuantity", 1.0},
                           {"ItemDiscountedAmount", 0.0}, {"ItemDiscAmount", 0.0}, {"ItemTaxAmount", 0.0}},
           changes);
}

// The period end of 2024/02 as the accounts team runs it.
void WholePeriodTest::PostPeriod() {
    double invoices = 0, projects = 0;
    // The three open flags are set to false before anything is posted. ASSERT_TRUE returns from
    // this function at the first failure, so later steps do not run on a half-posted period, but
    // the calling test carries on unless it checks for a fatal failure itself.
    ASSERT_TRUE(periodEnd.pUpdateTimesheetOpenFlag("2024", "02", false));
    ASSERT_TRUE(periodEnd.pUpdateDebtorsInvoicingOpenFlag("2024", "02", false));
    ASSERT_TRUE(periodEnd.pUpdateCreditorsInvoicingOpenFlag("2024", "02", false));
    ASSERT_TRUE(periodEnd.pPostTimesheets("2024", "02"));
    ASSERT_TRUE(periodEnd.pPostDebtors("2024", "02", false, invoices, projects));
    ASSERT_TRUE(periodEnd.pPostCreditors("2024", "02", false, invoices, projects));
    ASSERT_TRUE(periodEnd.pPostDebtorAdjustments(""));
    ASSERT_TRUE(periodEnd.pPostCreditorAdjustments(""));
}

TableRows WholePeriodTest::Snapshot(const std::set<std::string>& leftOut) const {
    return SnapshotTables(db.Connection(), {std::begin(kPeriodEndTables), std::end(kPeriodEndTables)}, leftOut);
}

}  // namespace CycleCloser::testing
