/*
 * Runs the order value, order revenue and outstanding order reports of clsCUSFC020 on a small
 * database and compares the work rows they leave with figures worked out by hand. The fixture's
 * constructor seeds the data and one criteria row. A test adjusts the criteria, calls a generating
 * method and reads the two work tables back through OrderRows and ProjectRows. Criteria have to be
 * set before the generating call, since a run takes them as they then stand. The expected amounts
 * are sums of the seeded rows, so changing one seeded amount shifts the figures of several tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "AnalyticsBuilder/clsCUSFC020.h"
#include "CommonKit/CommonKit.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/testkit/ScopedProcedureBody.h"
#include "orlan/testkit/StatementFailure.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {
namespace {

using orlan::testkit::ReadRow;
using orlan::testkit::ReadRows;
using Amounts = std::vector<std::optional<double>>;

// The tests replace the body of this procedure, either to record which quotes are reconciled or to
// cancel a run from inside it. The name has to match the one the report calls, or the replacement
// would not be reached.
constexpr const char* kValueReconcileProcedure = "spORLAN_COMCL015_Reconcile_TM_Services_ACTUAL_CrossReference";

// A small firm: orders O1 to O4 and the quote Q1 of company 1, an order of
// company 2, value rows and posted order sales in and around 2024/01 to
// 2024/06, sales of no project and of no order. 2024 has thirteen periods.
class OrderValueReportTest : public orlan::testkit::ComponentTest {
protected:
    // Runs before each test, so a test may change or delete seeded rows without affecting the next
    // one. The connection goes into the context first because NewReport initialises the report
    // from that context.
    OrderValueReportTest() {
        context.vadoDBConnection = db.Connection();
        context.vstrCallingObjectID = "CUSFC020";
        // The statement executor opens this test's database, not an earlier one's.
        CommonKit::ThisComponent().connection.reset();
        // Only NORMAL carries the default flag. The OTHER type exists so that the period test can
        // tell whether a year is looked up under the default calendar alone.
        Execute("INSERT INTO FinancialCalendarTypes (CalendarType, DefaultTypeFlag) VALUES ('NORMAL', 1)");
        Execute("INSERT INTO FinancialCalendarTypes (CalendarType, DefaultTypeFlag) VALUES ('OTHER', 0)");
        // Periods are stored as two digits, "01" to "13". The years differ in length, so a range
        // that crosses a year end comes out wrong if twelve periods are assumed for 2024.
        for (const auto& [year, periods] : std::vector<std::pair<std::string, int>>{{"2023", 12}, {"2024", 13}, {"2025", 12}})
            for (int p = 1; p <= periods; ++p)
                Execute("INSERT INTO FinancialCalendar (CalendarType, FinancialYear, FinancialPeriod) VALUES ('NORMAL', '" +
                        year + "', '" + (p < 10 ? "0" : "") + std::to_string(p) + "')");
        // Another calendar type's year must not count.
        Execute("INSERT INTO FinancialCalendar (CalendarType, FinancialYear, FinancialPeriod) VALUES ('OTHER', '2026', '01')");

        Execute("INSERT INTO CUSTOMER (CompanyID, \"Customer Code\", \"Customer Name\", AnalysisCode1) VALUES (1, 'C1', 'Acme', 'NORTH')");
        Execute("INSERT INTO CUSTOMER (CompanyID, \"Customer Code\", \"Customer Name\", AnalysisCode1) VALUES (1, 'C2', 'Beta', 'SOUTH')");
        // Customer code C1 exists in both companies under different names. A lookup by code alone
        // could show "Elsewhere" where the order value test expects "Acme".
        Execute("INSERT INTO CUSTOMER (CompanyID, \"Customer Code\", \"Customer Name\") VALUES (2, 'C1', 'Elsewhere')");
        // P1 and P2 differ in profit centre, category and line of business, so each of those
        // criteria can separate one project from the other.
        Execute("INSERT INTO PROJECT (CompanyID, \"Project Code\", \"Project Title\", \"Profit Centre\", Category, LineOfBusinessCode) "
                "VALUES (1, 'P1', 'Build', 'PC1', 'CAT1', 'L1')");
        Execute("INSERT INTO PROJECT (CompanyID, \"Project Code\", \"Project Title\", \"Profit Centre\", Category, LineOfBusinessCode) "
                "VALUES (1, 'P2', 'Run', 'PC2', 'CAT2', 'L2')");
        Execute("INSERT INTO PROJECT (CompanyID, \"Project Code\", \"Project Title\") VALUES (2, 'P9', 'Not ours')");
        Execute("INSERT INTO QuoteOrderTypes (QuoteOrderTypeID, QuoteOrderTypeDescription) VALUES (1, 'Quote')");
        Execute("INSERT INTO QuoteOrderTypes (QuoteOrderTypeID, QuoteOrderTypeDescription) VALUES (2, 'Order')");
        // Status 1 occurs under both types, so a status is identified only by type and status
        // together. Status 2 of type 2 has IsStageOpen 0, which makes O2 the one "Closed" order.
        Execute("INSERT INTO QuoteOrderTypesStatus (QuoteOrderTypeID, QuoteOrderTypeStatusID, IsStageOpen) VALUES (1, 1, 1)");
        Execute("INSERT INTO QuoteOrderTypesStatus (QuoteOrderTypeID, QuoteOrderTypeStatusID, IsStageOpen) VALUES (2, 1, 1)");
        Execute("INSERT INTO QuoteOrderTypesStatus (QuoteOrderTypeID, QuoteOrderTypeStatusID, IsStageOpen) VALUES (2, 2, 0)");
        AddQuote("O1", 1, "C1", 2, 1, false, "'2023-11-15'", "'2023-11-20'");
        AddQuote("O2", 1, "C2", 2, 2, false, "'2023-11-15'", "'2023-11-20'");
        // A quote has no sale date here. Q1 is not on actual time, so the reconciling pass does
        // not ask for one.
        AddQuote("Q1", 1, "C1", 1, 1, false, "'2024-01-02'", "NULL");
        // O3 and O4 are the two orders of company 1 on actual time, and so the candidates for the
        // reconciling procedure. Both have a sale date until a test removes one.
        AddQuote("O3", 1, "C1", 2, 1, true, "'2024-01-01'", "'2024-01-05'");
        AddQuote("O4", 1, "C2", 2, 1, true, "'2024-01-01'", "'2024-01-05'");
        AddQuote("X1", 2, "C1", 2, 1, false, "'2024-01-01'", "'2024-01-05'");

        // Before tax O1 has 100, 50 and 10 + 7 in 2024/01 to 2024/03, 30 before them in 2023/12
        // and 1 after them in 2024/08. The range 01 to 06 therefore has 167 in its columns and 30
        // as total prior.
        AddValue("O1", "P1", "2024", "01", "qppvProductAmountExTax", 100, "qppvProductAmountIncTax", 110);
        AddValue("O1", "P2", "2024", "02", "qppvServiceAmountExTax", 50, "qppvServiceAmountIncTax", 55);
        AddValue("O1", "P2", "2024", "03", "qppvTMServiceAmountExTax", 10, "qppvTMServiceAmountIncTax", 11);
        AddValue("O1", "P1", "2023", "12", "qppvProductAmountExTax", 30, "qppvProductAmountIncTax", 33);
        // "~~~~~~~~" stands for no project in the stored rows. The report's project rows show the
        // same amount under the key " ".
        AddValue("O1", "~~~~~~~~", "2024", "03", "qppvMiscAmountExTax", 7, "qppvMiscAmountIncTax", 8);
        AddValue("O1", "P1", "2024", "08", "qppvProductAmountExTax", 1, "qppvProductAmountIncTax", 1);
        AddValue("O2", "P2", "2024", "01", "qppvSoftwareAmountExTax", 20, "qppvSoftwareAmountIncTax", 22);
        AddValue("Q1", "P1", "2024", "02", "qppvProductAmountExTax", 70, "qppvProductAmountIncTax", 77);
        AddValue("O3", "P1", "2024", "01", "qppvProductAmountExTax", 5, "qppvProductAmountIncTax", 6);
        AddValue("O4", "P2", "2024", "01", "qppvProductAmountExTax", 8, "qppvProductAmountIncTax", 9);
        // The amount of 999 belongs to company 2, and is large enough to stand out in any total it
        // leaks into.
        AddValue("X1", "P1", "2024", "01", "qppvProductAmountExTax", 999, "qppvProductAmountIncTax", 999);
        // These rows feed the quote amount, separately from the period values. P1's 131 is 100 +
        // 30 + 1 and its 144 is 110 + 33 + 1. With the 50, 10 and 7 of P2 the amount before tax
        // comes to 198.
        Execute("INSERT INTO QuoteProjectCrossReference (qpcrQuoteNumber, qpcrProjectCode, qpcrProductAmountExTax, "
                "qpcrProductAmountIncTax, qpcrServiceAmountExTax, qpcrTMServiceAmountExTax, qpcrMiscAmountExTax) "
                "VALUES ('O1', 'P1', 131, 144, 0, 0, 0)");
        Execute("INSERT INTO QuoteProjectCrossReference (qpcrQuoteNumber, qpcrProjectCode, qpcrProductAmountExTax, "
                "qpcrProductAmountIncTax, qpcrServiceAmountExTax, qpcrTMServiceAmountExTax, qpcrMiscAmountExTax) "
                "VALUES ('O1', 'P2', 0, 0, 50, 10, 7)");

        // O1's sales are 60 in January, 40 + 25 in February and 3 in March, with 5 before them in
        // 2023/12. As a running total that is 65, 130 and 133.
        AddSale("P1", "O1", "PP", "2024", "01", 60);
        AddSale("P1", "O1", "PP", "2024", "02", 40);
        AddSale("P2", "O1", "SE", "2024", "02", 25);
        AddSale("P1", "O1", "PP", "2023", "12", 5);
        AddSale("~~~~~~~~", "O1", "MI", "2024", "03", 3);
        // These two sales have no order, and the second has no project either. They make up the
        // "~~~~~~~~" row: 12 in the range and 4 before it.
        AddSale("P1", "~~~~~~~~", "SE", "2024", "01", 12);
        AddSale("~~~~~~~~", "~~~~~~~~", "SE", "2023", "12", 4);
        AddSale("P2", "O2", "SW", "2024", "01", 9);
        // A sale booked on a quote. The revenue and outstanding reports have to leave it out
        // because Q1 is not an order.
        AddSale("P1", "Q1", "PP", "2024", "02", 11);

        // The one criteria row, identified by company, user, logon process and object. '!!',
        // '!!!!!!!!' and 3 are the values that leave their criteria open, so a test starts from a
        // full selection.
        Execute("INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, symmObjectID, "
                "ItemType, ReportAmountByProject, IncludeUnallocatedOrder, \"From Customer Code\", OpenCompletedAll) "
                "VALUES (1, 'tester', 4242, 'CUSFC020', '!!', 0, 0, '!!!!!!!!', 3)");
        // The analysis codes live in this second row and start as Null. One test deletes the row
        // to make the codes unreadable.
        Execute("INSERT INTO MainMenuExtended (symeCompanyID, symeSystemUserID, symeLogonUserPID, symeObjectID) "
                "VALUES (1, 'tester', 4242, 'CUSFC020')");
    }

    void Execute(const std::string& sql) { db.Connection()->Execute(sql); }
    // The two dates are pasted into the statement as they come, so a caller passes either a date
    // in its own quotes or the bare word NULL. The other texts are quoted here.
    void AddQuote(const std::string& number, int company, const std::string& customer, int type, int status,
                  bool actualTime, const std::string& quoteDate, const std::string& saleDate) {
        Execute("INSERT INTO QuoteHeader (QuoteNumber, CompanyID, CustomerCode, QuoteOrderTypeID, "
                "QuoteOrderTypeStatusID, TMServiceBasedOnActual, QuoteDate, SaleDate, Reference, QuoteDescription) "
                "VALUES ('" + number + "', " + std::to_string(company) + ", '" + customer + "', " +
                std::to_string(type) + ", " + std::to_string(status) + ", " + (actualTime ? "1" : "0") + ", " +
                quoteDate + ", " + saleDate + ", 'R-" + number + "', 'About " + number + "')");
    }
    // The caller names the pair of amount columns, before and including tax, so one row carries
    // one kind of amount. The remaining amount columns are left to the table's defaults.
    void AddValue(const std::string& quote, const std::string& project, const std::string& year,
                  const std::string& period, const std::string& exColumn, double exAmount, const std::string& incColumn,
                  double incAmount) {
        Execute("INSERT INTO QuoteProjectPeriodValues (qppvQuoteNumber, qppvProjectCode, qppvFinancialYear, "
                "qppvFinancialPeriod, " + exColumn + ", " + incColumn + ") VALUES ('" + quote + "', '" + project +
                "', '" + year + "', '" + period + "', " + std::to_string(exAmount) + ", " + std::to_string(incAmount) + ")");
    }
    // Sales are posted to company 1 in every call, as the company is fixed in the statement.
    void AddSale(const std::string& project, const std::string& quote, const std::string& itemType,
                 const std::string& year, const std::string& period, double amount) {
        Execute("INSERT INTO ProjectPeriodOrderSales (ProjectCode, QuoteNumber, ItemType, FinancialYear, "
                "FinancialPeriod, AdjustedSalesAmount, CompanyID) VALUES ('" + project + "', '" + quote + "', '" +
                itemType + "', '" + year + "', '" + period + "', " + std::to_string(amount) + ", 1)");
    }
    // Changes only the columns named, so criteria set earlier in the same test stay in force until
    // they are set again.
    void SetCriteria(const std::string& assignments) {
        Execute("UPDATE \"Main Menu\" SET " + assignments + " WHERE symmObjectID = 'CUSFC020'");
    }

    // With allQuotes or allProjects true the QuoteNumber or FromProjectCode criterion is not
    // applied. A test of either criterion has to pass false for it.
    std::unique_ptr<clsCUSFC020> NewReport(bool allQuotes = true, bool allProjects = true) {
        auto report = std::make_unique<clsCUSFC020>();
        report->pInitializeCUSFC020(context);
        report->pAllQuotesOrders(allQuotes);
        report->pAllProjects(allProjects);
        return report;
    }

    // The logon's order rows by quote number.
    std::map<std::string, ReadRow> OrderRows() {
        // A second row for the same quote would replace the first in this map, so comparing its
        // keys does not reveal duplicate rows.
        std::map<std::string, ReadRow> rows;
        for (ReadRow& row : ReadRows(db.Connection(), "SELECT * FROM wkForecastBillings WHERE wkfbSystemUserID = "
                                                      "'tester' AND wkfbSystemPID = 4242"))
            rows[orlan::CStr(row["wkfbQuoteNumber"])] = row;
        return rows;
    }
    std::set<std::string> QuoteNumbers() {
        std::set<std::string> numbers;
        for (const auto& [number, row] : OrderRows()) numbers.insert(number);
        return numbers;
    }
    // The logon's project rows of a quote by project key.
    std::map<std::string, ReadRow> ProjectRows(const std::string& quote) {
        // The key is the project code, or " " for amounts of no project.
        std::map<std::string, ReadRow> rows;
        for (ReadRow& row : ReadRows(db.Connection(), "SELECT * FROM wkGenericReportMapping WHERE wkgrSystemUserID = "
                                                      "'tester' AND wkgrSystemPID = 4242 AND wkgrKeyField1 = '" + quote + "'"))
            rows[orlan::CStr(row["wkgrKeyField2"])] = row;
        return rows;
    }
    // Keeps Null apart from zero: Null means that nothing was written for the column, zero that an
    // amount was written and came to nothing. Many expectations depend on the difference.
    static std::optional<double> AmountOf(const ReadRow& row, const std::string& column) {
        const orlan::Variant& value = row.at(column);
        if (value.IsNull()) return std::nullopt;
        return orlan::CDbl(value);
    }
    // Reads the six period columns only. Total prior and quote amount sit in the PTD and YTD
    // columns and are checked separately.
    static Amounts Columns(const ReadRow& row) {
        Amounts amounts;
        for (int n = 1; n <= 6; ++n) amounts.push_back(AmountOf(row, "wkfbFinancialPeriodValue0" + std::to_string(n)));
        return amounts;
    }
    // The project counterpart of Columns. Here the total prior is in wkgrDoubleField7, outside the
    // loop.
    static Amounts ProjectColumns(const ReadRow& row) {
        Amounts amounts;
        for (int n = 1; n <= 6; ++n) amounts.push_back(AmountOf(row, "wkgrDoubleField" + std::to_string(n)));
        return amounts;
    }
};

constexpr std::nullopt_t none = std::nullopt;

TEST_F(OrderValueReportTest, OrderValueFillsItsPeriodColumnsHeaderTotalPriorAndAmountByProject) {
    SetCriteria("ReportAmountByProject = 1");
    auto report = NewReport();
    // Both years come before both periods. The two flags that follow are prices including tax and
    // total prior.
    ASSERT_TRUE(report->pGenerateWorkfileOrderValue("2024", "2024", "01", "06", false, true));

    const auto rows = OrderRows();
    // Company 2's order never shows; the quote does in the order value report.
    EXPECT_EQ(QuoteNumbers(), (std::set<std::string>{"O1", "O2", "O3", "O4", "Q1"}));
    const ReadRow& o1 = rows.at("O1");
    // The third column adds the 10 of P2 and the 7 of no project. The last three are Null rather
    // than zero because O1 has no value rows in those periods.
    EXPECT_EQ(Columns(o1), (Amounts{100, 50, 17, none, none, none}));
    EXPECT_EQ(AmountOf(o1, "wkfbFinancialPeriodValuePTD"), 30);
    // The quote amount covers the whole order whatever the range, so it also holds the 30 before
    // it and the 1 in 2024/08.
    EXPECT_EQ(AmountOf(o1, "wkfbFinancialPeriodValueYTD"), 198);
    EXPECT_EQ(orlan::CStr(o1.at("wkfbQuoteReference")), "R-O1");
    EXPECT_EQ(orlan::CStr(o1.at("wkfbProjectTitle")), "About O1");
    EXPECT_EQ(orlan::CStr(o1.at("wkfbCustomerName")), "Acme");
    EXPECT_EQ(orlan::CStr(o1.at("wkfbQuoteStatusDescription")), "Open");
    EXPECT_EQ(orlan::CStr(o1.at("wkfbQuoteTypeDescription")), "Order");
    EXPECT_EQ(orlan::CStr(o1.at("wkfbProjectCode")), "");
    EXPECT_EQ(orlan::CStr(rows.at("O2").at("wkfbQuoteStatusDescription")), "Closed");
    EXPECT_EQ(orlan::CStr(rows.at("Q1").at("wkfbQuoteTypeDescription")), "Quote");

    const auto projects = ProjectRows("O1");
    ASSERT_EQ(projects.size(), 3u);
    EXPECT_EQ(ProjectColumns(projects.at("P1")), (Amounts{100, none, none, none, none, none}));
    EXPECT_EQ(AmountOf(projects.at("P1"), "wkgrDoubleField7"), 30);
    EXPECT_EQ(orlan::CStr(projects.at("P1").at("wkgrKeyField1Name")), "Build");
    EXPECT_EQ(ProjectColumns(projects.at("P2")), (Amounts{none, 50, 10, none, none, none}));
    // P2 has nothing before 2024. When total prior is asked for, that gives zero, not Null.
    EXPECT_EQ(AmountOf(projects.at("P2"), "wkgrDoubleField7"), 0);
    // Amounts of no project: key " ", named "Unallocated", total prior looked up under "~~~~~~~~".
    EXPECT_EQ(ProjectColumns(projects.at(" ")), (Amounts{none, none, 7, none, none, none}));
    EXPECT_EQ(orlan::CStr(projects.at(" ").at("wkgrKeyField1Name")), "Unallocated");
    EXPECT_EQ(orlan::CStr(projects.at(" ").at("wkgrKeyField3")), " ");
}

TEST_F(OrderValueReportTest, PricesIncludingTaxAndNoTotalPrior) {
    auto report = NewReport();
    ASSERT_TRUE(report->pGenerateWorkfileOrderValue("2024", "2024", "01", "06", true, false));
    const ReadRow o1 = OrderRows().at("O1");
    // The third column is 11 + 8, the amounts including tax of P2 and of no project.
    EXPECT_EQ(Columns(o1), (Amounts{110, 55, 19, none, none, none}));
    EXPECT_EQ(AmountOf(o1, "wkfbFinancialPeriodValuePTD"), none);
    EXPECT_EQ(AmountOf(o1, "wkfbFinancialPeriodValueYTD"), 144);  // only P1 holds amounts including tax
    // The seeded criteria row has ReportAmountByProject 0, so no project rows are written.
    EXPECT_TRUE(ProjectRows("O1").empty());
}

TEST_F(OrderValueReportTest, TotalPriorGivesARowToAQuoteWithoutValuesInTheRangeAndProjectRowsForPriorProjects) {
    SetCriteria("ReportAmountByProject = 1");
    auto report = NewReport();
    // 2024/04 to 2024/06: O1 has only earlier (and later) values.
    ASSERT_TRUE(report->pGenerateWorkfileOrderValue("2024", "2024", "04", "06", false, true));
    const ReadRow o1 = OrderRows().at("O1");
    EXPECT_EQ(Columns(o1), (Amounts{none, none, none, none, none, none}));
    // Everything before 2024/04 counts as prior: 197 of the 198, as the remaining 1 lies in
    // 2024/08, after the range.
    EXPECT_EQ(AmountOf(o1, "wkfbFinancialPeriodValuePTD"), 30 + 100 + 50 + 10 + 7);
    EXPECT_EQ(AmountOf(o1, "wkfbFinancialPeriodValueYTD"), 198);
    const auto projects = ProjectRows("O1");
    ASSERT_EQ(projects.size(), 3u);
    // A project row that exists only for its total prior carries a zero in the sixth column,
    // whereas the order row above has six Nulls.
    EXPECT_EQ(ProjectColumns(projects.at("P2")), (Amounts{none, none, none, none, none, 0}));
    EXPECT_EQ(AmountOf(projects.at("P2"), "wkgrDoubleField7"), 60);
    EXPECT_EQ(AmountOf(projects.at(" "), "wkgrDoubleField7"), 7);
}

// One criterion has to choose the same kinds in three places: the period columns, the total prior
// and the quote amount.
TEST_F(OrderValueReportTest, TheItemTypeCriterionChoosesTheAmountsTotalPriorAndQuoteAmount) {
    struct Case {
        const char* itemType;
        Amounts columns;
        double totalPrior, quoteAmount;
    };
    // 'SE' takes in both kinds of service amount, so March shows 10 and the quote amount is 50 +
    // 10. A period with rows of other kinds only gives zero, while 04 to 06 have no rows and stay
    // Null. The unknown kind 'XX' gives zeros and no failure.
    for (const Case& c : std::vector<Case>{{"!!", {100, 50, 17, none, none, none}, 30, 198},
                                           {"SE", {0, 50, 10, none, none, none}, 0, 60},
                                           {"PP", {100, 0, 0, none, none, none}, 30, 131},
                                           {"MI", {0, 0, 7, none, none, none}, 0, 7},
                                           {"SW", {0, 0, 0, none, none, none}, 0, 0},
                                           {"XX", {0, 0, 0, none, none, none}, 0, 0}}) {
        SCOPED_TRACE(c.itemType);
        // Narrowed to O1, which takes effect only because NewReport is called with false for
        // allQuotes.
        SetCriteria(std::string("ItemType = '") + c.itemType + "', QuoteNumber = 'O1'");
        auto report = NewReport(false);
        ASSERT_TRUE(report->pGenerateWorkfileOrderValue("2024", "2024", "01", "06", false, true));
        const ReadRow o1 = OrderRows().at("O1");
        EXPECT_EQ(Columns(o1), c.columns);
        EXPECT_EQ(AmountOf(o1, "wkfbFinancialPeriodValuePTD"), c.totalPrior);
        EXPECT_EQ(AmountOf(o1, "wkfbFinancialPeriodValueYTD"), c.quoteAmount);
    }
}

TEST_F(OrderValueReportTest, EachSelectionCriterionAndItsAllValuesMarker) {
    struct Case {
        const char* criteria;
        bool allQuotes, allProjects;
        std::set<std::string> quotes;
    };
    // The five quotes and orders of company 1. X1 of company 2 must not appear under any
    // criterion.
    const std::set<std::string> all{"O1", "O2", "O3", "O4", "Q1"};
    for (const Case& c : std::vector<Case>{
             {"\"From Customer Code\" = 'C2'", true, true, {"O2", "O4"}},
             {"\"From Customer Code\" = '!!!!!!!!'", true, true, all},
             {"QuoteNumber = 'O2'", false, true, {"O2"}},
             {"QuoteNumber = NULL", false, true, {}},
             {"QuoteOrderTypeID = 1", true, true, {"Q1"}},
             {"QuoteOrderTypeID = 0", true, true, all},
             {"QuoteOrderTypeStatusID = 2", true, true, {"O2"}},
             {"OpenCompletedAll = 1", true, true, {"O1", "O3", "O4", "Q1"}},
             {"OpenCompletedAll = 2", true, true, {"O2"}},
             {"FromProjectCode = 'P2'", true, false, {"O1", "O2", "O4"}},
             {"FromProjectCode = NULL", true, false, {}},
             {"FromProfitCentre = 'PC1'", true, true, {"O1", "O3", "Q1"}},
             {"FromProfitCentre = '!!'", true, true, all},
             {"FromProjectCategory = 'CAT2'", true, true, {"O1", "O2", "O4"}},
             {"FromProjectCategory = '!!!'", true, true, all},
             {"FromLineOfBusinessCode = 'L1'", true, true, {"O1", "O3", "Q1"}},
             {"FromLineOfBusinessCode = '!!!!!!!!'", true, true, all},
         }) {
        SCOPED_TRACE(c.criteria);
        // Puts the criteria back to their open values first, so that a case is not narrowed by the
        // one before it. QuoteNumber and FromProjectCode go to Null, which selects nothing once
        // allQuotes or allProjects is false.
        Execute("UPDATE \"Main Menu\" SET \"From Customer Code\" = '!!!!!!!!', QuoteNumber = NULL, QuoteOrderTypeID = 0, "
                "QuoteOrderTypeStatusID = 0, OpenCompletedAll = 3, FromProjectCode = NULL, FromProfitCentre = '!!', "
                "FromProjectCategory = '!!!', FromLineOfBusinessCode = '!!!!!!!!'");
        SetCriteria(c.criteria);
        auto report = NewReport(c.allQuotes, c.allProjects);
        ASSERT_TRUE(report->pGenerateWorkfileOrderValue("2024", "2024", "01", "06", false, false));
        // A quote qualifies through any of its projects: O1 has values in P1 and P2, so it appears
        // under 'PC1' as well as under 'CAT2'.
        EXPECT_EQ(QuoteNumbers(), c.quotes);
    }
    // Cases that select nothing still succeed and log nothing, so an empty result is not treated
    // as an error.
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(OrderValueReportTest, AnalysisFlagsSelectByTheChosenCodesAndAddNothingWithoutCodes) {
    // The report is made before the criteria change and is used for three runs, so the test also
    // shows that criteria are read again on each run.
    auto report = NewReport();
    SetCriteria("CustomerAnalysis = 1");
    ASSERT_TRUE(report->pGenerateWorkfileOrderValue("2024", "2024", "01", "06", false, false));
    EXPECT_EQ(QuoteNumbers(), (std::set<std::string>{"O1", "O2", "O3", "O4", "Q1"}));

    // 'SOUTH' is the analysis code of customer C2, whose orders are O2 and O4.
    Execute("UPDATE MainMenuExtended SET CustomerAnalysis1 = 'SOUTH'");
    ASSERT_TRUE(report->pGenerateWorkfileOrderValue("2024", "2024", "01", "06", false, false));
    EXPECT_EQ(QuoteNumbers(), (std::set<std::string>{"O2", "O4"}));

    // A range that cannot be read stops the generation rather than select everything.
    Execute("DELETE FROM MainMenuExtended");
    // The customer flag is switched off so that the failure can come from the project analysis
    // alone, whose codes can no longer be read.
    SetCriteria("CustomerAnalysis = 0, ProjectAnalysis = 1");
    EXPECT_FALSE(report->pGenerateWorkfileOrderValue("2024", "2024", "01", "06", false, false));
    // The rows of the previous run are gone as well, so a failed run does not leave old figures
    // that could pass for new ones.
    EXPECT_TRUE(QuoteNumbers().empty());
    ASSERT_FALSE(ErrorLog().empty());
    EXPECT_EQ(ErrorLog().back().point, "COMCL045-001");
}

TEST_F(OrderValueReportTest, PeriodColumnsFollowEachYearsOwnNumberOfPeriods) {
    struct Case {
        const char *fromYear, *fromPeriod, *toYear, *toPeriod;
        std::vector<std::string> keys;
    };
    // One object runs all the ranges, so period keys left from a longer range would show in a
    // shorter one.
    auto report = NewReport();
    // The first two ranges cross a year end, 2023 after period 12 and 2024 after period 13. The
    // third gives its first period as "1" and spans twelve periods: the key is padded to "202401"
    // and the list stops at six.
    for (const Case& c : std::vector<Case>{
             {"2023", "11", "2024", "04", {"202311", "202312", "202401", "202402", "202403", "202404"}},
             {"2024", "12", "2025", "03", {"202412", "202413", "202501", "202502", "202503", ""}},
             {"2024", "1", "2024", "12", {"202401", "202402", "202403", "202404", "202405", "202406"}},
             // A short range on the object that ran six columns before.
             {"2024", "02", "2024", "04", {"202402", "202403", "202404", "", "", ""}},
         }) {
        SCOPED_TRACE(std::string(c.fromYear) + "/" + c.fromPeriod);
        ASSERT_TRUE(report->pGenerateWorkfileOrderValue(c.fromYear, c.toYear, c.fromPeriod, c.toPeriod, false, false));
        EXPECT_EQ(std::vector<std::string>(report->PeriodKeys().begin(), report->PeriodKeys().end()), c.keys);
    }
    // The short range's columns past its end stay empty.
    EXPECT_EQ(Columns(OrderRows().at("O1")), (Amounts{50, 17, none, none, none, none}));

    // Across the year end, 2023/12 holds O1's prior value.
    ASSERT_TRUE(report->pGenerateWorkfileOrderValue("2023", "2024", "11", "04", false, false));
    // The columns run from 2023/11 to 2024/04, so the 30 of 2023/12 is now in the second column
    // instead of the total prior.
    EXPECT_EQ(Columns(OrderRows().at("O1")), (Amounts{none, 30, 100, 50, 17, none}));

    // A range into a year the default calendar does not hold is refused.
    EXPECT_FALSE(report->pGenerateWorkfileOrderValue("2025", "2026", "11", "02", false, false));
    // 2026 exists only under the OTHER calendar type, so this refusal also shows that other types
    // are not consulted.
    ASSERT_FALSE(ErrorLog().empty());
    EXPECT_NE(ErrorLog().back().description.find("2026"), std::string::npos);
}

TEST_F(OrderValueReportTest, TheActualTimePassReconcilesOnlyQuotesOnActualTimeWithTheirDates) {
    // A vector keeps repeated calls visible, which matters for the outstanding report at the end
    // of this test.
    std::vector<std::string> reconciled;
    orlan::testkit::ScopedProcedureBody recorder(kValueReconcileProcedure, [&](orlan::data::ProcedureContext& call) {
        reconciled.push_back(orlan::CStr(call.Argument("@strQuoteNumber")));
    });
    // O4 is on actual time but now lacks a date the reconciliation needs, which leaves O3 as the
    // only quote to reconcile.
    Execute("UPDATE QuoteHeader SET SaleDate = NULL WHERE QuoteNumber = 'O4'");
    auto report = NewReport();
    ASSERT_TRUE(report->pGenerateWorkfileOrderValue("2024", "2024", "01", "06", false, false));
    // O4 has no sale date: reported, left as it is, and the report goes on.
    EXPECT_EQ(reconciled, std::vector<std::string>{"O3"});
    // O4 keeps its row with the figures already stored, although it was not reconciled.
    EXPECT_TRUE(OrderRows().count("O4"));
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_NE(ErrorLog()[0].description.find("O4"), std::string::npos);

    reconciled.clear();
    ASSERT_TRUE(report->pGenerateWorkfileOrderRevenue("2024", "2024", "01", "06", false));
    EXPECT_EQ(reconciled, std::vector<std::string>{"O3"});
    reconciled.clear();
    // The outstanding revenue pass adds to the value pass's figures: no second reconciliation.
    ASSERT_TRUE(report->pGenerateWorkfileOSOrderRevenue("2024", "2024", "01", "06"));
    // The outstanding report goes through both passes. If each of them reconciled, O3 would be
    // listed twice.
    EXPECT_EQ(reconciled, std::vector<std::string>{"O3"});
}

TEST_F(OrderValueReportTest, CancelDuringTheActualTimePassWritesNothing) {
    auto report = NewReport();
    // A complete run comes first so that there are rows to lose. Without it the empty result after
    // the cancelled run would prove nothing.
    ASSERT_TRUE(report->pGenerateWorkfileOrderValue("2024", "2024", "01", "06", false, false));
    ASSERT_FALSE(OrderRows().empty());
    {
        // Setting the flag from inside the procedure places the cancel in the middle of the run,
        // after it has started and before it writes. The replacement ends with the block, so the
        // later runs are not cancelled again.
        orlan::testkit::ScopedProcedureBody cancel(
            kValueReconcileProcedure, [&](orlan::data::ProcedureContext&) { report->pbooCancelProcessing(true); });
        EXPECT_FALSE(report->pGenerateWorkfileOrderValue("2024", "2024", "01", "06", false, false));
    }
    // The rows of the first run are gone too: clearing comes before the pass that was cancelled.
    EXPECT_TRUE(OrderRows().empty());
    // The flag stays until the caller sets it back.
    EXPECT_FALSE(report->pGenerateWorkfileOrderRevenue("2024", "2024", "01", "06", false));
    report->pbooCancelProcessing(false);
    EXPECT_TRUE(report->pGenerateWorkfileOrderRevenue("2024", "2024", "01", "06", false));
}

TEST_F(OrderValueReportTest, OrderRevenueShowsOrdersOnlyWithTotalPriorProjectsAndTheUnallocatedRow) {
    SetCriteria("ReportAmountByProject = 1, IncludeUnallocatedOrder = 1");
    auto report = NewReport();
    // The order revenue call has no flag for tax. Its last argument asks for the total prior.
    ASSERT_TRUE(report->pGenerateWorkfileOrderRevenue("2024", "2024", "01", "06", true));
    const auto rows = OrderRows();
    // O3 and O4 have no revenue but get a row for their total prior; the quote never shows.
    EXPECT_EQ(QuoteNumbers(), (std::set<std::string>{"O1", "O2", "O3", "O4", "~~~~~~~~"}));
    const ReadRow& o1 = rows.at("O1");
    // February adds the 40 of P1 and the 25 of P2. March is the sale of 3 without a project.
    EXPECT_EQ(Columns(o1), (Amounts{60, 65, 3, none, none, none}));
    EXPECT_EQ(AmountOf(o1, "wkfbFinancialPeriodValuePTD"), 5);
    // The quote amount is still the order's value of 198, not the sum of its sales.
    EXPECT_EQ(AmountOf(o1, "wkfbFinancialPeriodValueYTD"), 198);
    EXPECT_EQ(AmountOf(rows.at("O3"), "wkfbFinancialPeriodValuePTD"), 0);

    const ReadRow& unallocated = rows.at("~~~~~~~~");
    // The sale of 12 in 2024/01 is the only one without an order in the range. The 4 of 2023/12
    // becomes the total prior.
    EXPECT_EQ(Columns(unallocated), (Amounts{12, none, none, none, none, none}));
    EXPECT_EQ(AmountOf(unallocated, "wkfbFinancialPeriodValuePTD"), 4);
    // There is no quote behind this row, so it has no quote amount, customer or status. Its type
    // is still given as 2, "Order".
    EXPECT_EQ(AmountOf(unallocated, "wkfbFinancialPeriodValueYTD"), none);
    EXPECT_EQ(orlan::CLng(unallocated.at("wkfbQuoteOrderTypeID")), 2);
    EXPECT_EQ(orlan::CStr(unallocated.at("wkfbQuoteTypeDescription")), "Order");
    EXPECT_TRUE(unallocated.at("wkfbCustomerCode").IsNull());
    EXPECT_TRUE(unallocated.at("wkfbQuoteStatusDescription").IsNull());

    const auto projects = ProjectRows("O1");
    ASSERT_EQ(projects.size(), 3u);
    EXPECT_EQ(ProjectColumns(projects.at("P1")), (Amounts{60, 40, none, none, none, none}));
    EXPECT_EQ(AmountOf(projects.at("P1"), "wkgrDoubleField7"), 5);
    EXPECT_EQ(ProjectColumns(projects.at(" ")), (Amounts{none, none, 3, none, none, none}));
    EXPECT_EQ(orlan::CStr(projects.at(" ").at("wkgrKeyField1Name")), "Unallocated");
    const auto noOrder = ProjectRows("~~~~~~~~");
    ASSERT_EQ(noOrder.size(), 2u);  // P1 in the range, no project before it
    EXPECT_EQ(ProjectColumns(noOrder.at("P1")), (Amounts{12, none, none, none, none, none}));
    // The sale of no order and no project lies before the range, so this row exists for its total
    // prior and again has a zero in the sixth column.
    EXPECT_EQ(ProjectColumns(noOrder.at(" ")), (Amounts{none, none, none, none, none, 0}));
    EXPECT_EQ(AmountOf(noOrder.at(" "), "wkgrDoubleField7"), 4);

    // Without the unallocated criterion, and by item type, fewer rows.
    SetCriteria("IncludeUnallocatedOrder = 0, ItemType = 'PP'");
    // Total prior is off, so O3 and O4 lose their rows. 'PP' drops O2, whose only sale is
    // software, and ReportAmountByProject is still 1 from the start of the test.
    ASSERT_TRUE(report->pGenerateWorkfileOrderRevenue("2024", "2024", "01", "06", false));
    EXPECT_EQ(QuoteNumbers(), (std::set<std::string>{"O1"}));
    // Only product sales are left: February loses the 25 of services and March the 3 of kind 'MI'.
    EXPECT_EQ(Columns(OrderRows().at("O1")), (Amounts{60, 40, none, none, none, none}));
}

TEST_F(OrderValueReportTest, OutstandingOrdersAreTheValueLessTheRevenueAsARunningBalance) {
    // O5 is fully used up by its sales: a value of 100 in January against 60 in January and 40 in
    // February. O6 has a sale of 25 and no value at all.
    AddQuote("O5", 1, "C1", 2, 1, false, "'2024-01-01'", "'2024-01-01'");
    AddValue("O5", "P1", "2024", "01", "qppvProductAmountExTax", 100, "qppvProductAmountIncTax", 110);
    AddSale("P1", "O5", "PP", "2024", "01", 60);
    AddSale("P1", "O5", "PP", "2024", "02", 40);
    AddQuote("O6", 1, "C2", 2, 1, false, "'2024-01-01'", "'2024-01-01'");
    AddSale("P2", "O6", "PP", "2024", "01", 25);
    SetCriteria("ReportAmountByProject = 1, IncludeUnallocatedOrder = 1");
    auto report = NewReport();
    // Takes neither flag, as this report shows no total prior.
    ASSERT_TRUE(report->pGenerateWorkfileOSOrderRevenue("2024", "2024", "01", "06"));

    // A column holds all value up to its period less all revenue up to it. For O1 the value grows
    // 130, 180, 197 and the revenue 65, 130, 133, which leaves 65, 50 and 64. The 64 is carried on
    // because nothing follows before 2024/07.
    const auto rows = OrderRows();
    // 100 - 60 leaves 40, and the 40 sold in February brings it to zero. Later columns repeat the
    // balance as zeros, not Nulls.
    EXPECT_EQ(Columns(rows.at("O5")), (Amounts{40, 0, 0, 0, 0, 0}));
    // Revenue but no value: negative balances.
    EXPECT_EQ(Columns(rows.at("O6")), (Amounts{-25, -25, -25, -25, -25, -25}));
    // Every period counts, the earlier one in all six columns; the later value in none.
    EXPECT_EQ(Columns(rows.at("O1")), (Amounts{130 - 65, 180 - 130, 197 - 133, 64, 64, 64}));
    // No value stands against sales without an order, so the 4 of 2023/12 and the 12 of 2024/01
    // give -16 from the first column on.
    EXPECT_EQ(Columns(rows.at("~~~~~~~~")), (Amounts{-16, -16, -16, -16, -16, -16}));
    EXPECT_FALSE(rows.count("Q1"));
    // Amounts before the range are already inside the balances, so the total prior stays Null in
    // these rows.
    for (const auto& [number, row] : rows) EXPECT_EQ(AmountOf(row, "wkfbFinancialPeriodValuePTD"), none) << number;
    const auto projects = ProjectRows("O5");
    EXPECT_EQ(ProjectColumns(projects.at("P1")), (Amounts{40, 0, 0, 0, 0, 0}));
    EXPECT_EQ(AmountOf(projects.at("P1"), "wkgrDoubleField7"), none);
}

TEST_F(OrderValueReportTest, ASecondGenerationGivesIdenticalRows) {
    SetCriteria("ReportAmountByProject = 1, IncludeUnallocatedOrder = 1");
    // Every column but the row keys, as text.
    const auto contents = [&] {
        std::vector<std::string> lines;
        // Both work tables are read whole, without a filter on the logon, so rows written under
        // another logon would show as well.
        for (const char* sql : {"SELECT * FROM wkForecastBillings", "SELECT * FROM wkGenericReportMapping"}) {
            for (const ReadRow& row : ReadRows(db.Connection(), sql)) {
                std::string line;
                for (const auto& [column, value] : row)
                    if (column != "wkfbID" && column != "wkgrID")
                        line += column + "=" + (value.IsNull() ? std::string("Null") : orlan::CStr(value)) + ";";
                lines.push_back(line);
            }
        }
        // The statements set no order, so the lines are sorted to compare the contents and not the
        // sequence of rows.
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    auto report = NewReport();
    // Order revenue runs first, then outstanding orders, on the same report object. Each kind is
    // compared with its own first run.
    for (const bool outstanding : {false, true}) {
        SCOPED_TRACE(outstanding);
        const auto run = [&] {
            return outstanding ? report->pGenerateWorkfileOSOrderRevenue("2024", "2024", "01", "06")
                               : report->pGenerateWorkfileOrderRevenue("2024", "2024", "01", "06", true);
        };
        ASSERT_TRUE(run());
        const auto first = contents();
        ASSERT_TRUE(run());
        EXPECT_EQ(contents(), first);
        // Two empty results would be equal as well, so the first run must have written something.
        EXPECT_FALSE(first.empty());
    }
}

TEST_F(OrderValueReportTest, AFailedClearingWritesNothingAndFails) {
    // A row left over for this logon. Its survival shows whether a run stopped when its clearing
    // failed.
    Execute("INSERT INTO wkForecastBillings (wkfbSystemUserID, wkfbSystemPID, wkfbQuoteNumber) VALUES ('tester', 4242, 'OLD')");
    auto report = NewReport();
    {
        // The statement executor's clearings of the work files fail.
        const orlan::testkit::ScopedFailingStatements refuse("DELETE FROM wk");
        EXPECT_FALSE(report->pGenerateWorkfileOrderValue("2024", "2024", "01", "06", false, false));
        EXPECT_FALSE(report->pGenerateWorkfileOSOrderRevenue("2024", "2024", "01", "06"));
    }
    // Exactly the old row remains: had a run gone on after the failed clearing, its rows would now
    // be mixed with the leftover.
    EXPECT_EQ(QuoteNumbers(), std::set<std::string>{"OLD"});
    // The failing statements ended with the block, so the same report object can clear and write
    // again.
    ASSERT_TRUE(report->pGenerateWorkfileOrderValue("2024", "2024", "01", "06", false, false));
    EXPECT_FALSE(QuoteNumbers().count("OLD"));
}

}  // namespace
}  // namespace AnalyticsBuilder
