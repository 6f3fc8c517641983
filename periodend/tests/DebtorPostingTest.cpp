// Posting a period's accepted invoices: the files each item kind and each
// service allocation reaches, the reversal of the charge accruals of billed
// lines and of lines of runs that invoice nothing, an invoice posted whole or
// not at all, and the run's refusals, cancel, count and stamp.
#include "CycleCloser/CycleCloser.h"
#include "InvoicePostingFixture.h"
#include "orlan/testkit/StatementFailure.h"
#include "orlan/ui/ProgressPump.h"

namespace CycleCloser::testing {
namespace {

using orlan::Variant;

// Runs the shared invoice posting checks for debtors. AddInvoice and AddFee override the base
// class, so checks written there build debtor invoices through them. Changing their defaults
// therefore affects the inherited checks as well as the tests below.
class DebtorPostingTest : public InvoicePostingTest {
protected:
    DebtorPostingTest() : InvoicePostingTest(kDebtorSide) {
        // PP2 exists for company 2 only. A company 1 item that names it must find no description,
        // which the accumulation test relies on.
        Insert("PurchasedProduct", {{"CompanyID", 2}, {"PurchaseProductCode", "PP2"}, {"ShortDescription", "Theirs"}});
    }

    // An accepted "TM" invoice of company 1 for quote Q1, dated in 2024/02.
    void AddInvoice(const std::string& number, const Row& changes = {}) const override {
        // Status 30 is what posting picks up, and a posted invoice ends at 99. The changes let a
        // test replace single columns, such as the date or the status, and keep the rest valid.
        Insert("InvoiceHeader", {{"CompanyID", 1}, {"InvoiceNumber", number}, {"InvoiceDate", D(2024, 2, 10)},
                                 {"Status", "30"}, {"Reference", "Q1"}, {"ServiceChargeBasis", "TM"}},
               changes);
    }
    // Quantity starts at 1 and every amount at 0, so a test names only what it checks. The SW and
    // MI items of the first test, for instance, count 1 each without giving a quantity.
    void AddItem(const std::string& invoice, int item, const char* type, const Row& changes = {}) const {
        Insert("InvoiceItem", {{"CompanyID", 1}, {"InvoiceNumber", invoice}, {"ItemNumber", item},
                               {"ProjectCode", "P1"}, {"ItemType", type}, {"ItemQuantity", 1.0},
                               {"ItemDiscountedAmount", 0.0}, {"ItemDiscAmount", 0.0}, {"ItemTaxAmount", 0.0}},
               changes);
    }
    // A fee is an "MI" item whose description is also its key in the miscellaneous sales file. The
    // company goes in through the changes, replacing the default of 1.
    void AddFee(const std::string& invoice, int item, const char* description, double amount,
                int company = 1) const override {
        AddItem(invoice, item, "MI",
                {{"CompanyID", company}, {"ItemDescription", description}, {"ItemDiscountedAmount", amount}});
    }
    // Service revenue is posted from these rows, not from the amount of the "SE" item. The line
    // number only keeps the allocations of one invoice apart: the first test uses 1 and 2 while
    // its service item is number 5.
    void AddAllocation(const std::string& invoice, int line, const char* employee, double amount) const {
        Insert("InvoiceProjectServiceRevAlloc", {{"CompanyID", 1}, {"israInvoiceNumber", invoice},
                                                 {"israItemNumber", line}, {"israProjectCode", "P1"},
                                                 {"israServiceID", "CONS"}, {"israEmployeeNumber", employee},
                                                 {"israAmount", amount}});
    }
    // A charge accrual of P1 in 2024/01 raised by timesheet posting.
    void AddChargeAccrual(int item, const Variant& quote = "Q1") const {
        // The reference is built from the item number, so item 3 becomes AC3, and AddAccruedLine
        // builds the same text to point at it. The amount of 1 is a filler, because a reversal
        // takes its amount from the billed line.
        Insert("ProjectPeriodAccruals", {{"ProjectCode", "P1"}, {"FinancialYear", "2024"}, {"FinancialPeriod", "01"},
                                         {"ItemNumber", item}, {"Reference", "AC" + std::to_string(item)},
                                         {"ServiceID", "CONS"}, {"EmployeeNumber", "E1"}, {"CustomerCode", "C1"},
                                         {"QuoteNumber", quote}, {"OpeningBalance", 0.0},
                                         {"AccrualRevenueAmount", 1.0}, {"ClosingBalance", 1.0},
                                         {"CompanyID", 1}});
    }
    // A posted line of January carrying the charge accrual of the item, billed
    // by the service item of the invoice ("TM Service Invoice" run, stage 70).
    void AddAccruedLine(int accrual, double amount, const Row& changes = {}) const {
        // By default the line is billed by item 5 of INV1 in run 1, so a test must add an "SE"
        // item numbered 5 to have it reversed. An accrual number without a matching
        // AddChargeAccrual gives a line whose accrual does not exist.
        Row line{{"HoursPostedToSales", true},
                 {"DebtorAccrualReference", "AC" + std::to_string(accrual)},
                 {"DebtorAccrualFinancialYear", "2024"},
                 {"DebtorAccrualFinancialPeriod", "01"},
                 {"DebtorAccrualItemNumber", accrual},
                 {"DebtorAccrualRevenueAmount", amount},
                 {"InvoiceNumber", "INV1"},
                 {"InvoiceItemNumber", 5},
                 {"InvoiceRunID", 1},
                 {"InvoiceRunType", "TM Service Invoice"},
                 {"TimeApprovalChargeStageID", kInvoicedStage}};
        AddPostingLine(D(2024, 1, 9), orlan::testkit::WithChanges(line, changes));
    }
};

TEST_F(DebtorPostingTest, AnInvoiceOfEveryItemKindReachesItsFilesBesideThePostedHours) {
    // February's time, posted first with a charge accrual, then billed by the invoice's service item.
    AddPostingLine(D(2024, 2, 6));
    // Time goes first so that the invoice meets existing rows: the project's row with 7.5 hours,
    // E1's service row and E1's analysis row. That analysis row keeps its empty product
    // descriptions, where rows made by invoice posting hold " ".
    ASSERT_TRUE(periodEnd.pPostTimesheets("2024", "02"));
    // Read before the invoice is posted, while this is the only accrual. The reversal is later
    // compared with its item number and reference.
    const auto accrual = RowsOf("SELECT ItemNumber, Reference FROM ProjectPeriodAccruals").at(0);
    // Stands in for invoice generation by stamping the line with invoice, item, run and stage 70.
    // Posting finds the lines to reverse by these stamps.
    Execute("UPDATE DAYSHEETDETAIL SET InvoiceNumber = 'INV1', InvoiceItemNumber = 5, InvoiceRunID = 1, "
            "InvoiceRunType = 'TM Service Invoice', TimeApprovalChargeStageID = 70");
    // What creditor posting and the period's accruals left on the project's row.
    Execute("UPDATE ProjectPeriodSales SET CreditorsInvoiceAmount = 400, CreditorsAdjustedAmount = 400, "
            "BfwdAccrualAmount = 200, CfwdAccrualAmount = 50");

    AddInvoice("INV1");
    AddItem("INV1", 1, "PP", {{"PurchaseProductCode", "PP1"}, {"ItemQuantity", 2.0}, {"ItemDiscountedAmount", 200.0},
                              {"ItemDiscAmount", 20.0}, {"ItemTaxAmount", 30.0}});
    AddItem("INV1", 2, "SW", {{"ProductCode", "SW1"}, {"ItemDiscountedAmount", 500.0}, {"ItemTaxAmount", 50.0}});
    AddItem("INV1", 3, "MI", {{"ItemDescription", "Travel 'north'"}, {"ItemDiscountedAmount", 80.0},
                              {"ItemTaxAmount", 8.0}});
    // A kind with no file of its own. Although it carries PP1, the product row stays at quantity 2
    // and the analysis shows no product for it, but its 30 still counts in the project, order and
    // analysis totals.
    AddItem("INV1", 4, "XX", {{"ItemQuantity", 3.0}, {"ItemDiscountedAmount", 30.0}, {"PurchaseProductCode", "PP1"}});
    // Neither the 7.5 nor the 750 is posted as sales. The two allocations below supply the service
    // revenue instead, 300 + 100 = 400.
    AddItem("INV1", 5, "SE", {{"ItemQuantity", 7.5}, {"ItemDiscountedAmount", 750.0}});
    AddAllocation("INV1", 1, "E1", 300);
    AddAllocation("INV1", 2, "E2", 100);

    double invoices = 0;
    ASSERT_TRUE(Post(&invoices));
    EXPECT_EQ(invoices, 1);
    EXPECT_EQ(Status("INV1"), "99");
    EXPECT_TRUE(Stamped());

    // The project's row keeps its hours and company and follows the invoiced amount.
    const auto project = RowsOf("SELECT * FROM ProjectPeriodSales").at(0);
    // Quantity is 2 + 1 + 1 + 3 = 7. Sales are 200 + 500 + 80 + 30 + 400 = 1210, and the adjusted
    // figure takes off the 200 brought forward and adds the 50 carried forward, giving 1060. Less
    // creditors of 400, the margins are 810 and 660, each taken as a percentage of its own sales
    // figure.
    EXPECT_DOUBLE_EQ(Amount(project, "TimesheetTotalHours"), 7.5);
    EXPECT_DOUBLE_EQ(Amount(project, "InvoiceQuantitySold"), 7);  // a service item's quantity never counts
    EXPECT_DOUBLE_EQ(Amount(project, "InvoiceSalesAmount"), 1210);
    EXPECT_DOUBLE_EQ(Amount(project, "AdjustedSalesAmount"), 1210 - 200 + 50);
    EXPECT_DOUBLE_EQ(Amount(project, "ProjectMargin"), 810);
    EXPECT_NEAR(Amount(project, "ProjectMarginPercent"), 810.0 / 1210 * 100, 1e-9);
    EXPECT_DOUBLE_EQ(Amount(project, "AdjustedProjectMargin"), 660);
    EXPECT_NEAR(Amount(project, "AdjustedProjectMarginPercent"), 660.0 / 1060 * 100, 1e-9);

    // Reads the three item files through one list of columns, since they differ only in table and
    // key. Creditors' amounts stay 0 here because the 400 was put on the project's row alone.
    const auto items = [&](const char* table, const char* key) {
        return RowsText(std::string("SELECT * FROM ") + table,
                        {"ProjectCode", key, "InvoiceQuantitySold", "InvoiceSalesAmount", "InvoiceDiscountAmount",
                         "InvoiceTaxAmount", "CreditorsInvoiceAmount", "CompanyID"});
    };
    EXPECT_EQ(items("ProjectPeriodProductSales", "PurchaseProductCode"), "P1|PP1|2|200|20|30|0|1;");
    EXPECT_EQ(items("ProjectPeriodSWProductSales", "ProductCode"), "P1|SW1|1|500|0|50|0|1;");
    EXPECT_EQ(items("ProjectPeriodMiscSales", "MiscDescription"), "P1|Travel 'north'|1|80|0|8|0|1;");

    // One row per quote and item kind, with all allocations summed under SE. The rows add up to
    // the project's 1210, but the project's carried forward 50 does not reach them.
    EXPECT_EQ(RowsText("SELECT * FROM ProjectPeriodOrderSales ORDER BY ItemType",
                       {"QuoteNumber", "ItemType", "InvoiceSalesAmount", "AdjustedSalesAmount", "TotalCfwdAmount"}),
              "Q1|MI|80|80|0;Q1|PP|200|200|0;Q1|SE|400|400|0;Q1|SW|500|500|0;Q1|XX|30|30|0;");

    // Allocations by employee and service: E1's row is the one its posted hours made.
    EXPECT_EQ(
        RowsText("SELECT * FROM ProjectPeriodEmployeeServiceSales ORDER BY EmployeeNumber",
                 {"EmployeeNumber", "ServiceID", "TimesheetTotalHours", "InvoiceSalesAmount", "ProjectMarginPercent"}),
        "E1|CONS|7.5|300|100;E2|CONS|0|100|100;");
    // Allocated revenue has its own detail row, with Costed and the cost basis blank because an
    // invoice says nothing about cost. E1's 7.5 hours are therefore not on it, while the summary
    // row above holds both hours and revenue.
    EXPECT_EQ(RowsText("SELECT * FROM ProjectPeriodEmployeeServiceSalesDetail WHERE InvoiceSalesAmount <> 0 "
                       "ORDER BY EmployeeNumber",
                       {"EmployeeNumber", "Billable", "Costed", "ServiceChargeBasis", "ServiceCostBasis",
                        "InvoiceSalesAmount", "TimesheetTotalHours"}),
              "E1|Yes| |TM| |300|0;E2|Yes| |TM| |100|0;");

    // The analysis: one row per kind and item, " " in what does not apply.
    EXPECT_EQ(RowsText("SELECT * FROM ProjectPeriodSalesAnalysis ORDER BY ItemType, EmployeeNumber",
                       {"ItemType", "EmployeeNumber", "ServiceID", "ProductCode", "PurchaseProductCode",
                        "MiscDescription", "CustomerCode", "InvoiceQuantitySold", "InvoiceSalesAmount",
                        "TimesheetTotalHours", "ServiceDescription", "EmployeeSurname", "ProductDescription",
                        "PurchaseProductDescription", "CalendarText"}),
              "MI| | | | |Travel 'north'|C1|1|80|0| | | | |February 2024;"
              "PP| | | |PP1| |C1|2|200|0| | | |Widget|February 2024;"
              "SE|E1|CONS| | | |C1|0|300|7.5|Consulting|E1|||February 2024;"
              "SE|E2|CONS| | | |C1|0|100|0|Consulting|E2| | |February 2024;"
              "SW| | |SW1| | |C1|1|500|0| | |Ledger| |February 2024;"
              "XX| | | | | |C1|3|30|0| | | | |February 2024;");

    // The billed line's accrual is reversed in February and marked on the line.
    const auto reversal = RowsOf("SELECT * FROM ProjectPeriodAccruals WHERE Reference = 'RT202402'");
    ASSERT_EQ(reversal.size(), 1u);
    // Reversals continue the numbering of the accruals already there instead of starting again at
    // 1. The reference is RT followed by year and period, so all reversals of one period share it
    // and the item number tells them apart.
    EXPECT_EQ(orlan::CLng(reversal[0].at("ItemNumber")), orlan::CLng(accrual.at("ItemNumber")) + 1);
    EXPECT_DOUBLE_EQ(Amount(reversal[0], "AccrualRevenueAmount"), -750);
    EXPECT_DOUBLE_EQ(Amount(reversal[0], "ClosingBalance"), -750);
    EXPECT_EQ(Text(reversal[0], "QuoteNumber") + Text(reversal[0], "ServiceID") + Text(reversal[0], "EmployeeNumber") +
                  Text(reversal[0], "CustomerCode"),
              "Q1CONSE1C1");
    // A result of 0 from rfind with position 0 means the notes start with this text. What follows
    // "for period" is not checked.
    EXPECT_EQ(Text(reversal[0], "Notes").rfind("Original Accrual Reference: " + Text(accrual, "Reference") +
                                                   " for period ",
                                               0),
              0u);
    // The detail row repeats the amount, split by the billable and costed flags and the bases of
    // the line. Unlike the sales detail, it takes all four from the timesheet line, so none is
    // blank.
    const auto detail = RowsOf("SELECT * FROM ProjectPeriodAccrualsDetail WHERE Reference = 'RT202402'");
    ASSERT_EQ(detail.size(), 1u);
    EXPECT_EQ(Text(detail[0], "Billable") + Text(detail[0], "Costed") + Text(detail[0], "ServiceChargeBasis") +
                  Text(detail[0], "ServiceCostBasis") + "|" + Text(detail[0], "AccrualRevenueAmount"),
              "YesYesTMTM|-750");
    const auto line = RowsOf("SELECT * FROM DAYSHEETDETAIL").at(0);
    // The line records which reversal it went into, by reference, item number, period and amount.
    // Later runs read this mark to leave the line alone.
    EXPECT_EQ(Text(line, "DebtorReverseAccrualReference") + "|" + Text(line, "DebtorReverseAccrualItemNumber") + "|" +
                  Text(line, "DebtorReverseAccrualFinancialPeriod") + "|" +
                  Text(line, "DebtorReverseAccrualRevenueAmount"),
              "RT202402|" + Text(reversal[0], "ItemNumber") + "|02|-750");
    EXPECT_FALSE(line.at("DebtorReverseAccrualDateCreated").IsNull());
    EXPECT_EQ(orlan::CLng(line.at("TimeApprovalChargeStageID")), kCompletedStage);

    // A second run finds nothing more to post or reverse.
    const long rows = FileRows();
    ASSERT_TRUE(Post(&invoices));
    EXPECT_EQ(invoices, 0);
    EXPECT_EQ(FileRows(), rows);
    EXPECT_DOUBLE_EQ(Number("SELECT InvoiceSalesAmount FROM ProjectPeriodSales"), 1210);
    EXPECT_DOUBLE_EQ(Number("SELECT SUM(AccrualRevenueAmount) FROM ProjectPeriodAccruals WHERE Reference = 'RT202402'"),
                     -750);
}

TEST_F(DebtorPostingTest, RowsAccumulateAndMarginsFollowEveryPosting) {
    // Two invoices of one period: allocations of one key, and items of one key, share their rows.
    AddInvoice("INV1");
    // The null reference and the other charge basis keep this invoice apart from INV1 in the order
    // and employee service detail files. Product and service rows do not hold these two values in
    // their keys and are shared.
    AddInvoice("INV2", {{"Reference", Variant::Null()}, {"ServiceChargeBasis", "AC"}});
    for (const char* invoice : {"INV1", "INV2"}) {
        AddItem(invoice, 1, "PP", {{"PurchaseProductCode", "PP2"}, {"ItemDiscountedAmount", 60.0}});
        // The descriptions differ only by a full stop, which must be enough to make two rows.
        AddItem(invoice, 2, "MI", {{"ItemDescription", std::string(invoice) == "INV1" ? "Taxi" : "Taxi."},
                                   {"ItemDiscountedAmount", -10.0}});
        AddAllocation(invoice, 1, "E1", 500);
    }
    AddAllocation("INV2", 2, "E1", -1000);  // brings the invoiced amount back to 0
    ASSERT_TRUE(Post());

    const auto project = RowsOf("SELECT * FROM ProjectPeriodSales").at(0);
    // INV1 brings 60 - 10 + 500 = 550 and INV2 brings 60 - 10 + 500 - 1000 = -450, leaving 100.
    // With no creditor costs, the margin is the whole amount, so 100 percent.
    EXPECT_DOUBLE_EQ(Amount(project, "InvoiceSalesAmount"), 100);
    EXPECT_DOUBLE_EQ(Amount(project, "ProjectMarginPercent"), 100);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPeriodProductSales"), 1);
    EXPECT_DOUBLE_EQ(Number("SELECT InvoiceSalesAmount FROM ProjectPeriodProductSales"), 120);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPeriodMiscSales"), 2) << "descriptions differing by a character";
    // A product of no row of the company is described " ".
    EXPECT_EQ(orlan::CStr(Scalar("SELECT PurchaseProductDescription FROM ProjectPeriodSalesAnalysis "
                                 "WHERE ItemType = 'PP'")),
              " ");
    // The service row came back to 0: its percentages are 0, not a division by zero.
    const auto service = RowsOf("SELECT * FROM ProjectPeriodEmployeeServiceSales").at(0);
    EXPECT_DOUBLE_EQ(Amount(service, "InvoiceSalesAmount"), 0);
    EXPECT_DOUBLE_EQ(Amount(service, "ProjectMarginPercent"), 0);
    EXPECT_DOUBLE_EQ(Amount(service, "AdjustedProjectMarginPercent"), 0);
    // One employee service row, one detail row per charge basis.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPeriodEmployeeServiceSalesDetail"), 2);
    // This is INV2's own share, 500 - 1000. The "TM" row keeps INV1's 500, so the two detail rows
    // add up to the 0 on the service row.
    EXPECT_DOUBLE_EQ(Number("SELECT InvoiceSalesAmount FROM ProjectPeriodEmployeeServiceSalesDetail "
                            "WHERE ServiceChargeBasis = 'AC'"),
                     -500);
    // An invoice without a reference is the order "~~~~~~~~".
    EXPECT_DOUBLE_EQ(Number("SELECT InvoiceSalesAmount FROM ProjectPeriodOrderSales WHERE QuoteNumber = '~~~~~~~~' "
                            "AND ItemType = 'SE'"),
                     -500);
    EXPECT_DOUBLE_EQ(Number("SELECT InvoiceSalesAmount FROM ProjectPeriodOrderSales WHERE QuoteNumber = 'Q1' "
                            "AND ItemType = 'SE'"),
                     500);
}

TEST_F(DebtorPostingTest, OnlyTheCompanysAcceptedInvoicesOfThePeriodArePosted) {
    // The last value of each case says whether the invoice must be posted. Both ends of the period
    // count, and the cases on either side of status 30 show that the status is matched exactly,
    // not as a minimum.
    ExpectPostedAsTheCasesSay({
        {"first day", {{"InvoiceDate", D(2024, 2, 1)}}, true},
        {"last day", {{"InvoiceDate", D(2024, 2, 29)}}, true},
        {"day before", {{"InvoiceDate", D(2024, 1, 31)}}, false},
        {"day after", {{"InvoiceDate", D(2024, 3, 1)}}, false},
        {"other company", {{"CompanyID", 2}}, false},
        {"being entered", {{"Status", "10"}}, false},
        {"being reviewed", {{"Status", "15"}}, false},
        {"done", {{"Status", "90"}}, false},
        {"posted", {{"Status", "99"}}, false},
    });
}

TEST_F(DebtorPostingTest, BilledLinesAreReversedIntoOneRowPerServiceEmployeeAndQuote) {
    // Accruals 1 to 5 exist, so reversals start at item 6. Accrual 3 has no quote, and number 9,
    // used further down, is left out on purpose.
    for (int item : {1, 2, 3, 4, 5}) AddChargeAccrual(item, item == 3 ? Variant::Null() : Variant("Q1"));
    AddAccruedLine(1, 100);
    // 23.125 has an exact binary form, so this really tests a tie: it becomes 23.12, where
    // rounding half up would give 23.13. Rounding is done per line before the sum, which is why
    // the line's mark also says -23.12.
    AddAccruedLine(2, 23.125);                                            // half a cent: to the even cent
    AddAccruedLine(3, 50, {{"CustomerQuoteNumber", Variant::Null()}});  // its own row, the next item number
    AddAccruedLine(4, 7, {{"DebtorReverseAccrualReference", "RT202401"}});  // reversed already
    AddAccruedLine(5, 10, {{"DebtorReverseAccrualReference", "  "}});       // blank: not yet reversed
    AddAccruedLine(9, 8);                                                   // its accrual is gone
    AddAccruedLine(1, 6, {{"DebtorAccrualReference", Variant::Null()}});    // never accrued
    // A line that is not billable is still reversed and joins the same accrual row. Only the
    // detail file separates it, under Billable "No".
    AddAccruedLine(1, 5, {{"Billable", false}});
    AddInvoice("INV1");
    AddItem("INV1", 5, "SE");
    // A service item without any lines must not hold the invoice back, so the status still reaches
    // 99.
    AddItem("INV1", 6, "SE");  // bills no line
    ASSERT_TRUE(Post());
    EXPECT_EQ(Status("INV1"), "99");

    // Item 6 gathers 100 + 23.12 + 10 + 5 = 138.12 from four lines. The line without a quote goes
    // under the placeholder order as item 7.
    EXPECT_EQ(RowsText("SELECT * FROM ProjectPeriodAccruals WHERE Reference = 'RT202402' ORDER BY ItemNumber",
                       {"ItemNumber", "QuoteNumber", "AccrualRevenueAmount", "ClosingBalance", "FinancialPeriod"}),
              "6|Q1|-138.12|-138.12|02;7|~~~~~~~~|-50|-50|02;");
    // Item 6 covers lines of several accruals, so no single original can be named and the notes
    // carry a general text. Item 7 has one source and names AC3.
    EXPECT_EQ(orlan::CStr(Scalar("SELECT Notes FROM ProjectPeriodAccruals WHERE ItemNumber = 6 AND "
                                 "Reference = 'RT202402'")),
              "Enter the Reference Number of this Revenue Accrual Reversal in the Timesheet Detail Report to report "
              "on the timesheets that have had revenue reversed due to them being invoiced this Financial Period");
    EXPECT_EQ(orlan::CStr(Scalar("SELECT Notes FROM ProjectPeriodAccruals WHERE ItemNumber = 7 AND "
                                 "Reference = 'RT202402'"))
                  .rfind("Original Accrual Reference: AC3 for period ", 0),
              0u);

    // The 138.12 of item 6 splits into 5 not billable and 133.12 billable. The detail rows of an
    // item must add up to its accrual row.
    EXPECT_EQ(RowsText("SELECT * FROM ProjectPeriodAccrualsDetail ORDER BY ItemNumber, Billable",
                       {"ItemNumber", "Billable", "Costed", "AccrualRevenueAmount"}),
              "6|No|Yes|-5;6|Yes|Yes|-133.12;7|Yes|Yes|-50;");

    // Each line carries its own reversal, or none.
    EXPECT_EQ(RowsText("SELECT * FROM DAYSHEETDETAIL ORDER BY \"Item Number\"",
                       {"DebtorReverseAccrualReference", "DebtorReverseAccrualItemNumber",
                        "DebtorReverseAccrualRevenueAmount", "TimeApprovalChargeStageID"}),
              "RT202402|6|-100|99;RT202402|6|-23.12|99;RT202402|7|-50|99;RT202401|||70;RT202402|6|-10|99;"
              "|||70;|||70;RT202402|6|-5|99;");
}

// An invoice reverses the lines generation billed on it: its company's,
// stamped with its number and item, of its run; an invoice of no run
// (generated from the main menu) its company's lines of its number in
// whatever run they stand.
TEST_F(DebtorPostingTest, AnInvoiceReversesItsOwnLinesOnly) {
    AddChargeAccrual(1);
    struct Case {
        const char* line;
        const char* invoice;
        Variant run;
        int projectCompany;
        double accrued;
        bool reversed;
    };
    // Each amount is different, so the read-back identifies a line by its amount and a wrongly
    // reversed line can be told from the failing text.
    const Case cases[] = {
        {"of the invoice's run", "INV1", 1, 1, 100, true},
        {"of another company's invoice of the same number", "INV1", 1, 2, 20, false},
        {"left stamped in another run, its invoice gone", "INV1", 7, 1, 3, false},
        {"of an invoice of no run, in a run", "INV2", 4, 1, 40, true},
        {"of an invoice of no run, in none", "INV2", Variant::Null(), 1, 50, true},
    };
    for (const Case& c : cases)
        AddAccruedLine(1, c.accrued, {{"InvoiceNumber", c.invoice}, {"InvoiceRunID", c.run},
                                      {"ProjectCompanyID", c.projectCompany}});
    AddInvoice("INV1", {{"InvoiceRunID", 1}});
    AddItem("INV1", 5, "SE");
    // Company 2's invoice is accepted, in the period and of the same run, so only the company
    // keeps its line of 20 from being reversed when company 1 posts.
    Insert("InvoiceHeader", {{"CompanyID", 2}, {"InvoiceNumber", "INV1"}, {"InvoiceDate", D(2024, 2, 10)},
                             {"Status", "30"}, {"ServiceChargeBasis", "TM"}, {"InvoiceRunID", 1}});
    // No run is given here. The lines in run 4 and in no run must both be found by company, number
    // and item alone.
    AddInvoice("INV2");
    AddItem("INV2", 5, "SE");
    ASSERT_TRUE(Post());

    std::string expected;
    double total = 0;
    for (const Case& c : cases) {
        expected += orlan::CStr(Variant(c.accrued)) + "|" + (c.reversed ? "RT202402" : "") + ";";
        // The three lines that belong add up to 100 + 40 + 50, so the expected total is -190.
        // Checking the sum as well as the marks catches a line that is marked once but reversed
        // twice.
        if (c.reversed) total -= c.accrued;
    }
    EXPECT_EQ(RowsText("SELECT * FROM DAYSHEETDETAIL ORDER BY \"Item Number\"",
                       {"DebtorAccrualRevenueAmount", "DebtorReverseAccrualReference"}),
              expected);
    EXPECT_DOUBLE_EQ(Number("SELECT SUM(AccrualRevenueAmount) FROM ProjectPeriodAccruals WHERE Reference = 'RT202402'"),
                     total);
}

// An item's lines are read a few hundred at a time: every one of them is reversed, once.
TEST_F(DebtorPostingTest, AnItemOfManyLinesIsReversedWhole) {
    AddChargeAccrual(1);
    // 1201 leaves one line over after batches of 200, 300 or 400, so a nearly empty last batch is
    // covered too. The count finds lines that were skipped, and the sum finds lines taken twice.
    constexpr int kLines = 1201;
    for (int i = 0; i < kLines; ++i) AddAccruedLine(1, 1);
    AddInvoice("INV1", {{"InvoiceRunID", 1}});
    AddItem("INV1", 5, "SE");
    ASSERT_TRUE(Post());
    EXPECT_EQ(Number("SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE DebtorReverseAccrualReference = 'RT202402'"), kLines);
    EXPECT_DOUBLE_EQ(Number("SELECT SUM(AccrualRevenueAmount) FROM ProjectPeriodAccruals WHERE Reference = 'RT202402'"),
                     -kLines);
}

TEST_F(DebtorPostingTest, LinesOfRunsThatInvoiceNothingAreReversedOnceWhateverTheirPeriod) {
    AddChargeAccrual(1);
    // These lines have no invoice, so they are found by run type and not through an invoice
    // header. Their dates in December 2023 lie outside the posted period, yet the reversal is
    // booked in 2024/02.
    const Row noInvoice{{"InvoiceNumber", Variant::Null()}, {"InvoiceItemNumber", Variant::Null()},
                        {"InvoiceRunID", 3}, {"InvoiceRunType", "TM Service No Invoice"}, {"Todays Date", D(2023, 12, 5)},
                        {"Week End Date", D(2023, 12, 10)}};
    // The only line of the five that qualifies. Each of the next four changes one thing that keeps
    // it out: a blank accrual reference, an empty instead of a null reversal reference, no run, or
    // another company.
    AddAccruedLine(1, 75, noInvoice);
    AddAccruedLine(1, 1, orlan::testkit::WithChanges(noInvoice, {{"DebtorAccrualReference", "  "}}));
    // This pass leaves out a line whose reversal reference is an empty string, whereas a billed
    // line with a blank one is reversed. The two selections differ and must not be merged without
    // regard to that.
    AddAccruedLine(1, 2, orlan::testkit::WithChanges(noInvoice, {{"DebtorReverseAccrualReference", ""}}));
    AddAccruedLine(1, 3, orlan::testkit::WithChanges(noInvoice, {{"InvoiceRunID", Variant::Null()}}));
    AddAccruedLine(1, 4, orlan::testkit::WithChanges(noInvoice, {{"EmployeeCompanyID", 2}, {"ProjectCompanyID", 2}}));

    // Starting at -1 proves that the run writes the count. Reversed lines are not invoices, so it
    // stays 0 even though work was done.
    double invoices = -1;
    ASSERT_TRUE(Post(&invoices));
    EXPECT_EQ(invoices, 0);
    // The second run finds the line already marked. Without that check the accruals would total
    // -150 instead of -75.
    ASSERT_TRUE(Post());
    EXPECT_EQ(
        RowsText("SELECT * FROM DAYSHEETDETAIL ORDER BY \"Item Number\"",
                 {"DebtorReverseAccrualReference", "DebtorReverseAccrualRevenueAmount", "TimeApprovalChargeStageID"}),
        "RT202402|-75|99;||70;||70;||70;||70;");
    EXPECT_DOUBLE_EQ(Number("SELECT SUM(AccrualRevenueAmount) FROM ProjectPeriodAccruals WHERE Reference = 'RT202402'"),
                     -75);
}

// A failing statement anywhere leaves each invoice whole or untouched, and
// each reversed line with its reversal or without; the others post.
TEST_F(DebtorPostingTest, AFailureAnywhereLeavesEachInvoiceWholeOrAtAccepted) {
    AddChargeAccrual(1);
    AddAccruedLine(1, 750);
    AddAccruedLine(1, 75, {{"InvoiceNumber", Variant::Null()}, {"InvoiceItemNumber", Variant::Null()},
                           {"InvoiceRunID", 3}, {"InvoiceRunType", "TM Service No Invoice"}});
    AddInvoice("INV1");
    AddItem("INV1", 1, "PP", {{"PurchaseProductCode", "PP1"}, {"ItemDiscountedAmount", 200.0}});
    AddItem("INV1", 5, "SE");
    AddAllocation("INV1", 1, "E1", 300);
    AddInvoice("INV2");
    AddItem("INV2", 1, "MI", {{"ItemDescription", "Fee"}, {"ItemDiscountedAmount", 80.0}});

    // Counts the passes in which INV1 failed and INV2 still posted, the proof that one failure
    // does not end the run.
    long failuresInTheFirstOnly = 0;
    // Each pass must start from the same state, so everything a run may have written is undone:
    // files, reversals, status, line marks and the period stamp. Only RT202402 is deleted from the
    // accruals, because the original AC1 row is needed again by the next pass.
    const auto reset = [&] {
        ClearFiles();
        Execute("DELETE FROM ProjectPeriodAccruals WHERE Reference = 'RT202402'");
        Execute("DELETE FROM ProjectPeriodAccrualsDetail WHERE Reference = 'RT202402'");
        Execute("UPDATE InvoiceHeader SET Status = '30'");
        Execute("UPDATE DAYSHEETDETAIL SET DebtorReverseAccrualReference = NULL, DebtorReverseAccrualItemNumber = NULL, "
                "DebtorReverseAccrualRevenueAmount = NULL, DebtorReverseAccrualDateCreated = NULL, "
                "TimeApprovalChargeStageID = 70");
        Execute("UPDATE FinancialPeriodProcessing SET InvoicingPostedDate = NULL");
    };
    bool ok = false;
    const long statements = orlan::testkit::ForEachFailingStatement(
        db.Connection(), reset, [&] { ok = Post(); },
        [&](long k) {
            // The status serves as the witness for each invoice: every file below must agree with
            // it, whichever statement failed.
            const bool first = Status("INV1") == "99", second = Status("INV2") == "99";
            const double sales = Number("SELECT SUM(InvoiceSalesAmount) FROM ProjectPeriodSales");
            // INV1 is worth 200 + 300 = 500 and INV2 80, so only 0, 80, 500 or 580 can appear. Any
            // other sum means an invoice was posted in part.
            EXPECT_DOUBLE_EQ(sales, (first ? 500 : 0) + (second ? 80 : 0)) << k;
            EXPECT_DOUBLE_EQ(Number("SELECT SUM(InvoiceSalesAmount) FROM ProjectPeriodOrderSales"), sales) << k;
            EXPECT_DOUBLE_EQ(Number("SELECT SUM(InvoiceSalesAmount) FROM ProjectPeriodSalesAnalysis"), sales) << k;
            EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPeriodProductSales"), first ? 1 : 0) << k;
            EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPeriodEmployeeServiceSalesDetail"), first ? 1 : 0) << k;
            EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPeriodMiscSales"), second ? 1 : 0) << k;
            EXPECT_EQ(Count("SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE InvoiceNumber = 'INV1' AND "
                            "DebtorReverseAccrualReference IS NOT NULL"),
                      first ? 1 : 0)
                << k;
            // A reversal is recorded, detailed and marked together.
            const double reversed = Number("SELECT SUM(AccrualRevenueAmount) FROM ProjectPeriodAccruals "
                                           "WHERE Reference = 'RT202402'");
            // The accrual, its detail and the marks on the lines are compared with each other, not
            // with a fixed figure, because a pass may have reversed none, one or both of the
            // lines.
            EXPECT_DOUBLE_EQ(Number("SELECT SUM(AccrualRevenueAmount) FROM ProjectPeriodAccrualsDetail "
                                    "WHERE Reference = 'RT202402'"),
                             reversed)
                << k;
            EXPECT_DOUBLE_EQ(Number("SELECT SUM(DebtorReverseAccrualRevenueAmount) FROM DAYSHEETDETAIL"), reversed)
                << k;
            // An invoice left behind must make the run answer false and leave the period
            // unstamped, so that it can be posted by a later run.
            if (!first || !second) {
                EXPECT_FALSE(ok) << k;
                EXPECT_FALSE(Stamped()) << k;
            }
            // A true answer promises everything: both invoices, both reversals (750 + 75 = 825)
            // and the stamp. The converse is not asserted, since a failure after the invoices can
            // still turn the answer to false with both at 99.
            if (ok) {
                EXPECT_TRUE(first && second && reversed == -825 && Stamped()) << k;
            }
            // Pass 0 is the one that must succeed. It shows that the set-up itself can be posted,
            // so the failures in other passes come from the statement that was made to fail.
            if (k == 0) {
                EXPECT_TRUE(ok);
            }
            if (!first && second) ++failuresInTheFirstOnly;
        });
    // Guards against a test that passes because hardly any statement was tried.
    EXPECT_GT(statements, 20);
    EXPECT_GT(failuresInTheFirstOnly, 5) << "a failing invoice holds back only itself";
}

TEST_F(DebtorPostingTest, ACancelSeenAfterAnInvoiceEndsTheRunWithThatInvoicePostedButNotCounted) {
    AddChargeAccrual(1);
    // A line of a run without an invoice, added beside the invoices so that the check after the
    // cancelled run can tell whether the separate reversal pass took place.
    AddAccruedLine(1, 75, {{"InvoiceNumber", Variant::Null()}, {"InvoiceRunID", 3},
                           {"InvoiceRunType", "TM Service No Invoice"}});
    ExpectACancelAfterTheThirdOfFivePostsItUncounted();
    EXPECT_EQ(orlan::CStr(Scalar("SELECT DebtorReverseAccrualReference FROM DAYSHEETDETAIL")), "RT202402")
        << "the pass over runs that invoice nothing still runs";
}

// Cancelled at once, the run still posts the first invoice, and counts none.
TEST_F(DebtorPostingTest, ACancelSetAsTheRunStartsPostsOneInvoiceAndCountsNone) {
    for (const char* invoice : {"INV1", "INV2"}) {
        AddInvoice(invoice);
        AddItem(invoice, 1, "MI", {{"ItemDescription", "Fee"}, {"ItemDiscountedAmount", 10.0}});
    }
    // The front-end cancels at the run's first yield, after the run cleared the flag.
    bool cancelling = false;
    // The flag is set before the cancel call, so a further yield, even one inside that call,
    // returns at once and the cancel is sent a single time. The hook lasts until the end of the
    // test's scope.
    const orlan::ui::ScopedProgressHook hook([&] {
        if (cancelling) return;
        cancelling = true;
        periodEnd.pbooCancelProcessing(true);
    });
    double invoices = -1;
    // A cancelled run still answers true, so the result alone does not show that the period was
    // completed. Here the count of 0, INV2 still at 30 and the missing stamp show it.
    EXPECT_TRUE(Post(&invoices));
    EXPECT_EQ(invoices, 0);
    EXPECT_EQ(Status("INV1") + Status("INV2"), "9930");
    EXPECT_FALSE(Stamped());
}

TEST_F(DebtorPostingTest, APeriodThatIsNotCurrentOrHasNoDatesIsRefusedUntouched) {
    // The whole check lives in the base class and works on the side given to its constructor, so a
    // change there affects the tests of other sides too.
    ExpectAPeriodNotCurrentOrWithoutDatesRefusedUntouched();
}

TEST_F(DebtorPostingTest, ACompleteRunStampsThePeriodsInvoicingPostedAndClosed) {
    // Opens invoicing first, so that finding it closed afterwards is the work of the run. No
    // invoice is added: an empty period still counts as complete and is stamped.
    Execute("UPDATE FinancialPeriodProcessing SET InvoicingOpen = 1");
    // Both counts start at -1 to show that the run sets them to 0 itself.
    double invoices = -1, projects = -1;
    ASSERT_TRUE(periodEnd.pPostDebtors("2024", "02", false, invoices, projects));
    EXPECT_EQ(invoices, 0);
    EXPECT_EQ(projects, 0);
    const auto row = RowsOf(
                         "SELECT * FROM FinancialPeriodProcessing WHERE FinancialYear = '2024' AND "
                         "FinancialPeriod = '02'")
                         .at(0);
    EXPECT_FALSE(orlan::CBool(row.at("InvoicingOpen")));
    EXPECT_FALSE(row.at("InvoicingPostedDate").IsNull());
    EXPECT_FALSE(row.at("InvoicingPostedTime").IsNull());
    // The stamp names the user from the context the fixture runs under, alongside the date and
    // time.
    EXPECT_EQ(Text(row, "InvoicingSystemUserID"), context.vstrSystemUserID);
}

}  // namespace
}  // namespace CycleCloser::testing
