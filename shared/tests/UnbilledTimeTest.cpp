#include <gtest/gtest.h>

#include <algorithm>

#include "FinanceTest.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"

namespace OrlanShared {
namespace {

using namespace modQuoteOrderProcessing;
using orlan::Currency;
using orlan::Date;
using orlan::Variant;
using testing::D;

constexpr const char* kFixedConditions =
    "DAYSHEETDETAIL.CustomerQuoteNumber IS NOT NULL AND DAYSHEETDETAIL.Billable = 1 AND "
    "DAYSHEETDETAIL.ServiceChargeBasis = 'TM' AND "
    "(InvoiceRunStatus.inrsStatus IS NULL OR InvoiceRunStatus.inrsStatus < '90') ";

class UnbilledTimeTest : public testing::FinanceTest {
protected:
    UnbilledTimeTest() {
        Insert("FinancialCalendarTypes", {{"CalendarType", "NORMAL"}, {"DefaultTypeFlag", true}});
        Insert("FinancialCalendar", {{"CalendarType", "NORMAL"}, {"FinancialYear", "2019"},
                                     {"FinancialPeriod", "07"}, {"StartDate", D(2019, 7, 1)},
                                     {"EndDate", D(2019, 7, 31)}});
        for (int day = 1; day <= 7; ++day)
            Insert("WEEKENDDAYS", {{"Days", D(2019, 7, day)}, {"Week End Date", D(2019, 7, 7)}});
    }
    std::string Where(const std::string& year, const std::string& period, Date weekEnd,
                      const std::string& employee = "", const std::string& quote = "",
                      const std::string& project = "") {
        return BuildUnbilledTimesheetsWhere(component, year, period, weekEnd, employee, quote, project);
    }
};

TEST_F(UnbilledTimeTest, TheFilterWithNothingChosen) {
    EXPECT_EQ(Where("", "", Date()), std::string(kFixedConditions) +
                                         "AND DAYSHEETDETAIL.BillingDateOverride IS NOT NULL "
                                         "AND DAYSHEETDETAIL.CustomerQuoteNumber IS NOT NULL "
                                         "AND DAYSHEETDETAIL.ProjectCompanyID = 1 ");
}

struct FilterCase {
    const char* name;
    std::string year, period;
    Date weekEnd;
    std::string expectedRange;
};

TEST_F(UnbilledTimeTest, ThePeriodAndTheWeekShareOnePairOfBounds) {
    auto between = [](const char* from, const char* to) {
        return std::string("AND DAYSHEETDETAIL.BillingDateOverride >= '") + from +
               "' AND DAYSHEETDETAIL.BillingDateOverride <= '" + to + "' ";
    };
    const FilterCase cases[] = {
        {"a period", "2019", "07", Date(), between("2019-07-01", "2019-07-31")},
        {"an empty period text means no period", "2019", "  ", Date(),
         "AND DAYSHEETDETAIL.BillingDateOverride IS NOT NULL "},
        {"a period not found matches nothing", "2019", "13", Date(), between("1899-12-30", "1899-12-30")},
        {"a week", "", "", D(2019, 7, 7),
         "AND DAYSHEETDETAIL.BillingDateOverride IS NOT NULL " + between("2019-07-01", "2019-07-07")},
        {"a week with no days repeats the period", "2019", "07", D(2019, 7, 14),
         between("2019-07-01", "2019-07-31") + between("2019-07-01", "2019-07-31")},
        {"a week with no days and no period", "", "", D(2019, 7, 14),
         "AND DAYSHEETDETAIL.BillingDateOverride IS NOT NULL " + between("1899-12-30", "1899-12-30")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Where(c.year, c.period, c.weekEnd), std::string(kFixedConditions) + c.expectedRange +
                                                          "AND DAYSHEETDETAIL.CustomerQuoteNumber IS NOT NULL "
                                                          "AND DAYSHEETDETAIL.ProjectCompanyID = 1 ")
            << c.name;
}

TEST_F(UnbilledTimeTest, EmployeeProjectAndQuoteConditions) {
    EXPECT_EQ(Where("", "", Date(), "E'1", "Q'1", "P1"),
              std::string(kFixedConditions) +
                  "AND DAYSHEETDETAIL.BillingDateOverride IS NOT NULL "
                  "AND DAYSHEETDETAIL.\"Employee Number\" = 'E''1' "
                  "AND DAYSHEETDETAIL.\"Project Code\" = 'P1' "
                  "AND DAYSHEETDETAIL.CustomerQuoteNumber = 'Q''1' "
                  "AND DAYSHEETDETAIL.ProjectCompanyID = 1 ");
}

class UnbilledRowsTest : public UnbilledTimeTest {
protected:
    UnbilledRowsTest() {
        Insert("DAYSHEETHEADER", {{"Employee Number", "E1"}, {"Week End Date", D(2019, 7, 7)}});
        for (const char* quote : {"Q'1", "Q1"}) Insert("QuoteHeader", {{"QuoteNumber", quote}, {"CompanyID", 1}});
        for (const char* status : {"10", "30", "90", "99"}) Insert("InvoiceRunStatus", {{"inrsStatus", status}});
        int run = 0;
        for (const char* status : {"10", "30", "90", "99"})
            Insert("InvoiceRunControl", {{"inrcInvoiceRunID", ++run}, {"CompanyID", 1}, {"inrcStatus", status}});
    }
    // A billable time-and-materials row of line `item` on quote Q'1, with changes.
    void AddRow(int item, const testing::Row& changes = {}) {
        testing::Row row = {{"Week End Date", D(2019, 7, 7)}, {"Employee Number", "E1"}, {"Item Number", item},
                            {"Todays Date", D(2019, 7, 3)}, {"CustomerQuoteNumber", "Q'1"}, {"Billable", true},
                            {"ServiceChargeBasis", "TM"}, {"ProjectCompanyID", 1},
                            {"BillingDateOverride", D(2019, 7, 5)}};
        for (const auto& [name, value] : changes)
            for (auto& entry : row)
                if (entry.first == name) entry.second = value;
        for (const auto& [name, value] : changes) {
            bool present = false;
            for (const auto& entry : row) present = present || entry.first == name;
            if (!present) row.emplace_back(name, value);
        }
        Insert("DAYSHEETDETAIL", row);
    }
    std::vector<int> Selected(const std::string& where) {
        orlan::data::Recordset rs;
        rs.Open(BuildUnbilledTimesheetsSelect(component) + "WHERE " + where, db.Connection());
        // The select does not deliver the line number: the service day names the row.
        std::vector<int> items;
        for (; !rs.IsEOF(); rs.MoveNext()) items.push_back(orlan::Day(orlan::CDate(rs["Todays Date"].Value())));
        std::sort(items.begin(), items.end());
        return items;
    }
    // The rows of the whole query by their service day, in the order it gives them.
    std::vector<int> QueryDays(const std::string& quote) {
        const orlan::data::Statement query = UnbilledTimesheetsQuery(component, "", "", Date(), "", quote, "");
        orlan::data::Recordset rs;
        rs.Open(query.sql, query.parameters, db.Connection());
        std::vector<int> days;
        for (; !rs.IsEOF(); rs.MoveNext()) days.push_back(orlan::Day(orlan::CDate(rs["Todays Date"].Value())));
        return days;
    }
};

TEST_F(UnbilledRowsTest, RowsInNoRunOrARunNotYetEndedAreUnbilled) {
    // Each row's service day in July names it.
    AddRow(1, {{"Todays Date", D(2019, 7, 1)}});                                // in no run
    AddRow(2, {{"Todays Date", D(2019, 7, 2)}, {"InvoiceRunID", 1}});           // run created
    AddRow(3, {{"Todays Date", D(2019, 7, 3)}, {"InvoiceRunID", 2}});           // run under review
    AddRow(4, {{"Todays Date", D(2019, 7, 4)}, {"InvoiceRunID", 3}});           // run cancelled
    AddRow(5, {{"Todays Date", D(2019, 7, 5)}, {"InvoiceRunID", 4}});           // run completed
    AddRow(6, {{"Todays Date", D(2019, 7, 6)}, {"ServiceChargeBasis", "AC"}});  // agreed charge
    AddRow(7, {{"Todays Date", D(2019, 7, 7)}, {"Billable", false}});
    AddRow(8, {{"Todays Date", D(2019, 7, 8)}, {"ProjectCompanyID", 2}});
    AddRow(9, {{"Todays Date", D(2019, 7, 9)}, {"CustomerQuoteNumber", "Q1"}});
    AddRow(10, {{"Todays Date", D(2019, 7, 10)}, {"BillingDateOverride", D(2019, 8, 2)}});
    EXPECT_EQ(Selected(Where("", "", Date(), "", "Q'1")), (std::vector<int>{1, 2, 3, 10}));
    EXPECT_EQ(Selected(Where("2019", "07", Date(), "", "Q'1")), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Selected(Where("", "", Date())), (std::vector<int>{1, 2, 3, 9, 10}));
}

TEST_F(UnbilledRowsTest, TheWholeQueryTakesRowsInNoRunAndInRunsNotYetEndedInTheOrderTheyWereWritten) {
    // Another company's run of the same number is still open: it makes nothing of this company's unbilled.
    Insert("InvoiceRunControl", {{"inrcInvoiceRunID", 4}, {"CompanyID", 2}, {"inrcStatus", "10"}});
    AddRow(1, {{"Todays Date", D(2019, 7, 3)}, {"InvoiceRunID", 2}});   // run under review
    AddRow(2, {{"Todays Date", D(2019, 7, 1)}});                        // in no run
    AddRow(3, {{"Todays Date", D(2019, 7, 5)}, {"InvoiceRunID", 4}});   // run completed
    AddRow(4, {{"Todays Date", D(2019, 7, 9)}, {"CustomerQuoteNumber", "Q1"}});
    AddRow(5, {{"Todays Date", D(2019, 7, 2)}, {"InvoiceRunID", 1}});   // run created
    AddRow(6, {{"Todays Date", D(2019, 7, 4)}, {"InvoiceRunID", 3}});   // run cancelled
    AddRow(7, {{"Todays Date", D(2019, 7, 10)}, {"Billable", false}});
    AddRow(8, {{"Todays Date", D(2019, 7, 8)}});                        // in no run
    EXPECT_EQ(QueryDays("Q'1"), (std::vector<int>{3, 1, 2, 8}));
    EXPECT_EQ(QueryDays(""), (std::vector<int>{3, 1, 9, 2, 8}));
}

// The rows of the line table the server read (scanned, or fetched through an
// index) for the query of a quote's unbilled time, counted within one
// transaction, where the server's counts of it are its own.
long LinesReadForQuote(const orlan::data::ConnectionPtr& connection, const orlan::data::Statement& query) {
    const auto linesRead = [&connection] {
        orlan::data::Recordset counts;
        counts.Open("SELECT seq_tup_read + idx_tup_fetch FROM pg_stat_xact_user_tables WHERE relname = 'daysheetdetail'",
                    connection);
        return orlan::CLng(counts.Fields(0L).Value());
    };
    connection->BeginTrans();
    const long before = linesRead();
    orlan::data::Recordset rows;
    rows.Open(query.sql, query.parameters, connection);
    rows.Close();
    const long read = linesRead() - before;
    connection->RollbackTrans();
    return read;
}

TEST_F(UnbilledRowsTest, AQuoteReadsOnlyItsOwnLinesOfTheRunsNotYetBilled) {
    if (!orlan::testkit::TestDatabase::OnServer()) GTEST_SKIP() << "only the server counts the rows a statement read";
    // A run under review holding a month's lines of another quote, and the quote's own two lines.
    constexpr int kOtherQuoteLines = 500;
    for (int item = 1; item <= kOtherQuoteLines; ++item)
        AddRow(item, {{"InvoiceRunID", 2}, {"CustomerQuoteNumber", "Q1"}});
    AddRow(kOtherQuoteLines + 1, {{"InvoiceRunID", 2}});
    AddRow(kOtherQuoteLines + 2);
    const orlan::data::Statement query = UnbilledTimesheetsQuery(component, "", "", Date(), "", "Q'1", "");
    for (const char* statistics : {"as first written", "with the planner's figures taken"}) {
        EXPECT_LT(LinesReadForQuote(db.Connection(), query), 20) << statistics;
        db.Connection()->Execute("ANALYZE DAYSHEETDETAIL");
    }
}

struct ValueCase {
    const char* name;
    bool includeTax;
    double overrideRate, overrideIncludingTax, defaultHours, defaultRate, defaultIncludingTax;
    double expected;
};

TEST_F(UnbilledTimeTest, TheValueOfARow) {
    const ValueCase cases[] = {
        {"the override rate including tax", true, 100, 110, 7.5, 90, 99, 825},
        {"the override rate", false, 100, 110, 7.5, 90, 99, 750},
        {"an override rate of 0 takes the default", true, 0, 132, 7.5, 90, 99, 742.5},
        {"no default billable hours", true, 100, 110, 0, 90, 99, 0},
        {"rounded to four places", false, 0, 0, 1.0 / 3, 10, 0, 3.3333},
    };
    for (const auto& c : cases) {
        const Currency value = GetTimesheetRecordValue(
            component, c.includeTax, "Q1", "E1", "S1", 9.0, D(2019, 7, 5), 1, Currency::FromDouble(c.overrideRate),
            Currency::FromDouble(c.overrideIncludingTax), c.defaultHours, Currency::FromDouble(c.defaultRate),
            Currency::FromDouble(c.defaultIncludingTax));
        EXPECT_EQ(value, Currency::FromDouble(c.expected)) << c.name;
    }
    EXPECT_TRUE(ErrorLog().empty());

    // Too large for a currency amount.
    EXPECT_EQ(GetTimesheetRecordValue(component, false, "Q1", "E1", "S1", 1, D(2019, 7, 5), 1, Currency(), Currency(),
                                      1e12, Currency::FromDouble(1e9), Currency()),
              Currency());
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMMD017-UB2"});
}

TEST(NzCurrency, NullIsZeroAndNumbersRoundToFourPlaces) {
    EXPECT_EQ(modStringHandler::NzCurrency(Variant::Null()), Currency());
    EXPECT_EQ(modStringHandler::NzCurrency(Variant(12.34567)), Currency::FromScaled(123457));
    EXPECT_EQ(modStringHandler::NzCurrency(Variant("2.5")), Currency::FromScaled(25000));
    EXPECT_RAISES(modStringHandler::NzCurrency(Variant("abc")), orlan::err::TypeMismatch);
}

}  // namespace
}  // namespace OrlanShared
