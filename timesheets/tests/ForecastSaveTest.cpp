/*
 * Tests what a save makes of the grid: day rows added, changed or deleted, the week's header, and
 * the currencies and rates worked out for each day. The usual path stores days, loads them,
 * changes the grid rows by SQL, saves, and then reads the stored tables back. Lines taken out of
 * the grid are named to the save in a separate list. The week is written as a whole or not at all;
 * only the removal of an empty week's header comes after the commit. The clock is fixed, so the
 * moments of saving can be compared exactly.
 */
#include <gtest/gtest.h>

#include "ForecastFixture.h"
#include "orlan/testkit/ScopedProcedureBody.h"
#include "orlan/testkit/StatementFailure.h"
#include "orlan/value/Clock.h"

namespace HoursCapture::testing {
namespace {

using orlan::testkit::ScopedProcedureBody;

class ForecastSaveTest : public ForecastTest {
protected:
    // Serial numbers count in days, so adding 0.5 gives noon on 15 January. This member must stay
    // above the clock, which is built from it, as members are initialised in the order they are
    // declared.
    const orlan::Date now = orlan::Date(Jan(15).Serial() + 0.5);
    orlan::ScopedClock clock{std::make_shared<orlan::ManualClock>(now)};
};

TEST_F(ForecastSaveTest, DaysWithHoursAreAddedOrChangedDaysWithoutAreDeletedAndDeletedLinesGo) {
    AddForecastDay(1, 1, {{"Notes", "old"}});
    AddForecastDay(1, 2);
    AddForecastDay(2, 1);
    AddForecastDay(3, 4);
    ASSERT_TRUE(LoadForecast());
    SetForecastLine(1, "Date1Hours = 7, Notes1 = 'new', Date2Hours = 0, Date3Hours = 5");
    Execute("DELETE FROM wkTimesheetEntry WHERE wkieTimeOrForecastID = 2 AND \"Item Number\" IN (2, 3)");

    // Entry dates read as ISO or in the date-entry format (dd/mm/yyyy here).
    EXPECT_TRUE(SaveForecast({"2024-01-14|E1|2", "14/01/2024|e1|3", "Empty", "garbage"}, "week notes"));
    EXPECT_EQ(CDbl(ForecastDayRow(1, 1).at("Hours")), 7.0);
    EXPECT_EQ(CStr(ForecastDayRow(1, 1).at("Notes")), "new");
    EXPECT_TRUE(ForecastDayRow(1, 2).empty());
    EXPECT_EQ(CDbl(ForecastDayRow(1, 3).at("Hours")), 5.0);
    EXPECT_EQ(ForecastDayCount(), 2);
    const std::vector<Values> header = RowsOf("SELECT * FROM ForecastTimesheetHeader");
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(CStr(header[0].at("WeeklyNotes")), "week notes");
    EXPECT_EQ(CStr(header[0].at("LastUpdatedBySystemUserID")), "tester");
    EXPECT_EQ(CDate(header[0].at("LastUpdatedDateTime")), now);
    // The save leaves the grid as it was.
    EXPECT_EQ(ForecastRows().size(), 1u);
    EXPECT_TRUE(ErrorPoints().empty());
}

TEST_F(ForecastSaveTest, TheHeaderGoesWithTheLastLineAndStaysWhileLinesWithoutHoursRemain) {
    AddForecastDay(1, 1);
    ASSERT_TRUE(LoadForecast());
    // The line stays in the grid without hours. Its stored day goes, but the header stays because
    // the week still has a line.
    SetForecastLine(1, "Date1Hours = 0");
    EXPECT_TRUE(SaveForecast());
    EXPECT_EQ(ForecastDayCount(), 0);
    EXPECT_EQ(Count("ForecastTimesheetHeader"), 1);

    // With no line left in the grid and item 1 named as deleted, the header goes too.
    forecast.pClearForecastEntryWorkfile();
    EXPECT_TRUE(SaveForecast({"2024-01-14|E1|1", "Empty"}));
    EXPECT_EQ(Count("ForecastTimesheetHeader"), 0);
}

TEST_F(ForecastSaveTest, AHeaderThatCannotGoAfterTheCommitIsLoggedAndTheCommittedSaveAnswersTrue) {
    AddForecastDay(1, 1);
    ASSERT_TRUE(LoadForecast());
    forecast.pClearForecastEntryWorkfile();
    {
        // Only statements holding this text fail, and only inside this block, so the days are
        // committed before the header's removal goes wrong.
        orlan::testkit::ScopedFailingStatements failing(db.Connection(), "DELETE FROM ForecastTimesheetHeader");
        EXPECT_TRUE(SaveForecast({"2024-01-14|E1|1", "Empty"}));
    }
    EXPECT_EQ(ForecastDayCount(), 0) << "the week is committed";
    EXPECT_EQ(Count("ForecastTimesheetHeader"), 1);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL026-S08"});
}

TEST_F(ForecastSaveTest, OnlyTheLogonsRowsOfTheSavedEmployeeWeekAreWritten) {
    AddForecastLine(1, {{1, 4.0}});
    AddForecastLine(1, {{1, 6.0}}, {}, Jan(21));
    AddForecastLine(1, {{1, 5.0}}, {{"wkieSystemPID", 99}});
    EXPECT_TRUE(SaveForecast());
    // All three rows have item 1. Those of the other week and the other process would raise this
    // count over the whole table if they were written.
    EXPECT_EQ(Count("ForecastTimesheetDetail"), 1);
    EXPECT_EQ(CDbl(ForecastDayRow(1, 1).at("Hours")), 4.0);
}

// A save that fails at any statement leaves the stored week as it was and
// answers False; one that gets through writes the week as a whole. A header
// that cannot follow the committed week answers False too, and says so.
TEST_F(ForecastSaveTest, AFailureAtAnyStatementLeavesTheWeekUnchanged) {
    // Puts back every table that a run may have changed, the error log included, so that each run
    // starts from the same week.
    auto setUp = [&] {
        Execute("DELETE FROM ForecastTimesheetDetail");
        Execute("DELETE FROM ForecastTimesheetHeader");
        Execute("DELETE FROM wkTimesheetEntry");
        Execute("DELETE FROM OrlanErrorLog");
        Insert("ForecastTimesheetHeader",
               {{"Week End Date", kWeek}, {"Employee Number", "E1"}, {"WeeklyNotes", "before"}});
        AddForecastDay(1, 1);
        AddForecastDay(2, 1);
        // Together with the deleted item 2, one save has to change day 1 from 8 to 7 hours, add
        // day 3 and delete a row, so a failure can fall among all three kinds of write.
        AddForecastLine(1, {{1, 7.0}, {3, 5.0}});
    };
    setUp();
    const std::string before = StoredWeek();
    std::string saved;
    bool result = false;
    const long statements = orlan::testkit::ForEachFailingStatement(
        db.Connection(), setUp,
        [&] {
            result = SaveForecast({"2024-01-14|E1|2", "Empty"});
        },
        [&](long k) {
            // The run without a failure supplies the saved week. It must differ from the one
            // before, or the comparison below could not tell a kept week from a written one.
            if (k == 0) {
                ASSERT_TRUE(result);
                saved = StoredWeek();
                ASSERT_NE(saved, before);
                return;
            }
            // The answer decides which of the two weeks must be stored, so a half-written week
            // fails the test whichever answer was given.
            EXPECT_EQ(StoredWeek(), result ? saved : before) << "failing statement " << k;
        });
    EXPECT_GT(statements, 5);
}

struct FailureCase {
    const char* name;
    const char* gridChange;  // of line 1, whose day 1 has a stored row and day 2 none
    std::vector<std::string> deleted;
    const char* point;
};

class ForecastSaveFailureTest : public ForecastSaveTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ForecastSaveFailureTest, IsReportedUnderItsStepAndChangesNothing) {
    const FailureCase& c = GetParam();
    // Quote QJ charges in JPY, for which this test adds no exchange rate, so a day that uses it
    // cannot be converted.
    Insert("QuoteHeader", {{"QuoteNumber", "QJ"}, {"CompanyID", 1}, {"ProjectCode", "P1"}, {"CurrencyCode", "JPY"}});
    AddForecastDay(1, 1);
    AddForecastDay(2, 1);
    ASSERT_TRUE(LoadForecast());
    const std::string before = StoredWeek();
    SetForecastLine(1, c.gridChange);
    EXPECT_FALSE(SaveForecast(c.deleted));
    EXPECT_EQ(StoredWeek(), before);
    // The rate look-up reports its own failure first.
    ASSERT_FALSE(ErrorPoints().empty());
    // Only the last point is compared, because the save's own step is logged after the look-up
    // that caused it.
    EXPECT_EQ(ErrorPoints().back(), c.point);
}

// The step depends on the row: a missing rate gives S04 on day 2, which is new, and S05 on day 1,
// which is already stored. A deleted entry in three parts must have a readable item and name the
// week and employee being saved, or the whole save fails, including the good change of day 1 to 2
// hours.
INSTANTIATE_TEST_SUITE_P(
    Steps, ForecastSaveFailureTest,
    ::testing::Values(
        FailureCase{"NullBillableOnADayWithHours", "Billable1 = NULL", {"Empty"}, "COMCL026S03"},
        FailureCase{"NoRateForANewDay", "Date2Hours = 3, CustomerQuoteNumber2 = 'QJ'", {"Empty"}, "COMCL026S04"},
        FailureCase{"NoRateForAChangedDay", "CustomerQuoteNumber1 = 'QJ'", {"Empty"}, "COMCL026S05"},
        FailureCase{"UnreadableDeletedLine", "Date1Hours = 2", {"2024-01-14|E1|two"}, "COMCL026S06"},
        FailureCase{"DeletedLineOfAnotherWeek", "Date1Hours = 2", {"2024-01-21|E1|2"}, "COMCL026S06"},
        FailureCase{"DeletedLineOfAnotherEmployee", "Date1Hours = 2", {"2024-01-14|S1|2"}, "COMCL026S06"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// Quote Q2 charges in NZD: an NZD amount is twice its amount in AUD.
class ForecastPricingTest : public ForecastSaveTest {
protected:
    ForecastPricingTest() {
        Insert("QuoteHeader",
               {{"QuoteNumber", "Q2"}, {"CompanyID", 1}, {"ProjectCode", "P1"}, {"CurrencyCode", "NZD"}});
        Insert("CurrencyExchangeRates", {{"cuexBaseCurrencyCode", "NZD"},
                                         {"cuexForeignCurrencyCode", "AUD"},
                                         {"cuexCurrencyType", "Daily"},
                                         {"cuexEffectiveDate", Jan(1)},
                                         {"cuexExchangeRate", 2.0}});
    }
    // Saves a new line 1 with 8 hours on day 1, changed as given; answers its day row.
    Values SaveDayOne(const Row& changes) {
        AddForecastLine(1, {{1, 8.0}}, changes);
        EXPECT_TRUE(SaveForecast());
        return ForecastDayRow(1, 1);
    }
    ScopedProcedureBody ChargeAnswer(std::string answer) {
        // The procedure is replaced only while the returned object lives, so a test must keep it
        // in a variable. The body also counts its calls in the fixture.
        return ScopedProcedureBody("spORLAN_SRVMD001_GetServiceCharge",
                                   [this, answer](orlan::data::ProcedureContext& call) {
                                       ++chargeCalls;
                                       call.Argument("@rtnBillableHoursTaxCodeRate") = answer;
                                   });
    }
    int chargeCalls = 0;
};

TEST_F(ForecastPricingTest, ADayWithoutQuoteOrOrderIsInTheProjectCurrencyAtRateOne) {
    const Values row = SaveDayOne({{"CustomerQuoteNumber1", ""},
                                   {"ServiceID", Variant::Null()},
                                   {"TXCOverrideBillableRate1", 10.125},
                                   {"OverrideRateTaxCode1", "GST"}});
    EXPECT_EQ(CStr(row.at("ServiceID")), "~~~~~~~~");
    EXPECT_TRUE(row.at("CustomerQuoteNumber").IsNull());
    EXPECT_TRUE(row.at("SupplierPurchaseOrderNumber").IsNull());
    for (const char* code : {"ProjectCurrencyCode", "CustomerQuoteCurrencyCode", "SupplierPurchaseOrderCurrencyCode"})
        EXPECT_EQ(CStr(row.at(code)), "AUD") << code;
    for (const char* side : {"Charging", "Costing"}) {
        const std::string prefix = std::string(side) + "Currency";
        EXPECT_EQ(CDbl(row.at(prefix + "Rate")), 1.0);
        EXPECT_TRUE(CDate(row.at(prefix + "EffectiveDate")).IsZero());
        EXPECT_EQ(CDate(row.at(prefix + "AsAtDateTime")), now);
    }
    EXPECT_EQ(CDbl(row.at("DefaultBillableRate")), 0.0);
    EXPECT_TRUE(row.at("DefaultBillableRateTaxCode").IsNull());
    EXPECT_TRUE(row.at("DefaultCostRateTaxCode").IsNull());
    // Halves to the even digit at the currency's two places.
    EXPECT_EQ(CDbl(row.at("OverrideRate")), 10.12);
    EXPECT_EQ(CStr(row.at("OverrideRateTaxCode")), "GST");
    EXPECT_EQ(CDate(row.at("BillingDateDefault")), DayOf(kWeek, 1));
    EXPECT_EQ(chargeCalls, 0);
}

TEST_F(ForecastPricingTest, AQuoteInAnotherCurrencyIsPricedInItsCurrencyAndConvertedHalvesToEven) {
    // The fifth part, 2.125, is the rate in the quote's currency and is rounded to 2.12. The
    // conversion starts from the rounded figure: 2.12 times 2 is 4.24, where 2.125 times 2 would
    // give 4.25. The override of 1.5 is converted the same way to 3.0, and its own amount is kept
    // beside it.
    const auto charge = ChargeAnswer("8|999|GST|10|2.125|0||");
    const Values row = SaveDayOne({{"CustomerQuoteNumber1", "Q2"}, {"TXCOverrideBillableRate1", 1.5}});
    EXPECT_EQ(CStr(row.at("CustomerQuoteCurrencyCode")), "NZD");
    EXPECT_EQ(CDbl(row.at("ChargingCurrencyRate")), 2.0);
    EXPECT_EQ(CDate(row.at("ChargingCurrencyEffectiveDate")), Jan(1));
    EXPECT_EQ(CDbl(row.at("DefaultBillableHours")), 8.0);
    EXPECT_EQ(CStr(row.at("DefaultBillableRateTaxCode")), "GST");
    EXPECT_EQ(CDbl(row.at("TXCDefaultBillableRate")), 2.12);
    EXPECT_EQ(CDbl(row.at("DefaultBillableRate")), 4.24);
    EXPECT_EQ(CDbl(row.at("OverrideRate")), 3.0);
    EXPECT_EQ(CDbl(row.at("TXCOverrideBillableRate")), 1.5);
    EXPECT_EQ(chargeCalls, 1);
}

TEST_F(ForecastPricingTest, OnlyABillableDayChargedByTMOrACIsPriced) {
    const auto charge = ChargeAnswer("8|0|GST|10|100|0||");
    struct Case {
        Row changes;
        bool priced;
    };
    // The basis is matched with its case, so "tm" in lower case is not priced. A quote number of
    // spaces alone counts as no quote.
    const Case cases[] = {
        {{{"ServiceChargeBasis1", "AC"}}, true},
        {{{"ServiceChargeBasis1", "tm"}}, false},
        {{{"Billable1", false}}, false},
        {{{"CustomerQuoteNumber1", "   "}}, false},
    };
    for (const Case& c : cases) {
        Execute("DELETE FROM wkTimesheetEntry");
        Execute("DELETE FROM ForecastTimesheetDetail");
        // The count is kept for the whole test, so it starts again with each case.
        chargeCalls = 0;
        const Values row = SaveDayOne(c.changes);
        EXPECT_EQ(chargeCalls, c.priced ? 1 : 0) << TextOf({row});
        // A day that is not priced stores a default rate of 0, not null.
        EXPECT_EQ(CDbl(row.at("TXCDefaultBillableRate")), c.priced ? 100.0 : 0.0);
        // Only time and materials follows the quote's billing terms; here they bill the day itself.
        EXPECT_EQ(CDate(row.at("BillingDateOverride")), DayOf(kWeek, 1));
    }
}

}  // namespace
}  // namespace HoursCapture::testing
