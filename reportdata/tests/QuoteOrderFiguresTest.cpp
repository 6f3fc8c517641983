/*
 * Checks the rows that QuoteOrderFigures::pGenerate returns in two ways: against amounts worked
 * out from a few hand-seeded rows, and against the single-period functions of
 * modQuoteOrderProcessing. A criteria row in "Main Menu" names the quote, the tax choice and the
 * period range, so it has to be in place before pGenerate runs, and pInitialize has to hand over
 * the context first. ExpectTheFunctionsFigures then asks the functions again for each returned
 * row. The last test repeats that comparison for every quote of a generated firm and also limits
 * how many statements a run may issue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/QuoteOrderFigures.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/StatementWatcher.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {
namespace {

using orlan::Currency;

// Each period's figures of the report against what the functions give
// for that period alone, asked one by one.
void ExpectTheFunctionsFigures(const std::string& quote, const std::vector<QuoteOrderFigureRow>& rows,
                               bool tax) {
    namespace figures = OrlanShared::modQuoteOrderProcessing;
    OrlanShared::Component& component = ThisComponent();
    // The checks in this loop are non-fatal, so one wrong figure does not hide the others of the
    // same or later periods. The trace names quote and period, as the amounts alone would not tell
    // which row failed.
    for (const QuoteOrderFigureRow& row : rows) {
        SCOPED_TRACE(quote + " " + row.label);
        // Works on period labels only: "2023/12" splits into year "2023" and period "12". A week
        // label such as "2023-12-31" would give "12-31" as the period, so rows from
        // pGenerate(true) must not be passed in.
        const std::string year = row.label.substr(0, 4), period = row.label.substr(5);
        std::string status;
        // This call also fills status, so the status check has to come after it. The tax argument
        // must agree with PricesIncludeTax in the criteria row, or the two sides would be worked
        // out on different bases.
        EXPECT_EQ(row.billingValue, figures::GetQuoteOrderBillingValuesByPeriod(
                                        component, quote, year, period, true, true, true, true, true, tax, status,
                                        false, true, ""));
        EXPECT_EQ(row.billingStatus, status);
        // Invoiced amounts and actual revenue are asked for without the tax argument; only the
        // billing value and the forecasts take it.
        EXPECT_EQ(row.invoiced, figures::GetQuoteOrderActualBillingAmountByPeriod(
                                    component, quote, year, period, true, true, true, true, true, false, ""));
        EXPECT_EQ(row.actualRevenue, figures::GetQuoteOrderActualRevenueByPeriod(
                                         component, quote, year, period, true, true, true, true, false, ""));
        EXPECT_EQ(row.forecastTMRevenue,
                  figures::GetQuoteOrderForecastTMRevenueByPeriod(component, quote, year, period, tax, false, ""));
        EXPECT_EQ(row.forecastTMBilling,
                  figures::GetQuoteOrderForecastTMBillingByPeriod(component, quote, year, period, tax, false, ""));
        EXPECT_EQ(row.forecastACRevenue,
                  figures::GetQuoteOrderForecastACRevenueByPeriod(component, quote, year, period, tax, true, true,
                                                                  true, true, false, true, ""));
    }
}

// GoogleTest builds a new fixture object for each test, so the constructor's rows are inserted
// anew every time. Tests extend or change them before calling pGenerate.
class QuoteOrderFiguresTest : public orlan::testkit::ComponentTest {
protected:
    QuoteOrderFiguresTest() {
        context.vadoDBConnection = db.Connection();
        // The same text is stored as symmObjectID in the criteria row below; change both together.
        context.vstrCallingObjectID = "SRVFC011";
        Execute("INSERT INTO FinancialCalendarTypes (CalendarType, DefaultTypeFlag) VALUES ('NORMAL', 1)");
        Execute("INSERT INTO FinancialCalendar (CalendarType, FinancialYear, FinancialPeriod, StartDate, EndDate) "
                "VALUES ('NORMAL', '2023', '12', '2023-12-01', '2023-12-31')");
        Execute("INSERT INTO FinancialCalendar (CalendarType, FinancialYear, FinancialPeriod, StartDate, EndDate) "
                "VALUES ('NORMAL', '2024', '01', '2024-01-01', '2024-01-31')");
        // Maps days to week ends: 2023-12-31 to itself, 2024-01-01 and 2024-01-07 both to
        // 2024-01-07. That leaves two distinct week ends, which is why the weekly run is expected
        // to give two rows although January runs to the 31st.
        for (const char* day : {"2023-12-31", "2024-01-01", "2024-01-07"})
            Execute(std::string("INSERT INTO WEEKENDDAYS (Days, \"Week End Date\") VALUES ('") + day + "', '" +
                    (std::string(day) == "2023-12-31" ? "2023-12-31" : "2024-01-07") + "')");
        Execute("INSERT INTO QuoteHeader (QuoteNumber, CompanyID, QuoteOrderTypeID) VALUES ('Q1', 1, 1)");
        Execute("INSERT INTO QuoteBillingTerms (pbteQuoteNumber, pbteUseCurrentQuoteSaleDate) VALUES ('Q1', 1)");
        Execute("INSERT INTO QuoteProjectPeriodBDValues (qppvQuoteNumber, qppvProjectCode, qppvFinancialYear, "
                "qppvFinancialPeriod, qppvProductAmountExTax, qppvTMServiceAmountExTax) "
                "VALUES ('Q1', 'P1', '2024', '01', 100, 20)");
        // Dated 2024-01-03, so it lies in period 2024/01 and in the week ending 2024-01-07. The
        // net amount of 110 less the tax of 10 gives the 100 expected as forecastACRevenue when
        // prices exclude tax.
        Execute("INSERT INTO QuoteItemAC (QuoteNumber, ItemNumber, ItemType, RevenueDateFrom, QuoteOrderDate, "
                "QuoteItemStageSequence, ItemNettAmount, ItemTaxAmount) "
                "VALUES ('Q1', 1, 'PP', '2024-01-03', '2024-01-03', 99, 110, 10)");
        Execute("INSERT INTO ProjectPeriodOrderSales (ProjectCode, QuoteNumber, ItemType, FinancialYear, "
                "FinancialPeriod, AdjustedSalesAmount) VALUES ('P1', 'Q1', 'PP', '2023', '12', 55)");
        // The range spans a year end, 2023/12 to 2024/01, so year and period have to be taken
        // together: by period text alone, "12" would come after "01".
        Execute("INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, symmObjectID, "
                "QuoteNumber, PricesIncludeTax, FromFinancialYear, FromPeriod, ToFinancialYear, ToPeriod) "
                "VALUES (1, 'tester', 4242, 'SRVFC011', 'Q1', 0, '2023', '12', '2024', '01')");
    }
    void Execute(const std::string& sql) { db.Connection()->Execute(sql); }
};

TEST_F(QuoteOrderFiguresTest, PeriodsAndWeeksOfTheCriteriaRange) {
    QuoteOrderFigures figures;
    figures.pInitialize(context);
    // False asks for one row per period, true for one per week end. Both runs use the same
    // initialized object, so the second also shows that the first leaves nothing behind that
    // spoils it.
    const auto periods = figures.pGenerate(false);
    ASSERT_EQ(periods.size(), 2u);
    EXPECT_EQ(periods[0].label, "2023/12");
    EXPECT_EQ(periods[0].actualRevenue, Currency::FromInteger(55));
    EXPECT_EQ(periods[0].billingStatus, "");
    EXPECT_EQ(periods[1].label, "2024/01");
    // 100 plus 20, the two ExTax amounts seeded for 2024/01, since PricesIncludeTax is 0.
    EXPECT_EQ(periods[1].billingValue, Currency::FromInteger(120));
    EXPECT_EQ(periods[1].billingStatus, "F");
    EXPECT_EQ(periods[1].forecastACRevenue, Currency::FromInteger(100));
    EXPECT_EQ(periods[1].forecastTMBilling, Currency::FromInteger(20));

    const auto weeks = figures.pGenerate(true);
    ASSERT_EQ(weeks.size(), 2u);
    EXPECT_EQ(weeks[0].label, "2023-12-31");
    EXPECT_EQ(weeks[1].label, "2024-01-07");
    EXPECT_EQ(weeks[1].billingStatus, "F");
    // A week row has no actual revenue at all, which is different from a zero amount; callers must
    // test for a value before reading it.
    EXPECT_FALSE(weeks[1].actualRevenue.has_value());
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(QuoteOrderFiguresTest, NoCriteriaRowIsAFailureOfTheRun) {
    Execute("DELETE FROM \"Main Menu\"");
    QuoteOrderFigures figures;
    // Stands outside EXPECT_THROW on purpose of the check: initializing must succeed without a
    // criteria row, and the error has to come from pGenerate.
    figures.pInitialize(context);
    EXPECT_THROW(figures.pGenerate(false), orlan::RuntimeError);
}

// Rows the quote's statements read for the whole range but that belong to
// one period by their dates or texts: a time of day past the last day's
// midnight, a period text in another case, a service span across periods,
// a span without days, the billing schedule's stages and provisional shares.
TEST_F(QuoteOrderFiguresTest, EachPeriodTakesTheRowsItsFunctionsWouldSelect) {
    Execute("INSERT INTO FinancialCalendar (CalendarType, FinancialYear, FinancialPeriod, StartDate, EndDate) "
            "VALUES ('NORMAL', '2024', '02', '2024-02-01', '2024-02-29')");
    // Widens the range to the new third period and switches to tax-inclusive prices, which is why
    // the comparison below passes true.
    Execute("UPDATE \"Main Menu\" SET ToPeriod = '02', PricesIncludeTax = 1");
    Execute("INSERT INTO QuoteHeader (QuoteNumber, CompanyID, QuoteOrderTypeID) VALUES ('Q2', 1, 2)");
    Execute("INSERT INTO QuoteBillingTerms (pbteQuoteNumber, pbteUseCurrentQuoteSaleDate) VALUES ('Q2', 0)");
    // One provisional share is set and the other is NULL, so both cases pass through the billing
    // value.
    Execute("INSERT INTO QuoteProjectPeriodBillingScheduleBDValues (qppvQuoteNumber, qppvProjectCode, "
            "qppvFinancialYear, qppvFinancialPeriod, qppvServiceAmountIncTax, qppvServiceAmountProvOnlyIncTax) "
            "VALUES ('Q2', '~~~~~~~~', '2024', '02', 300, 50), ('Q2', 'P1', '2024', '01', 70, NULL)");
    // The third item's 10:00 on 31 January is later than the period's EndDate, stored as plain
    // 2024-01-31, and earlier than February's start. January therefore keeps "F" from the item at
    // stage 99.
    Execute("INSERT INTO QuoteBillingScheduleAC (QuoteNumber, ItemNumber, ItemType, RevenueDateFrom, "
            "QuoteItemStageSequence) VALUES ('Q2', 1, 'SE', '2024-02-01', 60), ('Q2', 2, 'SE', '2024-01-31', 99), "
            "('Q2', 3, 'SE', '2024-01-31 10:00:00', 60)");
    // The first span runs from 15 December to 14 February, 17 + 31 + 14 = 62 days, so 620 comes to
    // 10 a day and each period has a different share. The second ends the day before it starts and
    // is the one that gets logged.
    Execute("INSERT INTO QuoteItemAC (QuoteNumber, ItemNumber, ItemType, QuoteOrderDate, ServiceDateFrom, "
            "ServiceDateTo, ItemNettAmount, ItemTaxAmount, ProvisionalAmount) VALUES "
            "('Q2', 1, 'SE', '2023-12-20', '2023-12-15', '2024-02-14', 620, 20, 0), "
            "('Q2', 2, 'SE', '2024-01-10', '2024-01-12', '2024-01-11', 100, 0, 0), "
            "('Q2', 3, 'MI', '2024-01-31 09:00:00', NULL, NULL, 40, 4, 1)");
    // The two dates fall in different periods: revenue is expected in January by "Todays Date",
    // billing in February by BillingDateOverride. Both are 7 * 110 = 770; using Hours would give
    // 880, and the rate without tax 700.
    Execute("INSERT INTO ForecastTimesheetDetail (\"Employee Number\", \"Week End Date\", \"Item Number\", "
            "\"Todays Date\", CustomerQuoteNumber, "
            "BillingDateOverride, Hours, DefaultBillableHours, DefaultBillableRate, DefaultBillableRateIncludingTax) "
            "VALUES ('E1', '2024-02-04', 1, '2024-01-31', 'Q2', '2024-02-01', 8, 7, 100, 110)");
    // The January rows spell the quote as 'q2' and the item type as 'se' in turn. Both must count:
    // 12.5 + 7.25 = 19.75.
    Execute("INSERT INTO ProjectPeriodOrderSales (ProjectCode, QuoteNumber, ItemType, FinancialYear, "
            "FinancialPeriod, AdjustedSalesAmount) VALUES ('P1', 'q2', 'SE', '2024', '01', 12.5), "
            "('P2', 'Q2', 'se', '2024', '01', 7.25), ('P1', 'Q2', 'SE', '2024', '02', 1)");
    // Only I2 makes up February's invoiced amount: 20 allocated plus the item of 5 is 25. I3 lies
    // in February too, but its 40 stays out with status '90', and I1 is dated in January.
    Execute("INSERT INTO InvoiceHeader (CompanyID, InvoiceNumber, Reference, InvoiceDate, Status, "
            "ServiceChargeBasis) VALUES (1, 'I1', 'Q2', '2024-01-31 15:00:00', '20', 'TM'), "
            "(1, 'I2', 'Q2', '2024-02-29', '20', 'AC'), (1, 'I3', 'Q2', '2024-02-10', '90', 'AC')");
    Execute("INSERT INTO InvoiceProjectServiceRevAlloc (CompanyID, israInvoiceNumber, israItemNumber, "
            "israProjectCode, israAmount) VALUES (1, 'I1', 1, 'P1', 10), (1, 'I2', 1, 'P1', 20), (1, 'I3', 1, 'P1', 40)");
    Execute("INSERT INTO InvoiceItem (CompanyID, InvoiceNumber, ItemNumber, ItemType, ItemDiscountedAmount) "
            "VALUES (1, 'I2', 2, 'PP', 5)");
    Execute("UPDATE \"Main Menu\" SET QuoteNumber = 'Q2'");

    QuoteOrderFigures figures;
    figures.pInitialize(context);
    const auto rows = figures.pGenerate(false);
    ASSERT_EQ(rows.size(), 3u);
    // Taken before the comparison, because the functions log the same span again and so double the
    // count.
    const std::size_t reportedSpans = ErrorLog().size();
    EXPECT_EQ(reportedSpans, 1u);  // the span without days, in the one period its statement selects
    ExpectTheFunctionsFigures("Q2", rows, true);
    EXPECT_EQ(ErrorLog().size(), 2 * reportedSpans);
    EXPECT_EQ(rows[2].billingStatus, "V");
    EXPECT_EQ(rows[1].billingStatus, "F");  // the item at ten past midnight's day is not in it
    EXPECT_EQ(rows[2].invoiced, Currency::FromInteger(25));
    // FromScaled takes ten-thousandths, so 197500 is 19.75.
    EXPECT_EQ(rows[1].actualRevenue, Currency::FromScaled(197500));  // whatever the case of its texts
    EXPECT_EQ(rows[1].forecastTMRevenue, Currency::FromInteger(770));
    EXPECT_EQ(rows[2].forecastTMBilling, Currency::FromInteger(770));
}

// Counts statements on the connection it is attached to and lets each one run by returning true.
struct CountedStatements : orlan::data::StatementWatcher {
    int count = 0;
    bool Allow(std::string_view) override {
        ++count;
        return true;
    }
};

// Every quote and order of a small sample firm over twelve periods, period by period.
class SampleFirmQuoteFiguresTest : public orlan::testkit::ComponentTest {
protected:
    // Fixes today at 15 March 2024 for the whole test, so the result does not depend on the day it
    // is run. The period search below uses the same date.
    orlan::ScopedClock clock{std::make_shared<orlan::ManualClock>(orlan::DateSerial(2024, 3, 15))};
};

TEST_F(SampleFirmQuoteFiguresTest, TheFiguresAreThoseOfTheFunctions) {
    orlan::sample::SampleFirmSize size;
    size.quotes = 24;
    orlan::sample::BuildSampleFirm(*db.Connection(), size);
    context.vadoDBConnection = db.Connection();
    context.vstrCallingObjectID = "SRVFC011";
    context.vlngCompanyID = orlan::sample::kSampleCompanyID;
    // Twelve periods of the default calendar, the last of them today's where it reaches back so far.
    std::vector<std::pair<std::string, std::string>> periods;
    std::size_t todays = 0;
    {
        orlan::data::Recordset calendar;
        calendar.Open("SELECT FinancialCalendar.FinancialYear, FinancialCalendar.FinancialPeriod, "
                      "FinancialCalendar.StartDate "
                      "FROM FinancialCalendar INNER JOIN FinancialCalendarTypes "
                      "ON FinancialCalendar.CalendarType = FinancialCalendarTypes.CalendarType "
                      "WHERE FinancialCalendarTypes.DefaultTypeFlag <> 0 "
                      "ORDER BY FinancialCalendar.FinancialYear, FinancialCalendar.FinancialPeriod",
                      db.Connection());
        for (; !calendar.IsEOF(); calendar.MoveNext()) {
            // Rows come in year and period order, so the last one that starts on or before the
            // fixed date wins. If none does, todays stays 0.
            if (orlan::CDate(calendar["StartDate"].Value()) <= orlan::DateSerial(2024, 3, 15)) todays = periods.size();
            periods.emplace_back(orlan::CStr(calendar["FinancialYear"].Value()),
                                 orlan::CStr(calendar["FinancialPeriod"].Value()));
        }
    }
    ASSERT_GE(periods.size(), 12u);
    // Picks a window of twelve ending at today's period: with todays at 26 it runs from 15 to 26,
    // with todays at 5 from 0 to 11. The indexes are unsigned, so the test before subtracting and
    // the size assertion above keep both differences from wrapping round.
    const std::size_t first = std::min(todays + 1 >= 12 ? todays + 1 - 12 : 0, periods.size() - 12);
    const auto& from = periods[first];
    const auto& to = periods[first + 11];
    std::vector<std::string> quotes;
    {
        orlan::data::Recordset all;
        all.Open("SELECT QuoteNumber FROM QuoteHeader ORDER BY QuoteNumber", db.Connection());
        for (; !all.IsEOF(); all.MoveNext()) quotes.push_back(orlan::CStr(all.Fields(0L).Value()));
    }
    ASSERT_GE(quotes.size(), 24u);
    const auto statements = std::make_shared<CountedStatements>();
    // Attached only after the sample firm is built; the shared pointer is kept here so that the
    // count can be read and reset.
    db.Connection()->SetStatementWatcher(statements);
    for (const std::string& quote : quotes) {
        // Clears the previous quote's criteria so that just one row is there for each run.
        db.Connection()->Execute("DELETE FROM \"Main Menu\"");
        db.Connection()->Execute(
            "INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, symmObjectID, QuoteNumber, "
            "PricesIncludeTax, FromFinancialYear, FromPeriod, ToFinancialYear, ToPeriod) "
            "VALUES (?, 'tester', 4242, 'SRVFC011', ?, 0, ?, ?, ?, ?)",
            {orlan::Variant(orlan::sample::kSampleCompanyID), orlan::Variant(quote), orlan::Variant(from.first),
             orlan::Variant(from.second), orlan::Variant(to.first), orlan::Variant(to.second)});
        QuoteOrderFigures figures;
        figures.pInitialize(context);
        // Reset right before pGenerate, so the criteria statements, and those the comparison ran
        // for the previous quote, are not counted.
        statements->count = 0;
        const auto rows = figures.pGenerate(false);
        // The quote's rows are read once for the twelve periods, not once a figure and period.
        EXPECT_LE(statements->count, 24) << quote;
        ASSERT_EQ(rows.size(), 12u) << quote;
        // False matches the 0 written to PricesIncludeTax above.
        ExpectTheFunctionsFigures(quote, rows, false);
    }
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace AnalyticsBuilder
