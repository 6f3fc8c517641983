// The current period, the calendar's answers about periods, weeks and days,
// and the period descriptions.
#include "PeriodEndFixture.h"

namespace CycleCloser::testing {
namespace {

using orlan::Date;

// Adds nothing to the base fixture. It only gives these tests a suite name of their own, so the
// data, periodEnd and the SQL helpers they use are all inherited.
class CurrentPeriodTest : public PeriodEndTest {};

TEST_F(CurrentPeriodTest, TheCurrentPeriodIsTheFirstOpenRowWithItsDatesTextsAndYear) {
    // Rows of another company or calendar type never count.
    AddPeriodRow("2023", "01", {{"CompanyID", 2}});
    // Like the row above, this one is for 2023/01, which sorts before 2024/02. A search that
    // ignored the company or the calendar type would meet these two rows first.
    AddPeriodRow("2023", "01", {{"CalendarType", "THIRTEEN"}});
    ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
    EXPECT_EQ(periodEnd.pCurrentFinancialYear(), "2024");
    EXPECT_EQ(periodEnd.pCurrentFinancialPeriod(), "02");
    EXPECT_EQ(periodEnd.pCurrentFinancialPeriodStartDate(), D(2024, 2, 1));
    EXPECT_EQ(periodEnd.pCurrentFinancialPeriodEndDate(), D(2024, 2, 29));
    EXPECT_EQ(periodEnd.pCurrentFinancialPeriodDescription(), "February 2024");
    EXPECT_EQ(periodEnd.pCurrentFinancialPeriodShortDescription(), "Feb 24");
    EXPECT_EQ(periodEnd.pNoPeriodsInCurrentFinancialYear(), 12);
}

// The two updates swap which period is open, leaving 01 open in front of a closed 02. The search
// must therefore take the earliest open row, not the one after the last closed period.
TEST_F(CurrentPeriodTest, AnOpenPeriodBeforeAClosedOneIsTheCurrentPeriod) {
    Execute("UPDATE FinancialPeriodProcessing SET PeriodClosedDate = NULL WHERE FinancialPeriod = '01'");
    Execute("UPDATE FinancialPeriodProcessing SET PeriodClosedDate = '2024-04-03' WHERE FinancialPeriod = '02'");
    ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
    EXPECT_EQ(periodEnd.pCurrentFinancialPeriod(), "01");
    EXPECT_EQ(periodEnd.pCurrentFinancialPeriodDescription(), "January 2024");
}

// A true answer means only that period rows could be read, not that an open one was found. Callers
// have to look for an empty year as well. The next test has no rows at all, and there the answer
// is false.
TEST_F(CurrentPeriodTest, WithEveryPeriodClosedTheSetUpAnswersTrueAndFindsNoPeriod) {
    Execute("UPDATE FinancialPeriodProcessing SET PeriodClosedDate = '2024-04-03'");
    // The marker text shows that the arguments are left unwritten, which an empty string could not
    // tell apart from being cleared.
    std::string year = "kept", period = "kept";
    EXPECT_TRUE(periodEnd.pGetCurrentFinancialYearPeriod(year, period));
    EXPECT_EQ(year + "/" + period, "kept/kept");
    EXPECT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
    EXPECT_EQ(periodEnd.pCurrentFinancialYear(), "");
    EXPECT_EQ(periodEnd.pNoPeriodsInCurrentFinancialYear(), 0);
    EXPECT_EQ(periodEnd.pCurrentFinancialPeriodDescription(), "");
}

// The first set-up loads 2024/02. After the rows are deleted, a second set-up answers false and
// those details stay readable, so a failed refresh does not blank the object.
TEST_F(CurrentPeriodTest, WithoutAPeriodRowTheSetUpFailsAndKeepsWhatItHad) {
    ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
    Execute("DELETE FROM FinancialPeriodProcessing");
    std::string year, period;
    EXPECT_FALSE(periodEnd.pGetCurrentFinancialYearPeriod(year, period));
    EXPECT_FALSE(periodEnd.pSetupCurrentPeriodDetails());
    EXPECT_EQ(periodEnd.pCurrentFinancialPeriod(), "02");
    EXPECT_EQ(periodEnd.pCurrentFinancialPeriodEndDate(), D(2024, 2, 29));
}

// A period missing from the calendar answers true and a row with a null start answers false. In
// both cases neither date is written. For 2024/05 only StartDate is cleared, yet the end date
// stays unwritten too, so a caller does not get half a range.
TEST_F(CurrentPeriodTest, PeriodDatesAreWrittenOnlyWhenTheCalendarHoldsThem) {
    Execute("UPDATE FinancialCalendar SET StartDate = NULL WHERE FinancialYear = '2024' AND FinancialPeriod = '05'");
    struct Case {
        std::string year, period;
        bool answer;
        Date start, end;
    };
    const Date kept = D(2000, 1, 1);
    for (const Case& c : {Case{"2024", "02", true, D(2024, 2, 1), D(2024, 2, 29)},
                          Case{"2023", "12", true, D(2023, 12, 1), D(2023, 12, 31)},
                          Case{"2031", "01", true, kept, kept},      // not in the calendar
                          Case{"2024", "05", false, kept, kept},     // no start date
                          Case{"2024", "02'", true, kept, kept}}) {  // a quote is looked up as it stands
        Date start = kept, end = kept;
        EXPECT_EQ(periodEnd.pGetStartEndDatesForYearPeriod(c.year, c.period, start, end), c.answer) << c.period;
        EXPECT_EQ(start, c.start) << c.year << "/" << c.period;
        EXPECT_EQ(end, c.end) << c.year << "/" << c.period;
    }
    EXPECT_TRUE(ErrorLog().empty());
}

// Weeks run Monday to Sunday and may cross a period end: 29 January to 4 February 2024, or
// Thursday 29 February, whose week ends on 3 March. A day with no row answers true and leaves the
// output alone, while a row with a null week end answers false.
TEST_F(CurrentPeriodTest, WeeksAndDaysAreReadFromTheWeekEndDays) {
    Date first = D(2000, 1, 1), last = first;
    EXPECT_TRUE(periodEnd.pGetStartEndDatesForWeekEndDate(D(2024, 2, 4), first, last));
    EXPECT_EQ(first, D(2024, 1, 29));
    EXPECT_EQ(last, D(2024, 2, 4));
    // Both dates go back to the marker, otherwise the January dates just read would hide whether
    // the unknown week wrote anything.
    first = last = D(2000, 1, 1);
    EXPECT_TRUE(periodEnd.pGetStartEndDatesForWeekEndDate(D(2030, 1, 6), first, last));
    EXPECT_EQ(first, D(2000, 1, 1));

    Date weekEnd = D(2000, 1, 1);
    EXPECT_TRUE(periodEnd.pGetWeekendDateForDate(D(2024, 2, 29), weekEnd));
    EXPECT_EQ(weekEnd, D(2024, 3, 3));
    weekEnd = D(2000, 1, 1);
    EXPECT_TRUE(periodEnd.pGetWeekendDateForDate(D(2030, 1, 1), weekEnd));
    EXPECT_EQ(weekEnd, D(2000, 1, 1));
    Execute("UPDATE WEEKENDDAYS SET \"Week End Date\" = NULL WHERE Days = '2024-02-01'");
    EXPECT_FALSE(periodEnd.pGetWeekendDateForDate(D(2024, 2, 1), weekEnd));
    EXPECT_EQ(weekEnd, D(2000, 1, 1));
}

// 1 and 29 February both fall in 2024/02 and 1 March is already 2024/03, so the comparison
// includes both the start and the end date. A day outside the calendar answers true and leaves
// year and period as they were.
TEST_F(CurrentPeriodTest, TheDaysPeriodCountsBothOfItsEnds) {
    for (const auto& [day, expected] : std::vector<std::pair<Date, std::string>>{
             {D(2024, 2, 1), "2024/02"}, {D(2024, 2, 29), "2024/02"}, {D(2024, 3, 1), "2024/03"},
             {D(2030, 1, 1), "kept/kept"}}) {
        std::string year = "kept", period = "kept";
        EXPECT_TRUE(periodEnd.pGetFinancialYearPeriodFromDate(day, year, period));
        EXPECT_EQ(year + "/" + period, expected) << orlan::IsoDate(day);
    }
}

TEST_F(CurrentPeriodTest, PeriodsInAYearAreThoseOfTheDefaultCalendarType) {
    EXPECT_EQ(periodEnd.pGetDefaultFinancialCalendarType(), "NORMAL");
    EXPECT_EQ(periodEnd.pGetPeriodsInYear("2024"), 12);
    EXPECT_EQ(periodEnd.pGetPeriodsInYear("2031"), 0);
    // Moves the default flag to THIRTEEN in one statement, so the same year now counts 13 periods
    // instead of 12. Once no type is flagged, the answer falls back to NORMAL.
    Execute("UPDATE FinancialCalendarTypes SET DefaultTypeFlag = CASE WHEN CalendarType = 'THIRTEEN' THEN 1 ELSE 0 END");
    EXPECT_EQ(periodEnd.pGetDefaultFinancialCalendarType(), "THIRTEEN");
    EXPECT_EQ(periodEnd.pGetPeriodsInYear("2024"), 13);
    Execute("UPDATE FinancialCalendarTypes SET DefaultTypeFlag = 0");
    EXPECT_EQ(periodEnd.pGetDefaultFinancialCalendarType(), "NORMAL");
    EXPECT_TRUE(ErrorLog().empty());
}

// A year that is not in the calendar also counts 0 but logs nothing. The logged error point is
// what tells a period that cannot be read as a number from a year without periods.
TEST_F(CurrentPeriodTest, APeriodThatIsNoNumberIsReportedAndCountsNoPeriods) {
    Insert("FinancialCalendar", {{"CalendarType", "NORMAL"}, {"FinancialYear", "2030"}, {"FinancialPeriod", "ab"}});
    EXPECT_EQ(periodEnd.pGetPeriodsInYear("2030"), 0);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL002-065"});
}

// A null text, an unknown year and a period containing a quote all give an empty description with
// nothing logged. The quote must reach the lookup as data, since a broken statement would show up
// as an error.
TEST_F(CurrentPeriodTest, DescriptionsAreEmptyWhereTheCalendarHasNone) {
    Execute("UPDATE FinancialCalendar SET CalendarText = NULL, ShortCalendarText = NULL WHERE FinancialPeriod = '05'");
    EXPECT_EQ(periodEnd.pGetPeriodLongDescription("2024", "03"), "March 2024");
    EXPECT_EQ(periodEnd.pGetPeriodShortDescription("2024", "03"), "Mar 24");
    for (const auto& [year, period] : std::vector<std::pair<std::string, std::string>>{
             {"2024", "05"}, {"2031", "01"}, {"2024", "0'3"}}) {
        EXPECT_EQ(periodEnd.pGetPeriodLongDescription(year, period), "") << period;
        EXPECT_EQ(periodEnd.pGetPeriodShortDescription(year, period), "") << period;
    }
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace CycleCloser::testing
