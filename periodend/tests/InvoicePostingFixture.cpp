/*
 * Puts the debtor and the creditor posting through the same checks. A side description supplies
 * the run as a member pointer and the names from which the SQL is built, so no check mentions a
 * side itself. A check adds invoices through the derived fixture's AddInvoice and AddFee, runs the
 * posting, then reads back the header status, the period's stamp and the sales files.
 */
#include "InvoicePostingFixture.h"

namespace CycleCloser::testing {

// Filled by position: most members are plain strings, so two swapped names still compile and only
// show up as wrong SQL.
const InvoicePostingSide kDebtorSide{
    &clsPeriodEndProcessing::pPostDebtors,
    "INV",
    "InvoiceHeader",
    "InvoiceItem",
    "InvoiceNumber",
    "InvoiceDate",
    "Status",
    "InvoicingPostedDate",
    "InvoiceSalesAmount",
    {"ProjectPeriodSales", "ProjectPeriodEmployeeServiceSales", "ProjectPeriodEmployeeServiceSalesDetail",
     "ProjectPeriodSalesAnalysis", "ProjectPeriodOrderSales", "ProjectPeriodProductSales",
     "ProjectPeriodSWProductSales", "ProjectPeriodMiscSales"}};

// Seven files against the debtors' eight: ProjectPeriodOrderSales is not listed, so FileRows and
// ClearFiles pass it by on this side.
const InvoicePostingSide kCreditorSide{
    &clsPeriodEndProcessing::pPostCreditors,
    "CI",
    "CreditorInvoiceHeader",
    "CreditorInvoiceItem",
    "cinhCreditorInvoiceNumber",
    "cinhInvoiceDate",
    "cinhStatus",
    "CreditorInvoicingPostedDate",
    "CreditorsInvoiceAmount",
    {"ProjectPeriodSales", "ProjectPeriodEmployeeServiceSales", "ProjectPeriodEmployeeServiceSalesDetail",
     "ProjectPeriodSalesAnalysis", "ProjectPeriodProductSales", "ProjectPeriodSWProductSales",
     "ProjectPeriodMiscSales"}};

// The side is kept by reference, so the description passed in must outlive the test.
InvoicePostingTest::InvoicePostingTest(const InvoicePostingSide& side) : side(side) {
    AddPostingMasters();
    Insert("PurchasedProduct", {{"CompanyID", 1}, {"PurchaseProductCode", "PP1"}, {"ShortDescription", "Widget"}});
    Insert("PRODUCT", {{"CompanyID", 1}, {"Product Code", "SW1"}, {"Product Description", "Ledger"}});
}

// The counters start at -1, which no count can give, so a run that left them unwritten is told
// apart from one that counted 0.
bool InvoicePostingTest::Post(double* invoices) {
    double counted = -1, projects = -1;
    const bool ok = (periodEnd.*side.run)("2024", "02", false, counted, projects);
    if (invoices) *invoices = counted;
    return ok;
}

// Looks the header up by number alone, without the company, so it suits tests where a number has a
// single header.
std::string InvoicePostingTest::Status(const std::string& invoice) const {
    return orlan::CStr(Scalar(std::string("SELECT ") + side.statusColumn + " FROM " + side.headerTable + " WHERE " +
                              side.numberColumn + " = '" + invoice + "'"));
}

bool InvoicePostingTest::Stamped() const {
    return !Scalar(std::string("SELECT ") + side.postedDateColumn +
                   " FROM FinancialPeriodProcessing WHERE FinancialYear = '2024' AND FinancialPeriod = '02' "
                   "AND CalendarType = 'NORMAL'")
                .IsNull();
}

long InvoicePostingTest::FileRows() const {
    long rows = 0;
    for (const char* table : side.files) rows += Count(std::string("SELECT COUNT(*) FROM ") + table);
    return rows;
}

void InvoicePostingTest::ClearFiles() const {
    for (const char* table : side.files) Execute(std::string("DELETE FROM ") + table);
}

void InvoicePostingTest::ExpectPostedAsTheCasesSay(const std::vector<PostedCase>& cases) {
    const std::string invoice = side.invoicePrefix + std::string("1");
    // SUM over no rows is null in SQL, so a case that posts nothing relies on Number reading null
    // as 0.
    const std::string periodAmount = std::string("SELECT SUM(") + side.amountColumn + ") FROM ProjectPeriodSales";
    for (const PostedCase& c : cases) {
        // Only these three tables are emptied between cases, so the amount is checked in
        // ProjectPeriodSales and not in the other files, which may still hold earlier cases' rows.
        Execute(std::string("DELETE FROM ") + side.headerTable);
        Execute(std::string("DELETE FROM ") + side.itemTable);
        Execute("DELETE FROM ProjectPeriodSales");
        AddInvoice(invoice, c.changes);
        AddFee(invoice, 1, "Fee", 10.0);
        // Read by number alone, the items would sum to 1010 instead of 10.
        AddFee(invoice, 9, "Theirs", 1000.0, 2);
        double invoices = -1;
        EXPECT_TRUE(Post(&invoices)) << c.name;
        EXPECT_EQ(invoices, c.posted ? 1 : 0) << c.name;
        // Items are read by company and number: the other company's invoice of the same number adds nothing.
        EXPECT_DOUBLE_EQ(Number(periodAmount), c.posted ? 10 : 0) << c.name;
    }
}

void InvoicePostingTest::ExpectACancelAfterTheThirdOfFivePostsItUncounted() {
    std::vector<std::string> invoices;
    for (int n = 1; n <= 5; ++n) {
        invoices.push_back(side.invoicePrefix + std::to_string(n));
        AddInvoice(invoices.back());
        AddFee(invoices.back(), 1, "Fee", 10.0);
    }
    CancelWhileShowing(invoices[2]);
    double counted = -1;
    EXPECT_TRUE(Post(&counted));
    EXPECT_EQ(counted, 2);
    std::string statuses;
    for (const std::string& invoice : invoices) statuses += Status(invoice);
    // Two digits for each invoice, in order: 99 for the three posted, 30 for the two the run never
    // reached.
    EXPECT_EQ(statuses, "9999993030");
    // Three posted fees of 10, the uncounted third among them.
    EXPECT_DOUBLE_EQ(Number(std::string("SELECT SUM(") + side.amountColumn + ") FROM ProjectPeriodMiscSales"), 30);
    EXPECT_FALSE(Stamped());
}

void InvoicePostingTest::ExpectAPeriodNotCurrentOrWithoutDatesRefusedUntouched() {
    const std::string invoice = side.invoicePrefix + std::string("1");
    // Dated within the period asked for first, so that refusal is not for want of an invoice.
    AddInvoice(invoice, {{side.dateColumn, D(2024, 1, 10)}});
    AddFee(invoice, 1, "Fee", 10.0);
    double invoices = -1, projects = -1;
    EXPECT_FALSE((periodEnd.*side.run)("2024", "01", true, invoices, projects));
    EXPECT_EQ(Shown(), std::vector<std::string>{std::string("ERROR:- Unable to determine Current Year and Period|") +
                                                kCritical});
    EXPECT_EQ(invoices, -1) << "the counters are written only by a run that walked";
    EXPECT_EQ(projects, -1);
    Execute(
        "DELETE FROM FinancialCalendar WHERE FinancialYear = '2024' AND FinancialPeriod = '02' "
        "AND CalendarType = 'NORMAL'");
    // Passing false gets the run past the current-period check and on to the dates deleted above.
    EXPECT_FALSE((periodEnd.*side.run)("2024", "02", false, invoices, projects));
    EXPECT_EQ(Shown().back(),
              std::string("ERROR:- Unable to determine Start/End Dates for Year and Period|") + kCritical);
    EXPECT_EQ(Status(invoice), "30");
    EXPECT_EQ(FileRows(), 0);
    EXPECT_FALSE(Stamped());
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace CycleCloser::testing
