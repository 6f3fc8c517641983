// `orlan report order-value`, `order-revenue` and `outstanding-orders` from the command line.
#include <gtest/gtest.h>

#include <regex>

#include "RunOrlan.h"
#include "orlan/testkit/LinguisticDatabase.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/value/Value.h"

namespace orlan::host {
namespace {

// One order valued 100 in 2024/01 with revenue of 60 then 40, on project P1.
void AddOrder(data::Connection& database) {
    const auto insert = [&](const std::string& table, const testkit::TestRow& row) {
        testkit::InsertTestRow(database, table, row);
    };
    insert("Company", {{"CompanyID", 1}, {"CompanyName", "Home"}});
    insert("FinancialCalendarTypes", {{"CalendarType", "NORMAL"}, {"DefaultTypeFlag", true}});
    for (const char* period : {"01", "02", "03"})
        insert("FinancialCalendar", {{"CalendarType", "NORMAL"}, {"FinancialYear", "2024"}, {"FinancialPeriod", period}});
    insert("CUSTOMER", {{"CompanyID", 1}, {"Customer Code", "C1"}, {"Customer Name", "Acme"}});
    insert("PROJECT", {{"CompanyID", 1}, {"Project Code", "P1"}, {"Project Title", "Build"}});
    insert("QuoteOrderTypes", {{"QuoteOrderTypeID", 2}});
    insert("QuoteOrderTypesStatus", {{"QuoteOrderTypeID", 2}, {"QuoteOrderTypeStatusID", 1}, {"IsStageOpen", true}});
    insert("QuoteHeader", {{"QuoteNumber", "O1"}, {"CompanyID", 1}, {"CustomerCode", "C1"}, {"QuoteOrderTypeID", 2},
                           {"QuoteOrderTypeStatusID", 1}});
    insert("QuoteProjectPeriodValues", {{"qppvQuoteNumber", "O1"}, {"qppvProjectCode", "P1"},
                                        {"qppvFinancialYear", "2024"}, {"qppvFinancialPeriod", "01"},
                                        {"qppvProductAmountExTax", 100.0}});
    for (const auto& [period, amount] : {std::pair{"01", 60.0}, std::pair{"02", 40.0}})
        insert("ProjectPeriodOrderSales", {{"ProjectCode", "P1"}, {"QuoteNumber", "O1"}, {"ItemType", "PP"},
                                           {"FinancialYear", "2024"}, {"FinancialPeriod", period},
                                           {"AdjustedSalesAmount", amount}});
}

// Revenue of 5 in 2024/02 that no order holds, kept under "~~~~~~~~".
void AddRevenueOfNoOrder(data::Connection& database) {
    testkit::InsertTestRow(database, "ProjectPeriodOrderSales",
                           {{"ProjectCode", "P1"}, {"QuoteNumber", "~~~~~~~~"}, {"ItemType", "MI"},
                            {"FinancialYear", "2024"}, {"FinancialPeriod", "02"}, {"AdjustedSalesAmount", 5.0}});
}

class OrderReportCommandTest : public testkit::DatabaseTest {
protected:
    OrderReportCommandTest() : DatabaseTest(testkit::TestDatabase::SqliteStorage::File) { AddOrder(*db.Connection()); }
    void Insert(const std::string& table, const testkit::TestRow& row) const {
        testkit::InsertTestRow(*db.Connection(), table, row);
    }
};

TEST_F(OrderReportCommandTest, PrintsEachOrderWithItsProjectsAndLeavesNoRowsBehind) {
    const Finished outstanding = RunOrlan({"report", "--db=" + db.ConnectionString(), "outstanding-orders", "--from",
                                           "2024/1", "--to", "2024/03", "--by-project"});
    EXPECT_EQ(outstanding.exitCode, 0) << outstanding.output;
    EXPECT_NE(outstanding.output.find("Outstanding orders, 2024/01 to 2024/03"), std::string::npos) << outstanding.output;
    EXPECT_NE(outstanding.output.find("O1           Acme        40.00     0.00     0.00"), std::string::npos)
        << outstanding.output;
    EXPECT_NE(outstanding.output.find("  P1         Build       40.00     0.00     0.00"), std::string::npos)
        << outstanding.output;

    const Finished revenue = RunOrlan({"report", "--db=" + db.ConnectionString(), "order-revenue", "--from", "2024/02",
                                       "--to", "2024/03", "--total-prior"});
    EXPECT_EQ(revenue.exitCode, 0) << revenue.output;
    EXPECT_NE(revenue.output.find("O1           Acme        40.00"), std::string::npos) << revenue.output;
    EXPECT_NE(revenue.output.find("60.00"), std::string::npos) << revenue.output;
    for (const char* table : {"wkForecastBillings", "wkGenericReportMapping"})
        EXPECT_EQ(CLng(testkit::ReadScalar(db.Connection(), std::string("SELECT COUNT(*) FROM ") + table)), 0) << table;
}

// Revenue that no order holds is kept under "~~~~~~~~": the row says in words what it is.
TEST_F(OrderReportCommandTest, RevenueOfNoOrderSaysSo) {
    AddRevenueOfNoOrder(*db.Connection());
    struct Case {
        const char* report;
        const char* february;  // what the row of no order holds in 2024/02
    };
    for (const Case& test : {Case{"outstanding-orders", "-5.00"}, Case{"order-revenue", "5.00"}}) {
        const Finished finished = RunOrlan({"report", "--db=" + db.ConnectionString(), test.report, "--from", "2024/01",
                                            "--to", "2024/03", "--by-project"});
        EXPECT_EQ(finished.exitCode, 0) << finished.output;
        EXPECT_TRUE(std::regex_search(finished.output, std::regex("\n\\(no order\\) +" + std::string(test.february) +
                                                                  "[ \n]")))
            << test.report << "\n" << finished.output;
        EXPECT_EQ(finished.output.find("~~~~~~~~"), std::string::npos) << test.report << "\n" << finished.output;
    }
}

// The rows of no order come after every order, and its project lines after
// the order's, on a linguistic collation too, which sorts "~~~~~~~~" first.
TEST(OrderReportOrder, TheRowsOfNoOrderComeAfterEveryOrderOnALinguisticCollation) {
    if (!testkit::TestDatabase::OnServer()) GTEST_SKIP() << "SQLite compares texts by the system's own collation";
    const testkit::LinguisticDatabase linguistic;
    AddOrder(*linguistic.Connection());
    AddRevenueOfNoOrder(*linguistic.Connection());
    for (const char* report : {"outstanding-orders", "order-revenue"}) {
        const Finished finished = RunOrlan({"report", "--db=" + linguistic.ConnectionString(), report, "--from",
                                            "2024/01", "--to", "2024/03", "--by-project"});
        EXPECT_EQ(finished.exitCode, 0) << report << "\n" << finished.output;
        const std::size_t order = finished.output.find("\nO1 ");
        const std::size_t none = finished.output.find("\n(no order) ");
        ASSERT_NE(order, std::string::npos) << report << "\n" << finished.output;
        ASSERT_NE(none, std::string::npos) << report << "\n" << finished.output;
        EXPECT_LT(order, none) << report << "\n" << finished.output;
    }
}

// The work table holds six periods: a longer range is cut to its first six,
// the title names those, and a line under the table (told on standard error
// with --csv, whose table stands alone) says so.
TEST_F(OrderReportCommandTest, ARangeLongerThanItsSixColumnsIsCutAndTheCutIsTold) {
    for (const char* period : {"04", "05", "06", "07", "08"})
        Insert("FinancialCalendar", {{"CalendarType", "NORMAL"}, {"FinancialYear", "2024"}, {"FinancialPeriod", period}});
    const std::string cut = "The report shows 6 of the 8 periods asked for, 2024/01 to 2024/06: it has 6 columns of periods.\n";
    const Finished text = RunOrlan({"report", "--db=" + db.ConnectionString(), "outstanding-orders", "--from", "2024/01",
                                    "--to", "2024/08"});
    EXPECT_EQ(text.exitCode, 0) << text.output;
    EXPECT_NE(text.output.find("Outstanding orders, 2024/01 to 2024/06\nQuote/Order"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("2024/06  Total"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("\n" + cut), std::string::npos) << text.output;
    EXPECT_EQ(text.output.find("2024/08\n"), std::string::npos) << text.output;

    const Finished csv = RunOrlanSending(Redirected::Error, "/dev/null",
                                         {"report", "--db=" + db.ConnectionString(), "--csv", "order-value", "--from",
                                          "2024/01", "--to", "2024/08"});
    EXPECT_EQ(csv.exitCode, 0) << csv.output;
    EXPECT_EQ(csv.output.rfind("Quote/Order,Customer,2024/01,2024/02,2024/03,2024/04,2024/05,2024/06,Total\n", 0), 0u)
        << csv.output;
    EXPECT_EQ(csv.output.find("The report shows"), std::string::npos) << "the CSV holds the table alone";
    const Finished told = RunOrlanSending(Redirected::Output, "/dev/null",
                                          {"report", "--db=" + db.ConnectionString(), "--csv", "order-value", "--from",
                                           "2024/01", "--to", "2024/08"});
    EXPECT_NE(told.output.find("orlan: " + cut), std::string::npos) << told.output;
}

TEST(OrderReportArguments, AreRefusedUnlessFinancialPeriods) {
    for (const char* report : {"order-value", "order-revenue", "outstanding-orders"}) {
        const Finished finished = RunOrlan({"report", report, "--from", "2024-01", "--to", "2024/02"});
        EXPECT_EQ(finished.exitCode, 2) << finished.output;
        EXPECT_NE(finished.output.find("orlan: --from takes a financial year and period as YYYY/PP, not \"2024-01\""),
                  std::string::npos)
            << finished.output;
    }
}

}  // namespace
}  // namespace orlan::host
