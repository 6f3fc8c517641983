/*
 * Checks the hours and budget getters against a fixed set of rows whose sums can be worked out by
 * hand. The derived fixture adds posted days, timesheet lines and forecasts on top of the seeded
 * database, and Check runs a table of named getters over them, expecting success, the exact hours
 * and an empty error log. The later tests cover posted sums kept during a run, year to date
 * periods that are refused, and the choice of the budget in force. A row added to the fixture's
 * constructor shifts the expected sums of several tests at once.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UtilisationFixture.h"

namespace CapacityPlanner::testing {
namespace {

using orlan::Variant;

const Variant kSecondCompany("(Company.CompanyID = 2)");

// Posted days across January and February (6 February in E1's week of
// company 2); timesheet lines at an unposted, a posted and an unknown stage,
// one of company 2; forecast lines, one of company 2.
class UtilisationHoursTest : public UtilisationTest {
protected:
    UtilisationHoursTest() {
        // The hours differ from row to row, so a wrong sum usually shows which row was missed or
        // counted twice. This day and the next lie on either side of the boundary between periods
        // "01" and "02".
        AddPosted("E1", Day(2024, 1, 31), 5, 4, 1);
        AddPosted("E1", Day(2024, 2, 1), 6, 2, 0);
        AddPosted("E1", Day(2024, 2, 6), 3, 3, 2);
        AddPosted(kQuoted, Day(2024, 1, 31), 8, 8, 0);
        AddLine("E1", Day(2024, 1, 10), 3, {{"Billable", true}});
        // Stage 199 is a posted stage, yet the line still counts: the getters for lines look at no
        // stage. The same goes for stage 77 below, which is not in the stages table.
        AddLine("E1", Day(2024, 1, 11), 2, {{"Billable", true}, {"TimeApprovalChargeStageID", 199}});
        // Null hours must add nothing and must not turn the whole sum into Null.
        AddLine("E1", Day(2024, 1, 12), Variant::Null());
        AddLine("E1", Day(2024, 1, 13), 4, {{"TimeApprovalChargeStageID", 77}});
        // The company is set on the line itself; the week it falls in is of company 1.
        AddLine("E1", Day(2024, 1, 15), 1, {{"Billable", true}, {"EmployeeCompanyID", 2}});
        AddLine(kQuoted, Day(2024, 1, 10), 2.5, {{"Billable", true}});
        AddForecast("E1", Day(2024, 1, 16), 5, {{"Billable", true}});
        AddForecast("E1", Day(2024, 1, 17), 2);
        // A billable forecast in February, the only one of company 2, so both the filter and the
        // later period are answered by its 3 hours.
        AddForecast("E1", Day(2024, 2, 2), 3, {{"Billable", true}, {"EmployeeCompanyID", 2}});
    }

    using Getter = std::function<bool(double&)>;
    struct Case {
        const char* name;
        Getter getter;
        double hours;
    };
    // Hours start at -1 so that an expected 0 has to be written by the getter. The log is looked
    // at once, after all the cases, so it tells that something was reported but not by which case.
    void Check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            double hours = -1;
            EXPECT_TRUE(c.getter(hours)) << c.name;
            EXPECT_EQ(hours, c.hours) << c.name;
        }
        EXPECT_TRUE(ErrorLog().empty());
    }
};

TEST_F(UtilisationHoursTest, WorkedAndForecastHoursFromEachSourceByDatesAndByPeriod) {
    clsUtilisation& u = utilisation;
    // The posted case across two periods adds 5 and 6 to 11, as the dates alone decide and not the
    // period. January's lines are 3 + 2 + 4 + 1 = 10, with the Null line adding nothing. Dates in
    // the wrong order and a period missing from the calendar both give 0 and still succeed.
    Check({
        {"posted across two periods", [&](double& h) { return u.pGetActualHoursForEmployeeByDate("E1", Day(2024, 1, 31), Day(2024, 2, 1), h); }, 11},
        {"posted, start after end", [&](double& h) { return u.pGetActualHoursForEmployeeByDate("E1", Day(2024, 2, 1), Day(2024, 1, 31), h); }, 0},
        {"posted, company 2's week", [&](double& h) { return u.pGetActualHoursForEmployeeByDate("E1", Day(2024, 1, 1), Day(2024, 3, 31), h, kSecondCompany); }, 3},
        {"posted, quoted number", [&](double& h) { return u.pGetActualHoursForEmployeeByDate(kQuoted, Day(2024, 1, 1), Day(2024, 3, 31), h); }, 8},
        {"lines of a period at any stage", [&](double& h) { return u.pGetDSDActualHoursForEmployeeByPeriod("E1", "2024", "01", h); }, 10},
        {"lines of company 2", [&](double& h) { return u.pGetDSDActualHoursForEmployeeByPeriod("E1", "2024", "01", h, kSecondCompany); }, 1},
        {"lines of a period the calendar lacks", [&](double& h) { return u.pGetDSDActualHoursForEmployeeByPeriod("E1", "2099", "01", h); }, 0},
        {"forecasts of a period", [&](double& h) { return u.pGetFTDForecastHoursForEmployeeByPeriod("E1", "2024", "01", h); }, 7},
        {"forecasts of company 2", [&](double& h) { return u.pGetFTDForecastHoursForEmployeeByPeriod("E1", "2024", "02", h, kSecondCompany); }, 3},
    });
}

TEST_F(UtilisationHoursTest, UtilisationIsTheBillableHoursOfEachSource) {
    clsUtilisation& u = utilisation;
    // Here only billable hours count. E1's posted days give 4 in January and 2 + 3 in February,
    // hence 5 for the period, 6 up to 1 February and 9 for the year to date. Her billable lines
    // are 3 + 2 + 1 = 6 and her forecasts 5 + 3 = 8. A year to date period is compared as a
    // number, so "2" and "03" are both accepted, and "00" lies before the first period and gives
    // 0.
    Check({
        {"posted by the period stamped", [&](double& h) { return u.pGetPeriodUtilisationHoursForEmployeeByPeriod("E1", "2024", "02", h); }, 5},
        {"posted, company 2's week", [&](double& h) { return u.pGetPeriodUtilisationHoursForEmployeeByPeriod("E1", "2024", "02", h, kSecondCompany); }, 3},
        {"posted, no rows", [&](double& h) { return u.pGetPeriodUtilisationHoursForEmployeeByPeriod("E3", "2024", "02", h); }, 0},
        {"posted by dates", [&](double& h) { return u.pGetPeriodUtilisationHoursForEmployeeByDate("E1", Day(2024, 1, 1), Day(2024, 2, 1), h); }, 6},
        {"billable lines at any stage", [&](double& h) { return u.pGetDSDUtilisationHoursForEmployee("E1", Day(2024, 1, 1), Day(2024, 1, 31), h); }, 6},
        {"billable lines of company 2", [&](double& h) { return u.pGetDSDUtilisationHoursForEmployee("E1", Day(2024, 1, 1), Day(2024, 1, 31), h, kSecondCompany); }, 1},
        {"billable lines, quoted number", [&](double& h) { return u.pGetDSDUtilisationHoursForEmployee(kQuoted, Day(2024, 1, 1), Day(2024, 1, 31), h); }, 2.5},
        {"billable forecasts by dates", [&](double& h) { return u.pGetFTDUtilisationHoursForEmployee("E1", Day(2024, 1, 1), Day(2024, 2, 29), h); }, 8},
        {"billable forecasts by period", [&](double& h) { return u.pGetForecastPeriodUtilisationHoursForEmployeeByPeriod("E1", "2024", "02", h); }, 3},
        {"forecasts of a period the calendar lacks", [&](double& h) { return u.pGetForecastPeriodUtilisationHoursForEmployeeByPeriod("E1", "2099", "02", h); }, 0},
        {"posted year to date, \"03\"", [&](double& h) { return u.pGetYTDUtilisationForEmployee("E1", "2024", "03", h); }, 9},
        {"posted year to date, \"2\"", [&](double& h) { return u.pGetYTDUtilisationForEmployee("E1", "2024", "2", h); }, 9},
        {"posted year to date, \"1\"", [&](double& h) { return u.pGetYTDUtilisationForEmployee("E1", "2024", "1", h); }, 4},
        {"posted year to date, \"00\"", [&](double& h) { return u.pGetYTDUtilisationForEmployee("E1", "2024", "00", h); }, 0},
        {"forecast year to date", [&](double& h) { return u.pGetYTDForecastUtilisationForEmployee("E1", "2024", "02", h); }, 8},
    });
}

TEST_F(UtilisationHoursTest, ARunGivesEachPeriodsPostedSumsAsThePeriodAskedAloneDoes) {
    // Periods that differ in case only, one of digits, a year with a period
    // beyond ASCII (the Kelvin sign folds to k), and rows without figures.
    AddPosted("E1", Day(2024, 7, 1), 8, 1.25, 0.5, {{"FinancialPeriod", "A1"}});
    AddPosted("E1", Day(2024, 7, 2), 8, 2, 0.25, {{"FinancialPeriod", "a1"}});
    AddPosted("e1", Day(2024, 7, 3), 8, 4, 1, {{"FinancialPeriod", "a1"}});
    // The literal is split before the 1 because a hexadecimal escape takes in every hex digit that
    // follows it; written as one, the 1 would become part of the last byte.
    AddPosted("E1", Day(2024, 7, 4), 8, 1, 1, {{"FinancialYear", "2025"}, {"FinancialPeriod", "\xE2\x84\xAA" "1"}});
    AddPosted("E1", Day(2024, 7, 5), 8, 2, 1, {{"FinancialYear", "2025"}, {"FinancialPeriod", "k1"}});
    AddPosted("E1", Day(2024, 7, 6), 8, 0, 0,
              {{"FinancialPeriod", "N1"}, {"TimesheetBillableHours", Variant::Null()},
               {"ExcludeFromCapacityHours", Variant::Null()}});
    // The questions mix upper and lower case in employee and period, ask for the same period as
    // "02" and as "2", and include a year and an employee without rows. Each must give the same
    // answer in a run as when asked alone.
    struct Asked {
        const char *employee, *year, *period;
    } const asked[] = {{"E1", "2024", "a1"}, {"e1", "2024", "A1"}, {"E1", "2024", "02"}, {"E1", "2024", "2"},
                       {"E1", "2025", "K1"}, {"E1", "2024", "n1"}, {"E1", "2023", "01"}, {kQuoted, "2024", "01"},
                       {"E3", "2024", "01"}};
    const auto figures = [&] {
        std::vector<double> read;
        for (const Asked& a : asked) {
            double billable = -1, capacity = 0, available = 0, actual = 0, excluded = -1;
            EXPECT_TRUE(utilisation.pGetPeriodUtilisationHoursForEmployeeByPeriod(a.employee, a.year, a.period, billable));
            // Only the excluded hours are taken from this call; its result and the other three
            // figures play no part in the comparison.
            utilisation.pGetCapacityHoursForEmployeeByPeriod(ByEmployeeDailyPerformanceHours, a.employee, a.year,
                                                             a.period, capacity, available, actual, excluded);
            read.insert(read.end(), {billable, excluded});
        }
        return read;
    };
    const std::vector<double> alone = figures();
    // Ties the first question to known numbers, as two passes could agree and both be wrong. All
    // three rows count despite the difference in case: 1.25 + 2 + 4 = 7.25 billable and 0.5 + 0.25
    // + 1 = 1.75 excluded.
    EXPECT_EQ((std::vector<double>{alone[0], alone[1]}), (std::vector<double>{7.25, 1.75}));
    // The figures asked alone must be read before this object exists, since from here to the end
    // of the test look-ups are kept.
    const clsUtilisation::LookUpsKeptForRun run(utilisation);
    EXPECT_EQ(figures(), alone);
}

TEST_F(UtilisationHoursTest, AYearToDatePeriodThatIsNoNumberIsReportedAndGivesNought) {
    // Even a string of digits can be refused: 40000 is more than the 32767 that a signed 16-bit
    // number can hold.
    for (const char* period : {"x3", "", "40000"}) {
        double hours = -1;
        EXPECT_FALSE(utilisation.pGetYTDUtilisationForEmployee("E1", "2024", period, hours)) << period;
        EXPECT_EQ(hours, 0);
        EXPECT_FALSE(utilisation.pGetYTDForecastUtilisationForEmployee("E1", "2024", period, hours)) << period;
        EXPECT_EQ(hours, 0);
    }
    const auto points = ErrorPoints();
    // Three periods with two calls each make six reports. The test stops here if the number
    // differs, because the next lines index into the list. The first two entries belong to "x3",
    // posted hours before forecast.
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[0], "COMCL031-019");
    EXPECT_EQ(points[1], "COMCL031-505");
}

TEST_F(UtilisationTest, TheBudgetInForceAtTheEndOfTheSpanIsGiven) {
    AddBudget("E1", Day(2024, 1, 1), 80);
    AddBudget("E1", Day(2024, 2, 1), 90);
    // The latest row decides even without a percentage: March gives 0 and does not fall back on
    // February's 90.
    AddBudget("E1", Day(2024, 3, 1), Variant::Null());
    // Budgets of other kinds are never read.
    AddBudget("E1", Day(2024, 1, 15), 10, {{"sybuBudgetFor", "Project"}});
    // The rows of other kinds are dated 15 January, after the row with 80. If one of them were
    // read, it would win for the end of January and its 10, 11 or 12 would show.
    AddBudget("E1", Day(2024, 1, 15), 11, {{"sybuBudgetDataType", "Revenue"}});
    AddBudget("E1", Day(2024, 1, 15), 12, {{"sybuBudgetPeriodType", "Period"}});
    AddBudget(kQuoted, Day(2024, 1, 1), 70);
    clsUtilisation& u = utilisation;
    // The percentages are worked out while this table is being filled, so all the calls are over
    // before the first comparison. The row chosen is the last one dated on or before the end of
    // the span. A span ending on 31 January gives 80 and one ending on 1 February gives 90. The
    // start date has no say, not even when it lies years after the end.
    struct Case {
        const char* name;
        double percent, expected;
    } cases[] = {
        {"period ending 31 January", u.pGetBudgetUtilisationPercentForEmployeeByPeriod("E1", "2024", "01"), 80},
        {"period ending 29 February", u.pGetBudgetUtilisationPercentForEmployeeByPeriod("E1", "2024", "02"), 90},
        {"latest row Null", u.pGetBudgetUtilisationPercentForEmployeeByPeriod("E1", "2024", "03"), 0},
        {"span ending the day before a row", u.pGetBudgetUtilisationPercentForEmployeeByDate("E1", Day(2024, 1, 20), Day(2024, 1, 31)), 80},
        {"span ending on a row's date", u.pGetBudgetUtilisationPercentForEmployeeByDate("E1", Day(2024, 1, 20), Day(2024, 2, 1)), 90},
        {"any start date", u.pGetBudgetUtilisationPercentForEmployeeByDate("E1", Day(2030, 1, 1), Day(2024, 2, 1)), 90},
        {"before every row", u.pGetBudgetUtilisationPercentForEmployeeByDate("E1", Day(2023, 1, 1), Day(2023, 12, 31)), 0},
        {"period to date", u.pGetPTDBudgetUtilisationPercentForEmployee("E1", "2024", "2024", "01", "02"), 90},
        {"year to date", u.pGetYTDBudgetUtilisationPercentForEmployee("E1", "2024", "02"), 90},
        {"period the calendar lacks", u.pGetBudgetUtilisationPercentForEmployeeByPeriod("E1", "2099", "01"), 0},
        {"quoted number", u.pGetBudgetUtilisationPercentForEmployeeByDate(kQuoted, Day(2024, 1, 1), Day(2024, 1, 1)), 70},
        {"no budget", u.pGetBudgetUtilisationPercentForEmployeeByPeriod("E3", "2024", "01"), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.percent, c.expected) << c.name;
    // Finding no budget, or no such period in the calendar, is an ordinary answer of 0 and is not
    // reported.
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace CapacityPlanner::testing
