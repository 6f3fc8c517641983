// Posting a period's supplier invoices: the creditor columns each item kind
// and each service cost allocation reaches beside the debtor ones, the
// margins worked out again (a stored Null kept Null), an invoice posted whole
// or not at all, and the run's refusals, cancel, count and stamp.
#include <optional>

#include "CycleCloser/CycleCloser.h"
#include "InvoicePostingFixture.h"
#include "orlan/testkit/StatementFailure.h"
#include "orlan/ui/ProgressPump.h"

namespace CycleCloser::testing {
namespace {

using orlan::Variant;

// Supplies creditor rows to the shared posting fixture. AddInvoice and AddFee are overrides, so
// checks written once in the base class build their invoices through them.
class CreditorPostingTest : public InvoicePostingTest {
protected:
    CreditorPostingTest() : InvoicePostingTest(kCreditorSide) {}

    // The default invoice is one the run takes up: company 1, status 30, dated inside February
    // 2024. A test names just the columns in which its invoice differs, and a column given in the
    // changes replaces the default.
    void AddInvoice(const std::string& number, const Row& changes = {}) const override {
        Insert("CreditorInvoiceHeader", {{"CompanyID", 1}, {"cinhCreditorInvoiceNumber", number},
                                         {"cinhInvoiceDate", D(2024, 2, 10)}, {"cinhStatus", "30"}},
               changes);
    }
    // The type is a Variant and not a string so that an item with a Null type can be stored as
    // well. Quantity defaults to 1 and the amounts to 0, which keeps the totals of a test down to
    // the figures it names.
    void AddItem(const std::string& invoice, int item, const Variant& type, const Row& changes = {}) const {
        Insert("CreditorInvoiceItem", {{"CompanyID", 1}, {"ciniCreditorInvoiceNumber", invoice},
                                       {"ciniItemNumber", item}, {"ciniProjectCode", "P1"}, {"ciniItemType", type},
                                       {"ciniItemQuantity", 1.0}, {"ciniItemDiscountedAmount", 0.0},
                                       {"ciniItemDiscAmount", 0.0}, {"ciniItemTaxAmount", 0.0}},
               changes);
    }
    // A fee is a miscellaneous item of quantity 1, so its amount ends in ProjectPeriodMiscSales
    // under its description.
    void AddFee(const std::string& invoice, int item, const char* description, double amount,
                int company = 1) const override {
        AddItem(invoice, item, "MI",
                {{"CompanyID", company}, {"ciniItemDescription", description}, {"ciniItemDiscountedAmount", amount}});
    }
    // The line number counts allocations and does not point at an item. In the test of every item
    // kind, allocations 1 and 2 stand beside a PP and an SW item with those numbers and still land
    // on the service rows, and an allocation may stand on an invoice that has no items.
    void AddAllocation(const std::string& invoice, int line, const char* employee, double amount,
                       const Row& changes = {}) const {
        Insert("CreditorInvoiceProjectServiceCostAlloc",
               {{"CompanyID", 1}, {"ciraCreditorInvoiceNumber", invoice}, {"ciraItemNumber", line},
                {"ciraProjectCode", "P1"}, {"ciraServiceID", "CONS"}, {"ciraEmployeeNumber", employee},
                {"ciraAmount", amount}},
               changes);
    }
};

// Project P1 and product PP1 have rows before the run, the other files have none, so one posting
// covers both updating a found row and inserting a new one.
TEST_F(CreditorPostingTest, AnInvoiceOfEveryItemKindReachesTheCreditorColumnsBesideTheDebtorOnes) {
    // What debtor posting left: the project's sales and a purchased product it sold.
    Insert("ProjectPeriodSales", {{"ProjectCode", "P1"}, {"FinancialYear", "2024"}, {"FinancialPeriod", "02"},
                                  {"InvoiceQuantitySold", 4.0}, {"InvoiceSalesAmount", 1000.0},
                                  {"AdjustedSalesAmount", 800.0}, {"TimesheetTotalHours", 7.5},
                                  {"CreditorsInvoiceQuantitySold", 0.0}, {"CreditorsInvoiceAmount", 0.0},
                                  {"CreditorsBfwdAccrualAmount", 0.0}, {"CreditorsBfwdPrepaymentAmount", 0.0},
                                  {"CreditorsCfwdAccrualAmount", 0.0}, {"CreditorsCfwdPrepaymentAmount", 0.0},
                                  {"CompanyID", 1}});
    Insert("ProjectPeriodProductSales", {{"ProjectCode", "P1"}, {"PurchaseProductCode", "PP1"},
                                         {"FinancialYear", "2024"}, {"FinancialPeriod", "02"},
                                         {"InvoiceQuantitySold", 2.0}, {"InvoiceSalesAmount", 200.0},
                                         {"InvoiceDiscountAmount", 20.0}, {"InvoiceTaxAmount", 30.0},
                                         {"CreditorsInvoiceQuantitySold", 0.0}, {"CreditorsInvoiceAmount", 0.0},
                                         {"CreditorsInvoiceDiscountAmount", 0.0}, {"CreditorsInvoiceTaxAmount", 0.0},
                                         {"CompanyID", 1}});

    AddInvoice("CI1");
    AddItem("CI1", 1, "PP", {{"ciniPurchaseProductCode", "PP1"}, {"ciniItemQuantity", 2.0},
                             {"ciniItemDiscountedAmount", 150.0}, {"ciniItemDiscAmount", 10.0},
                             {"ciniItemTaxAmount", 15.0}});
    // The Null tax of this item is posted as 0, as the expected SW1 row shows. That differs from a
    // Null already stored in a period row, which stays Null.
    AddItem("CI1", 2, "SW", {{"ciniProductCode", "SW1"}, {"ciniItemDiscountedAmount", 300.0},
                             {"ciniItemTaxAmount", Variant::Null()}});
    // The quote in the description has to survive the statements that look up and write the row.
    // The purchased product code must be ignored for this kind: PP1 stays at 2 for 150, and the
    // analysis row shows the code as blank.
    AddItem("CI1", 3, "MI", {{"ciniItemDescription", "Hotel 'west'"}, {"ciniItemDiscountedAmount", 80.0},
                             {"ciniItemTaxAmount", 8.0}, {"ciniPurchaseProductCode", "PP1"}});
    // A kind with no file of its own still counts for the project and gets an analysis row: 3 for
    // 30.
    AddItem("CI1", 4, "XX", {{"ciniItemQuantity", 3.0}, {"ciniItemDiscountedAmount", 30.0}});
    // The service item is not posted itself; its cost arrives through the two allocations below,
    // 250 + 100 = 350. Posting both would count the 350 twice and bring in a quantity of 7.5.
    AddItem("CI1", 5, "SE", {{"ciniItemQuantity", 7.5}, {"ciniItemDiscountedAmount", 350.0}});
    AddItem("CI1", 6, Variant::Null(), {{"ciniItemDiscountedAmount", 999.0}});  // passed over as a service line
    AddAllocation("CI1", 1, "E1", 250);
    AddAllocation("CI1", 2, "E2", 100);

    double invoices = 0;
    ASSERT_TRUE(Post(&invoices));
    EXPECT_TRUE(ErrorLog().empty());
    EXPECT_EQ(invoices, 1);
    EXPECT_EQ(Status("CI1"), "99");
    EXPECT_TRUE(Stamped());

    // The project's row keeps its debtor figures and hours; its cost and margins follow.
    const auto project = RowsOf("SELECT * FROM ProjectPeriodSales").at(0);
    EXPECT_DOUBLE_EQ(Amount(project, "InvoiceSalesAmount"), 1000);
    EXPECT_DOUBLE_EQ(Amount(project, "InvoiceQuantitySold"), 4);
    EXPECT_DOUBLE_EQ(Amount(project, "TimesheetTotalHours"), 7.5);
    EXPECT_DOUBLE_EQ(Amount(project, "AdjustedSalesAmount"), 800);
    // The quantity is 2 + 1 + 1 + 3 from the PP, SW, MI and XX items.
    EXPECT_DOUBLE_EQ(Amount(project, "CreditorsInvoiceQuantitySold"), 7);  // allocations add no quantity
    // Items give 150 + 300 + 80 + 30 = 560 and allocations 350, together 910. The 999 of the item
    // without a type is in no total.
    EXPECT_DOUBLE_EQ(Amount(project, "CreditorsInvoiceAmount"), 910);
    EXPECT_DOUBLE_EQ(Amount(project, "CreditorsAdjustedAmount"), 910);
    // Margin is sales less cost, 1000 - 910 = 90, or 9 percent of the sales. The adjusted pair
    // works from the adjusted sales: 800 - 910 = -110, and -110 / 800 gives -13.75 percent.
    EXPECT_DOUBLE_EQ(Amount(project, "ProjectMargin"), 90);
    EXPECT_DOUBLE_EQ(Amount(project, "ProjectMarginPercent"), 9);
    EXPECT_DOUBLE_EQ(Amount(project, "AdjustedProjectMargin"), -110);
    EXPECT_DOUBLE_EQ(Amount(project, "AdjustedProjectMarginPercent"), -13.75);

    // The three item files share these columns and differ in the one that names the item, so the
    // key column is passed in and the rows are compared as text.
    const auto items = [&](const char* table, const char* key) {
        return RowsText(std::string("SELECT * FROM ") + table,
                        {"ProjectCode", key, "InvoiceQuantitySold", "InvoiceSalesAmount", "InvoiceDiscountAmount",
                         "InvoiceTaxAmount", "CreditorsInvoiceQuantitySold", "CreditorsInvoiceAmount",
                         "CreditorsInvoiceDiscountAmount", "CreditorsInvoiceTaxAmount", "CompanyID"});
    };
    // The row found keeps its debtor figures 2, 200, 20 and 30 and gains the creditor ones beside
    // them. The two rows inserted below start with debtor figures of 0.
    EXPECT_EQ(items("ProjectPeriodProductSales", "PurchaseProductCode"), "P1|PP1|2|200|20|30|2|150|10|15|1;");
    EXPECT_EQ(items("ProjectPeriodSWProductSales", "ProductCode"), "P1|SW1|0|0|0|0|1|300|0|0|1;");
    EXPECT_EQ(items("ProjectPeriodMiscSales", "MiscDescription"), "P1|Hotel 'west'|0|0|0|0|1|80|0|8|1;");

    // A new service row has no sales, so its margin is the cost negated and its percentage is 0,
    // there being nothing to divide by.
    EXPECT_EQ(RowsText("SELECT * FROM ProjectPeriodEmployeeServiceSales ORDER BY EmployeeNumber",
                       {"EmployeeNumber", "ServiceID", "CreditorsInvoiceQuantitySold", "CreditorsInvoiceAmount",
                        "CreditorsAdjustedAmount", "ProjectMargin", "ProjectMarginPercent", "AdjustedProjectMargin",
                        "InvoiceSalesAmount", "CompanyID"}),
              "E1|CONS|0|250|250|-250|0|-250|0|1;E2|CONS|0|100|100|-100|0|-100|0|1;");
    // The creditor side has no values for the four flags of the detail key and stores a blank in
    // each. A later run must look for the same blanks to find the row again.
    EXPECT_EQ(
        RowsText("SELECT * FROM ProjectPeriodEmployeeServiceSalesDetail ORDER BY EmployeeNumber",
                 {"EmployeeNumber", "Billable", "Costed", "ServiceChargeBasis", "ServiceCostBasis",
                  "CreditorsInvoiceAmount", "AdjustedSalesAmount", "CreditorsAdjustedAmount", "AdjustedProjectMargin"}),
        "E1| | | | |250|0|250|-250;E2| | | | |100|0|100|-100;");

    // The analysis: one row per kind and item, " " in what the kind does not carry.
    EXPECT_EQ(RowsText("SELECT * FROM ProjectPeriodSalesAnalysis ORDER BY ItemType, EmployeeNumber",
                       {"ItemType", "EmployeeNumber", "ServiceID", "ProductCode", "PurchaseProductCode",
                        "MiscDescription", "CustomerCode", "CreditorsInvoiceQuantitySold", "CreditorsInvoiceAmount",
                        "InvoiceSalesAmount", "ProjectMargin", "ServiceDescription", "EmployeeSurname",
                        "ProductDescription", "PurchaseProductDescription", "CalendarText"}),
              "MI| | | | |Hotel 'west'|C1|1|80|0|-80| | | | |February 2024;"
              "PP| | | |PP1| |C1|2|150|0|-150| | | |Widget|February 2024;"
              "SE|E1|CONS| | | |C1|0|250|0|-250|Consulting|E1| | |February 2024;"
              "SE|E2|CONS| | | |C1|0|100|0|-100|Consulting|E2| | |February 2024;"
              "SW| | |SW1| | |C1|1|300|0|-300| | |Ledger| |February 2024;"
              "XX| | | | | |C1|3|30|0|-30| | | | |February 2024;");

    // A second run finds nothing more to post.
    const long rows = FileRows();
    // The invoice is now at 99 and no longer awaits posting, and the stamp already set does not
    // make the run refuse. It succeeds with a count of 0, adds no rows and leaves the cost at 910.
    ASSERT_TRUE(Post(&invoices));
    EXPECT_EQ(invoices, 0);
    EXPECT_EQ(FileRows(), rows);
    EXPECT_DOUBLE_EQ(Number("SELECT CreditorsInvoiceAmount FROM ProjectPeriodSales"), 910);
}

// One purchased product of 2 for 150 (discount 10, tax 15) and an allocation
// of 250 to E1, posted onto rows that hold the figures of each case; a
// figure given as Null is stored Null.
TEST_F(CreditorPostingTest, FoundRowsWorkTheirCreditorAmountsAndMarginsOutAgainAStoredNullStayingNull) {
    using Expected = std::vector<std::pair<const char*, std::optional<double>>>;
    // The stored row is in place before the run. The expected list names just the columns a case
    // is about, and an empty optional in it means the column must be Null.
    struct Case {
        const char* name;
        const char* table;
        Row stored;
        Expected expected;
    };
    // Two forms of the same idea: this one goes into a stored row, the empty optional below stands
    // in the expected figures.
    const auto null = Variant::Null();
    const std::optional<double> none;
    const Row projectKey{{"ProjectCode", "P1"}, {"FinancialYear", "2024"}, {"FinancialPeriod", "02"}};
    const Row serviceKey{{"ProjectCode", "P1"},      {"EmployeeNumber", "E1"}, {"ServiceID", "CONS"},
                         {"FinancialYear", "2024"}, {"FinancialPeriod", "02"}};
    Row detailKey = serviceKey;
    // These blanks are part of the key. Without them the run would not recognise the row and would
    // insert a second one, which the row count in the loop catches.
    for (const char* flag : {"Billable", "Costed", "ServiceChargeBasis", "ServiceCostBasis"})
        detailKey.emplace_back(flag, " ");
    // The key of the row an allocation writes: type SE with employee and service, and a blank in
    // each of the product and description columns that a service line does not carry.
    const Row analysisKey{{"ProjectCode", "P1"},      {"CustomerCode", "C1"},       {"ProductCode", " "},
                          {"ItemType", "SE"},         {"EmployeeNumber", "E1"},     {"ServiceID", "CONS"},
                          {"PurchaseProductCode", " "}, {"MiscDescription", " "},   {"FinancialYear", "2024"},
                          {"FinancialPeriod", "02"}};
    const Row productKey{{"ProjectCode", "P1"}, {"PurchaseProductCode", "PP1"}, {"FinancialYear", "2024"},
                         {"FinancialPeriod", "02"}};
    // A row's creditor figures at 0 beside the case's own.
    const auto zeroed = [](const Row& key, std::vector<const char*> columns, const Row& own) {
        Row row = key;
        for (const char* column : columns) row.emplace_back(column, 0.0);
        // The case's own figures replace the zeros. The adjusted amount and the margins are not
        // among the zeroed columns, so a value read from them after the run was worked out by the
        // run.
        return orlan::testkit::WithChanges(row, own);
    };
    // The project's adjusted cost takes off what was brought forward as accrual and adds what is
    // carried forward, and treats prepayments the other way round. In the accruals case that is
    // 400 - 100 + 40 + 20 - 5 = 355.
    const std::vector<const char*> creditorColumns{
        "CreditorsInvoiceQuantitySold",  "CreditorsInvoiceAmount",        "CreditorsBfwdAccrualAmount",
        "CreditorsCfwdAccrualAmount",    "CreditorsBfwdPrepaymentAmount", "CreditorsCfwdPrepaymentAmount",
        "InvoiceSalesAmount",            "AdjustedSalesAmount"};
    // The detail file has a single accrual cost, which is added, in place of the accruals brought
    // and carried forward. With prepayments of 100 and 30 and an accrual of 40, the cost of 250
    // becomes 250 + 100 - 30 + 40 = 360, leaving 1200 - 360 = 840, or 70 percent.
    const std::vector<const char*> detailColumns{
        "CreditorsInvoiceQuantitySold", "CreditorsInvoiceAmount", "CreditorsBfwdPrepaymentAmount",
        "CreditorsCfwdPrepaymentAmount", "CreditorsAccrualCostAmount", "InvoiceSalesAmount", "AdjustedSalesAmount"};
    // The project receives 150 + 250 = 400; service, detail and SE analysis rows receive the 250,
    // and the product row the 150. A Null in a sum makes the result Null, and so the margins built
    // on it, while the quantity beside it still adds up. The percentage looks at its sales first:
    // sales of 0 give 0 even over a Null margin, but Null sales give Null. The service case shows
    // a loss: 50 + 250 = 300 against sales of 200 is -100, or -50 percent.
    const std::vector<Case> cases{
        {"project: debtor sales", "ProjectPeriodSales",
         zeroed(projectKey, creditorColumns, {{"InvoiceSalesAmount", 1000.0}, {"AdjustedSalesAmount", 800.0}}),
         {{"CreditorsInvoiceQuantitySold", 2}, {"CreditorsInvoiceAmount", 400}, {"CreditorsAdjustedAmount", 400},
          {"ProjectMargin", 600}, {"ProjectMarginPercent", 60}, {"AdjustedProjectMargin", 400},
          {"AdjustedProjectMarginPercent", 50}, {"AdjustedSalesAmount", 800}}},
        {"project: accruals brought and carried", "ProjectPeriodSales",
         zeroed(projectKey, creditorColumns,
                {{"CreditorsBfwdAccrualAmount", 100.0}, {"CreditorsCfwdAccrualAmount", 40.0},
                 {"CreditorsBfwdPrepaymentAmount", 20.0}, {"CreditorsCfwdPrepaymentAmount", 5.0}}),
         {{"CreditorsAdjustedAmount", 355}, {"ProjectMarginPercent", 0}, {"AdjustedProjectMargin", -355},
          {"AdjustedProjectMarginPercent", 0}}},
        {"project: a Null cost", "ProjectPeriodSales",
         zeroed(projectKey, creditorColumns,
                {{"CreditorsInvoiceAmount", null}, {"InvoiceSalesAmount", 1000.0}, {"AdjustedSalesAmount", 800.0}}),
         {{"CreditorsInvoiceQuantitySold", 2}, {"CreditorsInvoiceAmount", none}, {"CreditorsAdjustedAmount", none},
          {"ProjectMargin", none}, {"ProjectMarginPercent", none}, {"AdjustedProjectMargin", none},
          {"AdjustedProjectMarginPercent", none}}},
        {"project: a Null cost over no sales", "ProjectPeriodSales",
         zeroed(projectKey, creditorColumns, {{"CreditorsInvoiceAmount", null}}),
         {{"ProjectMargin", none}, {"ProjectMarginPercent", 0}, {"AdjustedProjectMarginPercent", 0}}},
        {"project: Null sales and a Null accrual", "ProjectPeriodSales",
         zeroed(projectKey, creditorColumns, {{"InvoiceSalesAmount", null}, {"CreditorsCfwdAccrualAmount", null}}),
         {{"CreditorsInvoiceAmount", 400}, {"CreditorsAdjustedAmount", none}, {"ProjectMargin", none},
          {"ProjectMarginPercent", none}, {"AdjustedProjectMargin", none}, {"AdjustedProjectMarginPercent", 0}}},
        {"service: a cost above the sales", "ProjectPeriodEmployeeServiceSales",
         zeroed(serviceKey, creditorColumns,
                {{"InvoiceSalesAmount", 200.0}, {"AdjustedSalesAmount", 200.0}, {"CreditorsInvoiceAmount", 50.0},
                 {"CreditorsInvoiceQuantitySold", 1.0}}),
         {{"CreditorsInvoiceQuantitySold", 1}, {"CreditorsInvoiceAmount", 300}, {"ProjectMargin", -100},
          {"ProjectMarginPercent", -50}, {"AdjustedProjectMarginPercent", -50}}},
        {"detail: prepayments and the period's accrual", "ProjectPeriodEmployeeServiceSalesDetail",
         zeroed(detailKey, detailColumns,
                {{"AdjustedSalesAmount", 1200.0}, {"CreditorsBfwdPrepaymentAmount", 100.0},
                 {"CreditorsCfwdPrepaymentAmount", 30.0}, {"CreditorsAccrualCostAmount", 40.0}}),
         {{"CreditorsAdjustedAmount", 360}, {"AdjustedProjectMargin", 840}, {"AdjustedProjectMarginPercent", 70},
          {"ProjectMarginPercent", 0}, {"ProjectMargin", -250}}},
        {"detail: sales but no adjusted sales", "ProjectPeriodEmployeeServiceSalesDetail",
         zeroed(detailKey, detailColumns, {{"InvoiceSalesAmount", 1000.0}}),
         {{"CreditorsInvoiceAmount", 250}, {"ProjectMargin", 750}, {"ProjectMarginPercent", 75},
          {"AdjustedSalesAmount", 0}, {"AdjustedProjectMarginPercent", 0}}},
        {"detail: a Null accrual", "ProjectPeriodEmployeeServiceSalesDetail",
         zeroed(detailKey, detailColumns,
                {{"InvoiceSalesAmount", 1000.0}, {"AdjustedSalesAmount", 1200.0},
                 {"CreditorsAccrualCostAmount", null}}),
         {{"CreditorsInvoiceAmount", 250}, {"ProjectMargin", 750}, {"CreditorsAdjustedAmount", none},
          {"AdjustedProjectMargin", none}, {"AdjustedProjectMarginPercent", none}}},
        {"analysis: debtor sales", "ProjectPeriodSalesAnalysis",
         zeroed(analysisKey, creditorColumns, {{"InvoiceSalesAmount", 1000.0}}),
         {{"CreditorsInvoiceQuantitySold", 0}, {"CreditorsInvoiceAmount", 250}, {"ProjectMargin", 750},
          {"ProjectMarginPercent", 75}, {"AdjustedProjectMarginPercent", 0}}},
        {"analysis: a Null cost", "ProjectPeriodSalesAnalysis",
         zeroed(analysisKey, creditorColumns, {{"CreditorsInvoiceAmount", null}, {"InvoiceSalesAmount", 1000.0}}),
         {{"CreditorsInvoiceAmount", none}, {"ProjectMargin", none}, {"ProjectMarginPercent", none}}},
        {"product: a Null cost", "ProjectPeriodProductSales",
         zeroed(productKey,
                {"CreditorsInvoiceQuantitySold", "CreditorsInvoiceAmount", "CreditorsInvoiceDiscountAmount",
                 "CreditorsInvoiceTaxAmount", "InvoiceSalesAmount"},
                {{"CreditorsInvoiceAmount", null}, {"CreditorsInvoiceTaxAmount", 1.0}, {"InvoiceSalesAmount", 9.0}}),
         {{"CreditorsInvoiceQuantitySold", 2}, {"CreditorsInvoiceAmount", none},
          {"CreditorsInvoiceDiscountAmount", 10}, {"CreditorsInvoiceTaxAmount", 16}, {"InvoiceSalesAmount", 9}}},
    };
    // The cases share one test and one database, and CI1 is added anew in each, so the period
    // files and the three creditor tables are emptied before the next stored row goes in.
    for (const Case& c : cases) {
        ClearFiles();
        Execute("DELETE FROM CreditorInvoiceHeader");
        Execute("DELETE FROM CreditorInvoiceItem");
        Execute("DELETE FROM CreditorInvoiceProjectServiceCostAlloc");
        Insert(c.table, c.stored);
        AddInvoice("CI1");
        AddItem("CI1", 1, "PP", {{"ciniPurchaseProductCode", "PP1"}, {"ciniItemQuantity", 2.0},
                                 {"ciniItemDiscountedAmount", 150.0}, {"ciniItemDiscAmount", 10.0},
                                 {"ciniItemTaxAmount", 15.0}});
        AddAllocation("CI1", 1, "E1", 250);
        ASSERT_TRUE(Post()) << c.name;
        // The run writes two analysis rows, one for the product and one for the allocation, and
        // the stored row is the SE one. In the other files the two lines touch a single row.
        const auto rows =
            RowsOf(std::string("SELECT * FROM ") + c.table +
                   (std::string(c.table) == "ProjectPeriodSalesAnalysis" ? " WHERE ItemType = 'SE'" : ""));
        ASSERT_EQ(rows.size(), 1u) << c.name << ": the stored row is the one found";
        for (const auto& [column, value] : c.expected) {
            // Reading with at makes a misspelt column throw instead of passing as a Null.
            const Variant stored = rows[0].at(column);
            if (!value) {
                EXPECT_TRUE(stored.IsNull()) << c.name << ": " << column;
            } else {
                // Checked before the conversion, so that a Null where a figure is due is reported
                // with the case and column and is not read as a number.
                ASSERT_FALSE(stored.IsNull()) << c.name << ": " << column;
                EXPECT_NEAR(orlan::CDbl(stored), *value, 1e-9) << c.name << ": " << column;
            }
        }
    }
    // Working with Nulls is ordinary business for the run and must not show up as logged errors.
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(CreditorPostingTest, OnlyTheCompanysInvoicesAwaitingPostingInThePeriodArePosted) {
    // Each case changes one column of the default invoice, so that column alone decides. Both ends
    // of the period are included, and of the statuses just 30 is taken up: a Null status counts as
    // not awaiting posting.
    ExpectPostedAsTheCasesSay({
        {"first day", {{"cinhInvoiceDate", D(2024, 2, 1)}}, true},
        {"last day", {{"cinhInvoiceDate", D(2024, 2, 29)}}, true},
        {"day before", {{"cinhInvoiceDate", D(2024, 1, 31)}}, false},
        {"day after", {{"cinhInvoiceDate", D(2024, 3, 1)}}, false},
        {"other company", {{"CompanyID", 2}}, false},
        {"being entered", {{"cinhStatus", "10"}}, false},
        {"no status", {{"cinhStatus", Variant::Null()}}, false},
        {"done", {{"cinhStatus", "90"}}, false},
        {"posted", {{"cinhStatus", "99"}}, false},
    });
}

TEST_F(CreditorPostingTest, EachLineIsDescribedByItsOwnProjectOrBlanksWithoutOne) {
    Insert("CUSTOMER", {{"CompanyID", 1}, {"Customer Code", "C2"}, {"Customer Name", "Other"}});
    // P2 moves to a second customer, so a line described by the project of the line before it
    // would show the wrong customer code.
    Execute("UPDATE PROJECT SET \"Customer Code\" = 'C2' WHERE \"Project Code\" = 'P2'");
    AddInvoice("CI1");
    AddItem("CI1", 1, "XX", {{"ciniItemDiscountedAmount", 1.0}});
    AddItem("CI1", 2, "XX", {{"ciniProjectCode", "P2"}, {"ciniItemDiscountedAmount", 2.0}});
    AddAllocation("CI1", 1, "E1", 3, {{"ciraProjectCode", "P2"}});
    // A missing project does not fail the posting: the cost is kept under the code P9 and just the
    // description is blank.
    AddAllocation("CI1", 2, "E1", 4, {{"ciraProjectCode", "P9"}});  // no such project: described " "
    ASSERT_TRUE(Post());
    // The amounts 1 to 4 differ on purpose, since sorting by them fixes the order of the rows and
    // ties each to the line that made it.
    EXPECT_EQ(RowsText("SELECT * FROM ProjectPeriodSalesAnalysis ORDER BY CreditorsInvoiceAmount",
                       {"ProjectCode", "CustomerCode", "ProjectTitle"}),
              "P1|C1|Project P1;P2|C2|Project P2;P2|C2|Project P2;P9| | ;");
}

// A failing statement anywhere leaves each invoice whole or awaiting posting.
TEST_F(CreditorPostingTest, AFailureAnywhereLeavesEachInvoiceWholeOrAwaitingPosting) {
    // The two invoices share no item file: CI1 reaches product, software, service and detail, CI2
    // the miscellaneous one. A row in any of these therefore tells which invoice was posted. CI1
    // costs 200 + 20 + 300 = 520 and CI2 80.
    AddInvoice("CI1");
    AddItem("CI1", 1, "PP", {{"ciniPurchaseProductCode", "PP1"}, {"ciniItemDiscountedAmount", 200.0}});
    AddItem("CI1", 2, "SW", {{"ciniProductCode", "SW1"}, {"ciniItemDiscountedAmount", 20.0}});
    AddAllocation("CI1", 1, "E1", 300);
    AddInvoice("CI2");
    AddItem("CI2", 1, "MI", {{"ciniItemDescription", "Fee"}, {"ciniItemDiscountedAmount", 80.0}});

    long failuresInTheFirstOnly = 0;
    // Each run must start with both invoices awaiting posting and the period unstamped; a stamp
    // left by an earlier run would be taken for one set by the run being checked.
    const auto reset = [&] {
        ClearFiles();
        Execute("UPDATE CreditorInvoiceHeader SET cinhStatus = '30'");
        Execute("UPDATE FinancialPeriodProcessing SET CreditorInvoicingPostedDate = NULL");
    };
    bool ok = false;
    // The posting is repeated with a different statement failing each time, and k tells the checks
    // which one. For k = 0 nothing fails, and the run must succeed.
    const long statements = orlan::testkit::ForEachFailingStatement(
        db.Connection(), reset, [&] { ok = Post(); },
        [&](long k) {
            // The status is the yardstick: an invoice at 99 must have its figures in the files,
            // and one still at 30 must have left none, or the next run would post them twice.
            const bool first = Status("CI1") == "99", second = Status("CI2") == "99";
            const double cost = Number("SELECT SUM(CreditorsInvoiceAmount) FROM ProjectPeriodSales");
            EXPECT_DOUBLE_EQ(cost, (first ? 520 : 0) + (second ? 80 : 0)) << k;
            // The project and analysis totals must agree after any failure, as each line is
            // written to both.
            EXPECT_DOUBLE_EQ(Number("SELECT SUM(CreditorsInvoiceAmount) FROM ProjectPeriodSalesAnalysis"), cost) << k;
            EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPeriodProductSales"), first ? 1 : 0) << k;
            EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPeriodSWProductSales"), first ? 1 : 0) << k;
            EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPeriodEmployeeServiceSales"), first ? 1 : 0) << k;
            EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPeriodEmployeeServiceSalesDetail"), first ? 1 : 0) << k;
            EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPeriodMiscSales"), second ? 1 : 0) << k;
            // With an invoice left over the run has to own up to it by returning false, and the
            // period must stay unstamped.
            if (!first || !second) {
                EXPECT_FALSE(ok) << k;
                EXPECT_FALSE(Stamped()) << k;
            }
            // Success implies that both invoices are posted and the period stamped. Nothing is
            // asserted the other way round, for a run that fails after posting both.
            if (ok) {
                EXPECT_TRUE(first && second && Stamped()) << k;
            }
            if (k == 0) {
                EXPECT_TRUE(ok);
            }
            // Counts the runs in which CI1 failed and CI2 was still posted, which shows that the
            // run goes on to the next invoice after a failure.
            if (!first && second) ++failuresInTheFirstOnly;
        });
    // Keeps the test from passing emptily: had the run issued hardly any statements, the checks
    // above would have proved little.
    EXPECT_GT(statements, 15);
    EXPECT_GT(failuresInTheFirstOnly, 5) << "a failing invoice holds back only itself";
}

TEST_F(CreditorPostingTest, AFailingWriterReportsItsOwnStepAndHoldsBackItsInvoiceAlone) {
    // The named column is absent from the named table during the run, so the writer of that file
    // fails and must log its own point.
    struct Case {
        const char* table;
        const char* column;
        const char* point;
        bool everyItem;  // the file every item reaches: the third invoice fails too
    };
    const std::vector<Case> cases{
        {"ProjectPeriodSales", "CreditorsAdjustedAmount", "COMCL002-091", true},
        {"ProjectPeriodProductSales", "CreditorsInvoiceTaxAmount", "COMCL002-092", false},
        {"ProjectPeriodEmployeeServiceSales", "CreditorsAdjustedAmount", "COMCL002-093", false},
        {"ProjectPeriodEmployeeServiceSalesDetail", "CreditorsAdjustedAmount", "COMCL002-094", false},
        {"ProjectPeriodMiscSales", "CreditorsInvoiceTaxAmount", "COMCL002-095", false},
        {"ProjectPeriodSWProductSales", "CreditorsInvoiceTaxAmount", "COMCL002-096", false},
        {"ProjectPeriodSalesAnalysis", "CreditorsAdjustedAmount", "COMCL002-097", true},
    };
    // CI1 holds one line for each file, so it fails in every case, whichever column is missing.
    AddInvoice("CI1");
    AddItem("CI1", 1, "PP", {{"ciniPurchaseProductCode", "PP1"}, {"ciniItemDiscountedAmount", 200.0}});
    AddItem("CI1", 2, "SW", {{"ciniProductCode", "SW1"}, {"ciniItemDiscountedAmount", 20.0}});
    AddItem("CI1", 3, "MI", {{"ciniItemDescription", "Fee"}, {"ciniItemDiscountedAmount", 80.0}});
    AddAllocation("CI1", 1, "E1", 300);
    // The second invoice carries a Null amount: it fails under the run's own step.
    AddInvoice("CI2");
    AddAllocation("CI2", 1, "E1", 0);
    // AddAllocation takes the amount as a number, so the Null is put in afterwards.
    Execute("UPDATE CreditorInvoiceProjectServiceCostAlloc SET ciraAmount = NULL WHERE ciraCreditorInvoiceNumber = 'CI2'");
    AddInvoice("CI3");
    // A kind without a file of its own reaches just the project and analysis files, so CI3 is
    // posted unless one of those two is the one failing.
    AddItem("CI3", 1, "XX", {{"ciniProjectCode", "P2"}, {"ciniItemDiscountedAmount", 5.0}});
    for (const Case& c : cases) {
        // The log is compared whole below, so entries of the case before must be gone.
        Execute("DELETE FROM OrlanErrorLog");
        ClearFiles();
        Execute("UPDATE CreditorInvoiceHeader SET cinhStatus = '30'");
        // Starts at a value no run can count, which shows that the count is written even when the
        // run returns false.
        double invoices = -1;
        {
            // The column is missing for this block alone and is back before the next case runs.
            MissingColumn failing(*this, c.table, c.column);
            EXPECT_FALSE(Post(&invoices)) << c.point;
        }
        // One point for each failing invoice, in the order CI1, CI2, CI3. CI1 gives a single entry
        // although several of its lines reach the project file, so posting an invoice stops at its
        // first failure.
        std::vector<std::string> points{c.point, "COMCL002-101"};
        if (c.everyItem) points.push_back(c.point);
        EXPECT_EQ(ErrorPoints(), points) << c.point;
        // The statuses joined in order, two digits to an invoice: 303099 means that CI1 and CI2
        // still await posting and CI3 is posted.
        EXPECT_EQ(Status("CI1") + Status("CI2") + Status("CI3"), c.everyItem ? "303030" : "303099") << c.point;
        EXPECT_EQ(invoices, c.everyItem ? 0 : 1) << c.point;
        // What remains is the 5 of CI3. The 200 + 20 + 80 + 300 that CI1 would have added must be
        // gone, including lines written before the one that failed.
        EXPECT_DOUBLE_EQ(Number("SELECT SUM(CreditorsInvoiceAmount) FROM ProjectPeriodSales"), c.everyItem ? 0 : 5)
            << c.point;
        EXPECT_FALSE(Stamped()) << c.point;
    }
}

TEST_F(CreditorPostingTest, ACancelSeenAfterAnInvoiceEndsTheRunWithThatInvoicePostedButNotCounted) {
    ExpectACancelAfterTheThirdOfFivePostsItUncounted();
    // The next run takes up the rest, and completes the period.
    double invoices = -1;
    EXPECT_TRUE(Post(&invoices));
    // The cancelled run posted three of the five without counting the third, so two are left and
    // the count covers this run alone.
    EXPECT_EQ(invoices, 2);
    // The total takes in both runs, so a third invoice posted again here would push it above 50.
    EXPECT_DOUBLE_EQ(Number("SELECT SUM(CreditorsInvoiceAmount) FROM ProjectPeriodMiscSales"), 50);
    EXPECT_TRUE(Stamped());
}

TEST_F(CreditorPostingTest, APeriodThatIsNotCurrentOrHasNoDatesIsRefusedUntouched) {
    ExpectAPeriodNotCurrentOrWithoutDatesRefusedUntouched();
}

TEST_F(CreditorPostingTest, ACompleteRunStampsTheCreditorSideAloneAndClosesItsInvoicing) {
    // Both sides are opened, to show which of the two flags the run closes.
    Execute("UPDATE FinancialPeriodProcessing SET CreditorInvoicingOpen = 1, InvoicingOpen = 1");
    // A row of the same year and period under another calendar type, which an update that left the
    // type out of its condition would stamp as well.
    AddPeriodRow("2024", "02", {{"CalendarType", "THIRTEEN"}});
    double invoices = -1, projects = -1;
    // There are no invoices in this test: a period with nothing to post is complete too, so it is
    // stamped and closed. Both counts start at -1 so that the zeros below are known to come from
    // the run.
    ASSERT_TRUE(periodEnd.pPostCreditors("2024", "02", true, invoices, projects));
    EXPECT_EQ(invoices, 0);
    EXPECT_EQ(projects, 0);
    EXPECT_TRUE(host.Messages().empty());
    const auto row = RowsOf(
                         "SELECT * FROM FinancialPeriodProcessing WHERE CalendarType = 'NORMAL' AND "
                         "FinancialYear = '2024' AND FinancialPeriod = '02'")
                         .at(0);
    EXPECT_FALSE(orlan::CBool(row.at("CreditorInvoicingOpen")));
    EXPECT_FALSE(row.at("CreditorInvoicingPostedDate").IsNull());
    EXPECT_FALSE(row.at("CreditorInvoicingPostedTime").IsNull());
    // The user recorded is the one of the context the run works in, stored beside the date and
    // time.
    EXPECT_EQ(Text(row, "CreditorInvoicingSystemUserID"), context.vstrSystemUserID);
    // The debtor side and the other calendar type's row are not the run's.
    EXPECT_TRUE(orlan::CBool(row.at("InvoicingOpen")));
    EXPECT_TRUE(row.at("InvoicingPostedDate").IsNull());
    EXPECT_TRUE(Scalar("SELECT CreditorInvoicingPostedDate FROM FinancialPeriodProcessing WHERE CalendarType = "
                       "'THIRTEEN'").IsNull());
}

}  // namespace
}  // namespace CycleCloser::testing
