/*
 * Checks how available, worked and excluded hours combine into an employee's capacity, by dates,
 * by period, for the year to date and for all employees. The fixture stores timesheet lines,
 * posted days and forecasts whose amounts mostly differ, so a total shows which source it was read
 * from. Small helpers call the utilisation object, expect True and hand back the four figures for
 * comparison. Cases expected to answer False call the object directly and look at the error log as
 * well.
 */
#include <gtest/gtest.h>

#include "UtilisationFixture.h"

namespace CapacityPlanner::testing {
namespace {

using orlan::Variant;

// The comparison of doubles is exact. That works because the hours used are whole or half numbers,
// which binary floating point holds without rounding.
struct Figures {
    double capacity = 0, available = 0, worked = 0, excluded = 0;
    bool operator==(const Figures&) const = default;
};
// Lets a failed comparison print the four figures in the order of the fields.
std::ostream& operator<<(std::ostream& out, const Figures& f) {
    return out << "{" << f.capacity << ", " << f.available << ", " << f.worked << ", " << f.excluded << "}";
}

// E1's first weekend of February (option 1): Saturday without available
// hours but 4 worked at an unposted stage (posted 4), Sunday 1 at a posted
// stage; Monday 8 available hours, 9 worked. January (option 3) has 7.5
// hours excluded. O'Neil (no calendar) worked 3 hours that Saturday.
class CapacityTest : public UtilisationTest {
protected:
    // Saturday has 4 hours both as a timesheet line and as a posted day, but Sunday's 1 hour has
    // no posted day. The weekend therefore totals 5 from the timesheet and 4 from the posted days.
    CapacityTest() {
        AddLine("E1", Day(2024, 2, 3), 4);
        AddLine("E1", Day(2024, 2, 4), 1, {{"TimeApprovalChargeStageID", 199}});
        AddLine("E1", Day(2024, 2, 5), 9);
        // The excluded 7.5 hours are stored in both sources, so January gives the same figures
        // whichever of the two is read.
        AddLine("E1", Day(2024, 1, 9), 7.5, {{"ExcludeFromCapacity", true}, {"TimeApprovalChargeStageID", 199}});
        AddPosted("E1", Day(2024, 2, 3), 4, 0, 0);
        AddPosted("E1", Day(2024, 2, 5), 9, 9, 0);
        AddPosted("E1", Day(2024, 1, 9), 7.5, 0, 7.5);
        // The forecast amounts, 2 and 1.5, differ from the actual 4 and 7.5, so a forecast call
        // that read actual hours would show in the result.
        AddForecast("E1", Day(2024, 2, 3), 2);
        AddForecast("E1", Day(2024, 1, 9), 1.5, {{"ExcludeFromCapacity", true}});
        AddLine(kQuoted, Day(2024, 2, 3), 3);
    }
    // Expects the call to succeed, so it does not suit an employee without an option. The figures
    // start at 0.
    Figures ByDate(std::int32_t method, const std::string& employee, orlan::Date from, orlan::Date to) {
        Figures f;
        EXPECT_TRUE(utilisation.pGetCapacityHoursForEmployeeByDate(method, employee, from, to, f.capacity, f.available,
                                                                   f.worked, f.excluded));
        return f;
    }
    Figures ForecastByDate(std::int32_t method, const std::string& employee, orlan::Date from, orlan::Date to) {
        Figures f;
        EXPECT_TRUE(utilisation.pGetCapacityForecastHoursForEmployeeByDate(method, employee, from, to, f.capacity,
                                                                           f.available, f.worked, f.excluded));
        return f;
    }
    Figures ByPeriod(std::int32_t method, const std::string& employee, const std::string& period) {
        Figures f;
        EXPECT_TRUE(utilisation.pGetCapacityHoursForEmployeeByPeriod(method, employee, "2024", period, f.capacity,
                                                                     f.available, f.worked, f.excluded));
        return f;
    }
    // Null clears the employee's own option; another value is written into the statement as a
    // number.
    void SetOwnOption(const std::string& employee, const Variant& option) {
        Execute("UPDATE EMPLOYEE SET CapacityCalculationOptionID = " +
                (option.IsNull() ? std::string("NULL") : orlan::CStr(option)) + " WHERE \"Employee Number\" = '" +
                orlan::Replace(employee, "'", "''") + "'");
    }
};

// Worked hours are returned only for days that have no available hours. From 3 to 5 February that
// means Saturday and Sunday, while Monday gives its 8 available hours and leaves its 9 worked out.
TEST_F(CapacityTest, AvailableHoursComeWithTheWorkedHoursOfDaysWithoutAny) {
    struct Case {
        const char* name;
        std::int32_t method;
        std::int16_t reportOption;
        // The expected hours are 4 + 1 = 5 when charge stages are not filtered, 1 when only
        // Sunday's posted stage counts, and 4 from the posted days, which lack Sunday.
        double worked;
    } cases[] = {
        {"timesheet lines at every charge stage", ByDAYSHEETDETAIL, 0, 5},
        {"timesheet lines, option 2 as 0", ByDAYSHEETDETAIL, 2, 5},
        {"timesheet lines at a posted stage", ByDAYSHEETDETAIL, 1, 1},
        {"posted days", ByEmployeeDailyPerformanceHours, 0, 4},
        {"no source", 3, 0, 0},
    };
    for (const Case& c : cases) {
        // The setting stays on the object between calls, which is why it is put back to 0 after
        // the loop.
        utilisation.pReportActualHours(c.reportOption);
        // Starting at -1 shows up a call that leaves its outputs unset, which a start at 0 would
        // hide.
        double available = -1, worked = -1;
        EXPECT_TRUE(utilisation.pGetAvailableHoursForEmployeeByDate(c.method, "E1", Day(2024, 2, 3), Day(2024, 2, 5),
                                                                    available, worked));
        // Monday's 8 available hours bring none of its 9 worked.
        EXPECT_EQ(available, 8) << c.name;
        EXPECT_EQ(worked, c.worked) << c.name;
    }
    utilisation.pReportActualHours(0);
    double available = 0, worked = 0;
    EXPECT_TRUE(utilisation.pGetAvailableForecastHoursForEmployeeByDate(ByFORECASTTIMESHEETDETAIL, "E1", Day(2024, 2, 3),
                                                                        Day(2024, 2, 5), available, worked));
    EXPECT_EQ(std::make_pair(available, worked), std::make_pair(8.0, 2.0));
    // February 2024 has 21 weekdays, and 21 times 8 is 168. The worked 4 are Saturday's posted
    // hours; the 9 posted on Monday stay out.
    EXPECT_TRUE(utilisation.pGetAvailableHoursForEmployeeByPeriod(ByEmployeeDailyPerformanceHours, "E1", "2024", "02",
                                                                  available, worked));
    EXPECT_EQ(std::make_pair(available, worked), std::make_pair(168.0, 4.0));
    EXPECT_TRUE(utilisation.pGetAvailableForecastHoursForEmployeeByPeriod(ByFORECASTTIMESHEETDETAIL, "E1", "2024",
                                                                          "02", available, worked));
    EXPECT_EQ(std::make_pair(available, worked), std::make_pair(168.0, 2.0));
    // Every employee on that Saturday: E1's 4 and O'Neil's 3, neither with available hours.
    EXPECT_TRUE(utilisation.pGetAvailableHoursForAllEmployeesByDate(ByDAYSHEETDETAIL, Day(2024, 2, 3), Day(2024, 2, 3),
                                                                    available, worked));
    EXPECT_EQ(std::make_pair(available, worked), std::make_pair(0.0, 7.0));
    // A start after the end is no error: the call answers True. The variables still hold 0 and 7
    // from the call before, so the result also proves that the outputs are cleared.
    EXPECT_TRUE(utilisation.pGetAvailableHoursForEmployeeByDate(ByDAYSHEETDETAIL, "E1", Day(2024, 2, 5),
                                                                Day(2024, 2, 3), available, worked));
    EXPECT_EQ(std::make_pair(available, worked), std::make_pair(0.0, 0.0));
    EXPECT_TRUE(ErrorLog().empty());
}

// Options are applied day by day and the excluded hours then come off. The cases go through
// options 3, 1, 2 and 4 and end with the floor at 0.
TEST_F(CapacityTest, EachDayBringsWhatItsOptionSaysLessTheExcludedHoursNeverBelowNought) {
    // January, option 3: 23 weekdays of 8 hours, 7.5 excluded by either source.
    EXPECT_EQ(ByDate(ByEmployeeDailyPerformanceHours, "E1", Day(2024, 1, 1), Day(2024, 1, 31)),
              (Figures{184 - 7.5, 184, 0, 7.5}));
    // Read by period and from the timesheet instead of by date and from posted days, with the same
    // result: 184 less 7.5 is 176.5.
    EXPECT_EQ(ByPeriod(ByDAYSHEETDETAIL, "E1", "01"), (Figures{184 - 7.5, 184, 0, 7.5}));
    EXPECT_EQ(ForecastByDate(ByFORECASTTIMESHEETDETAIL, "E1", Day(2024, 1, 1), Day(2024, 1, 31)),
              (Figures{184 - 1.5, 184, 0, 1.5}));
    // Option 1: the weekend's worked hours stand in; Monday brings its available hours alone.
    EXPECT_EQ(ByDate(ByDAYSHEETDETAIL, "E1", Day(2024, 2, 3), Day(2024, 2, 5)), (Figures{13, 8, 5, 0}));
    // Monday's 8 available hours plus Saturday's 2 forecast hours make 10.
    EXPECT_EQ(ForecastByDate(ByFORECASTTIMESHEETDETAIL, "E1", Day(2024, 2, 3), Day(2024, 2, 5)), (Figures{10, 8, 2, 0}));
    // Across the change of option: January 31 by option 3, February 1 to 5 by option 1.
    EXPECT_EQ(ByDate(ByEmployeeDailyPerformanceHours, "E1", Day(2024, 1, 31), Day(2024, 2, 5)),
              (Figures{8 + 16 + 4 + 8, 32, 4, 0}));
    // Option 2 (O'Neil's own): the worked hours; with no source, nothing and no excluded hours read.
    EXPECT_EQ(ByDate(ByDAYSHEETDETAIL, kQuoted, Day(2024, 2, 1), Day(2024, 2, 29)), (Figures{3, 0, 3, 0}));
    EXPECT_EQ(ByDate(3, kQuoted, Day(2024, 2, 1), Day(2024, 2, 29)), (Figures{0, 0, 0, 0}));
    // Option 4: no capacity, the excluded hours still read.
    AddPosted(kQuoted, Day(2024, 2, 3), 3, 0, 2);
    // The posted day now holds 3 hours worked and 2 excluded. Under option 4 the worked hours are
    // not reported either, only the 2 excluded.
    SetOwnOption(kQuoted, 4);
    EXPECT_EQ(ByDate(ByEmployeeDailyPerformanceHours, kQuoted, Day(2024, 2, 1), Day(2024, 2, 29)),
              (Figures{0, 0, 0, 2}));
    // More excluded than the base: 0, the excluded hours in full.
    SetOwnOption(kQuoted, 2);
    // The base is 3 and the excluded hours 5, so the difference of -2 is held at 0 while worked
    // and excluded keep their full amounts.
    Execute("UPDATE EmployeeDailyPerformanceHours SET ExcludeFromCapacityHours = 5 WHERE EmployeeNumber = 'O''Neil'");
    EXPECT_EQ(ByDate(ByEmployeeDailyPerformanceHours, kQuoted, Day(2024, 2, 1), Day(2024, 2, 29)),
              (Figures{0, 0, 3, 5}));
    // Start after end: nothing.
    EXPECT_EQ(ByDate(ByDAYSHEETDETAIL, "E1", Day(2024, 2, 5), Day(2024, 2, 3)), (Figures{}));
    EXPECT_TRUE(ErrorLog().empty());
}

// The lack of an option is reported as a failure, not passed off as an ordinary capacity of 0.
TEST_F(CapacityTest, AnEmployeeWithoutAnOptionHasNoCapacityAndTheCallSaysSo) {
    // With 6 hours on record, the zeros below can only come from the missing option and not from a
    // lack of work.
    AddLine("E3", Day(2024, 2, 3), 6);
    Figures f;
    EXPECT_FALSE(utilisation.pGetCapacityHoursForEmployeeByDate(ByDAYSHEETDETAIL, "E3", Day(2024, 2, 3),
                                                                Day(2024, 2, 4), f.capacity, f.available, f.worked,
                                                                f.excluded));
    EXPECT_EQ(f, (Figures{}));
    // Each day asks again: the option came from no period.
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL031-013", "COMCL031-013"}));
}

// The floor at 0 applies per employee before adding. Applied to the sum it would give 12 + 3 - 5 =
// 10 instead of the 12 expected.
TEST_F(CapacityTest, EveryEmployeesCapacityIsAddedEachHeldAtNoughtOrAbove) {
    // O'Neil's excluded hours exceed his base: he adds no capacity but all his excluded hours.
    AddPosted(kQuoted, Day(2024, 2, 3), 3, 0, 5);
    Figures all;
    // The answer is False because of E3, yet the totals of the other employees are still filled
    // in.
    EXPECT_FALSE(utilisation.pGetCapacityHoursForAllEmployeesByDate(ByEmployeeDailyPerformanceHours, Day(2024, 2, 3),
                                                                   Day(2024, 2, 5), all.capacity, all.available,
                                                                   all.worked, all.excluded));
    // E1: 8 + 4 posted on Saturday; O'Neil: 3 worked less 5 excluded, held at 0; E3 has no option (reported).
    EXPECT_EQ(all, (Figures{12, 8, 4 + 3, 5}));
    Figures period;
    utilisation.pGetCapacityHoursForAllEmployeesByPeriod(ByEmployeeDailyPerformanceHours, "2024", "01",
                                                         period.capacity, period.available, period.worked,
                                                         period.excluded);
    // The same figures as E1 has alone in January; O'Neil's hours lie in February.
    EXPECT_EQ(period, (Figures{184 - 7.5, 184, 0, 7.5}));
}

// The expected totals are built from the single periods, so the test ties the year-to-date method
// to the by-period one.
TEST_F(CapacityTest, YearToDateCapacityAddsThePeriodsFromTheFirst) {
    const double first = ByPeriod(ByEmployeeDailyPerformanceHours, "E1", "01").capacity;
    const double second = ByPeriod(ByEmployeeDailyPerformanceHours, "E1", "02").capacity;
    const double third = ByPeriod(ByEmployeeDailyPerformanceHours, "E1", "03").capacity;
    // Pins the first period to a known number, 184 less 7.5, so that the sums below do not rest
    // only on the code they check.
    EXPECT_EQ(first, 176.5);
    // A period may be written with or without its leading zero. A number below 1 covers no period
    // and gives 0 with the answer True.
    struct Case {
        const char* period;
        double capacity;
    } cases[] = {{"1", first}, {"03", first + second + third}, {"3", first + second + third}, {"0", 0}, {"-2", 0}};
    for (const Case& c : cases) {
        double capacity = -1;
        EXPECT_TRUE(utilisation.pGetYTDCapacityForEmployee("E1", "2024", c.period, capacity)) << c.period;
        EXPECT_EQ(capacity, c.capacity) << c.period;
    }
    double forecast = 0;
    EXPECT_TRUE(utilisation.pGetYTDForecastCapacityForEmployee("E1", "2024", "01", forecast));
    // The forecast leaves out its own 1.5 excluded hours, giving 182.5 rather than the actual
    // 176.5.
    EXPECT_EQ(forecast, 184 - 1.5);
    EXPECT_TRUE(ErrorLog().empty());

    double capacity = -1;
    // A period that is not a number is an error, unlike 0 or -2: the answer is False, the capacity
    // goes from -1 to 0 and one entry is logged.
    EXPECT_FALSE(utilisation.pGetYTDCapacityForEmployee("E1", "2024", "three", capacity));
    EXPECT_EQ(capacity, 0);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL031-012"});
    // Every employee: E3's days are reported (no option), the others add up.
    capacity = -1;
    // False because of E3, but the capacity still equals E1's 176.5.
    EXPECT_FALSE(utilisation.pGetYTDCapacityForAllEmployees("2024", "1", capacity));
    EXPECT_EQ(capacity, first);
}

}  // namespace
}  // namespace CapacityPlanner::testing
