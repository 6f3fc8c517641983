// `orlan report order-revenue-forecast` and `order-billings` from the command line.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunOrlan.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Value.h"

namespace orlan::host {
namespace {

// One order of project P1: revenue of 60 in 2024/01, invoiced 90 on 20 January.
class OrderForecastCommandTest : public testkit::DatabaseTest {
protected:
    OrderForecastCommandTest() : DatabaseTest(testkit::TestDatabase::SqliteStorage::File) {
        Insert("Company", {{"CompanyID", 1}, {"CompanyName", "Home"}});
        Insert("FinancialCalendarTypes", {{"CalendarType", "NORMAL"}, {"DefaultTypeFlag", true}});
        for (int p = 1; p <= 10; ++p)
            Insert("FinancialCalendar", {{"CalendarType", "NORMAL"}, {"FinancialYear", "2024"},
                                         {"FinancialPeriod", (p < 10 ? "0" : "") + std::to_string(p)},
                                         {"StartDate", IsoDate(DateSerial(2024, p, 1))},
                                         {"EndDate", IsoDate(DateSerial(2024, p + 1, 0))},
                                         {"ShortCalendarText", std::string("M") + std::to_string(p)}});
        for (int day = 15; day <= 21; ++day)
            Insert("WEEKENDDAYS", {{"Days", "2024-01-" + std::to_string(day)}, {"Week End Date", "2024-01-21"}});
        Insert("CUSTOMER", {{"CompanyID", 1}, {"Customer Code", "C1"}, {"Customer Name", "Acme"}});
        Insert("PROJECT", {{"CompanyID", 1}, {"Project Code", "P1"}, {"Project Title", "Build"}});
        Insert("QuoteOrderTypes", {{"QuoteOrderTypeID", 2}, {"QuoteOrderTypeDescription", "Order"}});
        Insert("QuoteOrderTypesStatus", {{"QuoteOrderTypeID", 2}, {"QuoteOrderTypeStatusID", 1}, {"IsStageOpen", true}});
        Insert("QuoteHeader", {{"QuoteNumber", "O1"}, {"CompanyID", 1}, {"CustomerCode", "C1"},
                               {"QuoteOrderTypeID", 2}, {"QuoteOrderTypeStatusID", 1}});
        Insert("ProjectPeriodOrderSales", {{"ProjectCode", "P1"}, {"QuoteNumber", "O1"}, {"ItemType", "PP"},
                                           {"FinancialYear", "2024"}, {"FinancialPeriod", "01"},
                                           {"AdjustedSalesAmount", 60.0}, {"CompanyID", 1}});
        Insert("InvoiceHeader", {{"CompanyID", 1}, {"InvoiceNumber", "I1"}, {"Reference", "O1"}, {"Status", "30"},
                                 {"InvoiceDate", "2024-01-20"}, {"ServiceChargeBasis", "AC"}});
        Insert("InvoiceItem", {{"CompanyID", 1}, {"InvoiceNumber", "I1"}, {"ItemNumber", 1}, {"ItemType", "PP"},
                               {"ProjectCode", "P1"}, {"ItemDiscountedAmount", 90.0}});
    }
    void Insert(const std::string& table, const testkit::TestRow& row) const {
        testkit::InsertTestRow(*db.Connection(), table, row);
    }
};

TEST_F(OrderForecastCommandTest, PrintsEachOrderWithItsProjectsUnderTheNineCaptions) {
    const Finished revenue = RunOrlan({"report", "--db=" + db.ConnectionString(), "order-revenue-forecast", "--from",
                                       "2024/01", "--to", "2024/03", "--layout", "3"});
    EXPECT_EQ(revenue.exitCode, 0) << revenue.output;
    EXPECT_NE(revenue.output.find("F/cast M1"), std::string::npos) << revenue.output;
    EXPECT_NE(revenue.output.find("Var M3"), std::string::npos) << revenue.output;
    EXPECT_NE(revenue.output.find("O1           Acme                     0.00   60.00   60.00"), std::string::npos)
        << revenue.output;
    EXPECT_NE(revenue.output.find("  P1         Build"), std::string::npos) << revenue.output;

    const Finished billings = RunOrlan({"report", "--db=" + db.ConnectionString(), "order-billings", "--from-week",
                                        "2024-01-21", "--to-week", "2024-01-21", "--layout", "1"});
    EXPECT_EQ(billings.exitCode, 0) << billings.output;
    EXPECT_NE(billings.output.find("Act 21/01"), std::string::npos) << billings.output;
    EXPECT_NE(billings.output.find("90.00"), std::string::npos) << billings.output;
    for (const char* table : {"wkForecastBillings", "wkGenericReportMapping"})
        EXPECT_EQ(CLng(testkit::ReadScalar(db.Connection(), std::string("SELECT COUNT(*) FROM ") + table)), 0) << table;
}

// The nine columns hold nine periods (or weeks), four pairs or three
// triples: the title names those shown, and what a range longer than that
// loses is told under the table, nothing when none.
TEST_F(OrderForecastCommandTest, ARangeTheLayoutCutsIsToldAndTheTitleNamesWhatIsShown) {
    for (int day = 22; day <= 42; ++day)
        Insert("WEEKENDDAYS", {{"Days", IsoDate(DateSerial(2024, 1, day))},
                               {"Week End Date", IsoDate(DateSerial(2024, 1, 28 + (day - 22) / 7 * 7))}});
    const struct {
        const char* report;
        std::vector<std::string> range;
        const char* layout;
        std::string title;
        std::string told;  // empty: no word
    } cases[] = {
        {"order-revenue-forecast", {"--from", "2024/01", "--to", "2024/10"}, "1", "2024/01 to 2024/09",
         "Layout 1 shows 9 of the 10 periods asked for, 2024/01 to 2024/09: its nine columns hold one period each.\n"},
        {"order-revenue-forecast", {"--from", "2024/01", "--to", "2024/05"}, "2", "2024/01 to 2024/04",
         "Layout 2 shows 4 of the 5 periods asked for, 2024/01 to 2024/04: its columns hold four forecast and actual "
         "pairs.\n"},
        {"order-revenue-forecast", {"--from", "2024/01", "--to", "2024/04"}, "3", "2024/01 to 2024/03",
         "Layout 3 shows 3 of the 4 periods asked for, 2024/01 to 2024/03: its nine columns hold three "
         "forecast, actual and variance triples.\n"},
        {"order-billings", {"--from-week", "2024-01-21", "--to-week", "2024-02-11"}, "3",
         "weeks ending 2024-01-21 to 2024-02-04",
         "Layout 3 shows 3 of the 4 weeks asked for, 2024-01-21 to 2024-02-04: its nine columns hold three "
         "forecast, actual and variance triples.\n"},
        {"order-revenue-forecast", {"--from", "2024/01", "--to", "2024/09"}, "1", "2024/01 to 2024/09", ""},
        {"order-revenue-forecast", {"--from", "2024/01", "--to", "2024/04"}, "2", "2024/01 to 2024/04", ""},
        {"order-billings", {"--from-week", "2024-01-21", "--to-week", "2024-02-04"}, "3",
         "weeks ending 2024-01-21 to 2024-02-04", ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"report", "--db=" + db.ConnectionString(), c.report, "--layout", c.layout};
        arguments.insert(arguments.end(), c.range.begin(), c.range.end());
        const Finished finished = RunOrlan(arguments);
        EXPECT_EQ(finished.exitCode, 0) << finished.output;
        EXPECT_NE(finished.output.find(", forecast against actual, " + c.title + "\n"), std::string::npos)
            << finished.output;
        if (c.told.empty()) EXPECT_EQ(finished.output.find("Layout "), std::string::npos) << finished.output;
        else EXPECT_NE(finished.output.find(c.told), std::string::npos) << finished.output;
    }
}

TEST(OrderForecastArguments, AreRefusedUnlessOneKindOfRangeAndALayoutOfOneToThree) {
    for (const char* report : {"order-revenue-forecast", "order-billings"}) {
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"--from", "2024/01"},
              std::vector<std::string>{"--from", "2024/01", "--to", "2024/02", "--from-week", "2024-01-07", "--to-week",
                                       "2024-01-14"},
              std::vector<std::string>{"--from-week", "2024-01-14", "--to-week", "2024-01-07"},
              std::vector<std::string>{"--from", "2024-01", "--to", "2024/02"}}) {
            std::vector<std::string> line{"report", report};
            line.insert(line.end(), arguments.begin(), arguments.end());
            const Finished finished = RunOrlan(line);
            EXPECT_EQ(finished.exitCode, 2) << report << " " << finished.output;
        }
        const Finished layout = RunOrlan({"report", report, "--from", "2024/01", "--to", "2024/02", "--layout", "4"});
        EXPECT_NE(layout.exitCode, 0) << layout.output;
    }
}

}  // namespace
}  // namespace orlan::host
