/*
 * Checks the rules that the utilisation figures rest on: which capacity option holds on a day, the
 * two basic formulas, the company filter, a repeated initialisation and the look-ups kept during a
 * run. Most tests add a few rows to the seeded database, call the getters and compare both the
 * figures and the error log, because a getter reports a failure there as well as through its
 * result. Figures are often preset to -1, so that a nought must have been written by the call. The
 * formula test alone works without a database.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UtilisationFixture.h"
#include "orlan/data/StatementCounts.h"

namespace CapacityPlanner::testing {
namespace {

using orlan::Variant;

TEST_F(UtilisationTest, TheOptionOfADayIsThatOfThePeriodHoldingItElseTheEmployeesOwn) {
    // This period holds 15 January but has no option. The expected answer is 0 and not O'Neil's
    // own value 2, so a period that holds the day settles the matter even when its option is Null.
    Insert("EmployeeAvailability", {{"EmployeeNumber", kQuoted}, {"HireDate", Day(2024, 1, 10)},
                                    {"TerminationDate", Day(2024, 1, 20)}, {"CalendarID", 1},
                                    {"CapacityCalculationOptionID", Variant::Null()}});
    // Without a termination date the period never holds a day.
    Insert("EmployeeAvailability", {{"EmployeeNumber", kQuoted}, {"HireDate", Day(2024, 3, 1)},
                                    {"TerminationDate", Variant::Null()}, {"CalendarID", 1},
                                    {"CapacityCalculationOptionID", 4}});
    // A period counts from its hire date to its termination date, both included: 31 January still
    // gives option 3 and 1 February already gives 1. For O'Neil, 9 January lies one day before his
    // period and falls back to his own 2. An unknown employee gives 0 without a report, unlike E3
    // below.
    struct Case {
        const char* employee;
        orlan::Date day;
        std::int16_t option;
    } cases[] = {
        {"E1", Day(2024, 1, 1), 3},     {"E1", Day(2024, 1, 31), 3},  // both ends of the period
        {"E1", Day(2024, 2, 1), 1},     {"E1", Day(2023, 12, 31), 2},  // before any period: her own
        {kQuoted, Day(2024, 1, 15), 0},                                // the period's option is Null
        {kQuoted, Day(2024, 1, 9), 2},  {kQuoted, Day(2024, 3, 5), 2},
        {"E9", Day(2024, 1, 9), 0},                                    // no employee at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(utilisation.pGetEmployeeCapacityCalculationOptionID(c.employee, c.day), c.option)
            << c.employee << " " << orlan::IsoDate(c.day);
    // The log has to be empty at this point, so that the single entry found at the end can only
    // come from E3.
    EXPECT_TRUE(ErrorLog().empty());

    // An employee whose own value is Null: reported, option 0.
    EXPECT_EQ(utilisation.pGetEmployeeCapacityCalculationOptionID("E3", Day(2024, 1, 9)), 0);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL031-013"});
}

TEST_F(UtilisationTest, APeriodWithoutAWorkCalendarGivesItsOptionAndNoFailure) {
    // E1's open-ended period is the only seeded one with this hire date, so her January period
    // keeps its calendar.
    Execute("UPDATE EmployeeAvailability SET CalendarID = NULL WHERE HireDate = '2024-02-01'");
    EXPECT_EQ(utilisation.pGetEmployeeCapacityCalculationOptionID("E1", Day(2024, 2, 6)), 1);
    // A second day in the same period shows that the first call left nothing behind that would
    // upset the next.
    EXPECT_EQ(utilisation.pGetEmployeeCapacityCalculationOptionID("E1", Day(2024, 2, 7)), 1);
    EXPECT_TRUE(ErrorLog().empty());
}

// Uses a bare object that was never initialised, since the two formulas work on their arguments
// alone.
TEST(UtilisationFormulas, CapacityIsNeverNegativeAndUtilisationIsARatioToSixPlaces) {
    clsUtilisation utilisation;
    // Capacity is the first figure less the second, with nought as its floor, and utilisation is
    // the first divided by the second. So 37.5 and 40 give -2.5, raised to 0, and 0.9375; the
    // result is a ratio and not a number out of a hundred. For the rounding, 1 / 128 is exactly
    // 0.0078125, which ends on the even digit 2. A second figure of 0 gives 0 instead of a
    // division by zero.
    struct Case {
        double first, second, capacity, percent;
    } cases[] = {
        {37.5, 40, 0, 0.9375}, {37.5, 7.5, 30, 5}, {0, 0, 0, 0},
        {1, 3, 0, 0.333333},   {1, 128, 0, 0.007812},  // a half at the seventh place goes to the even digit
        {5, 4, 1, 1.25},       {7, 0, 7, 0},            // no capacity: no utilisation
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utilisation.pCalculateCapacityHours(c.first, c.second), c.capacity) << c.first << " " << c.second;
        EXPECT_EQ(utilisation.pCalculateUtilisationPercent(c.first, c.second), c.percent) << c.first << " " << c.second;
    }
}

// The filter as the reports pass it, and the forms that mean none.
TEST_F(UtilisationTest, ACompanyFilterRestrictsTheWeeksAndItsBlankFormsMeanNone) {
    // E1's week ending 11 February is of company 2; a line of company 2 on 15 January.
    AddPosted("E1", Day(2024, 2, 6), 7, 5, 1);
    AddPosted("E1", Day(2024, 2, 13), 7, 3, 2);
    // The week of 15 January belongs to company 1, but this line carries company 2 itself. Lines
    // are filtered by their own company, posted hours by the company of the employee's week, so
    // the two can differ for one day.
    AddLine("E1", Day(2024, 1, 15), 4, {{"EmployeeCompanyID", 2}, {"Billable", true}});
    AddLine("E1", Day(2024, 1, 16), 6, {{"Billable", true}});
    const auto figures = [&](const Variant& filter) {
        double capacity = 0, available = 0, actual = 0, excluded = 0, billable = 0, lines = 0;
        bool read = utilisation.pGetCapacityHoursForEmployeeByPeriod(ByEmployeeDailyPerformanceHours, "E1", "2024",
                                                                     "02", capacity, available, actual, excluded,
                                                                     filter);
        // The call stands before the && so that it runs even when an earlier one has failed; the
        // other way round, it would be skipped and its figure would stay 0.
        read = utilisation.pGetPeriodUtilisationHoursForEmployeeByPeriod("E1", "2024", "02", billable, filter) && read;
        read = utilisation.pGetDSDUtilisationHoursForEmployee("E1", Day(2024, 1, 1), Day(2024, 1, 31), lines, filter) &&
               read;
        return std::vector<double>{read ? 1.0 : 0.0, capacity, available, excluded, billable, lines};
    };
    // February: 21 weekdays of 8 hours on option 1; weekends bring nothing.
    const std::vector<double> all{1, 168 - 3, 168, 3, 8, 10};
    for (const Variant& none : {Variant::Missing(), Variant::Null(), Variant(), Variant(""), Variant("   ")})
        EXPECT_EQ(figures(none), all);
    // Only the week ending 11 February is left: five days of 8 hours make 40, less the 1 excluded
    // hour of the 6th. The billable 5 come from that same day, and the 4 from the line of company
    // 2.
    EXPECT_EQ(figures(Variant("Company.CompanyID = 2")), (std::vector<double>{1, 40 - 1, 40, 1, 5, 4}));
    // An OR of the caller's stays inside its parentheses.
    EXPECT_EQ(figures(Variant("Company.CompanyID = 2 OR Company.CompanyID = 3")),
              (std::vector<double>{1, 40 - 1, 40, 1, 5, 4}));
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(UtilisationTest, AFilterThatIsNoPlainConditionOverCompanyIsRefusedAndTheFiguresStayNought) {
    // Unfiltered, this row would give 5 billable hours for the period, so a nought there comes
    // from the refusal and not from an empty table.
    AddPosted("E1", Day(2024, 2, 6), 7, 5, 1);
    // Each filter breaks the rule in its own way: a second statement, a column of another table, a
    // subquery with a comment mark, and an unclosed parenthesis. Each goes to a different getter,
    // wrapped to one signature, because every getter reports under its own point.
    struct Case {
        const char* filter;
        std::function<bool(const Variant&, double&)> getter;
        const char* point;
    } cases[] = {
        {"Company.CompanyID = 1; DELETE FROM EMPLOYEE",
         [&](const Variant& f, double& out) {
             double a = 0, b = 0, c = 0;
             return utilisation.pGetCapacityHoursForEmployeeByPeriod(2, "E1", "2024", "02", out, a, b, c, f);
         },
         "COMCL031-001"},
        {"Company.CompanyID = 1 OR EMPLOYEE.CompanyID = 1",
         [&](const Variant& f, double& out) {
             return utilisation.pGetPeriodUtilisationHoursForEmployeeByPeriod("E1", "2024", "02", out, f);
         },
         "COMCL031-100"},
        {"Company.CompanyID IN (SELECT 1) --",
         [&](const Variant& f, double& out) {
             double a = 0, b = 0, c = 0;
             return utilisation.pGetCapacityHoursForAllEmployeesByPeriod(2, "2024", "02", out, a, b, c, f);
         },
         "COMCL031-078"},
        {"(Company.CompanyID = 1",
         [&](const Variant& f, double& out) { return utilisation.pGetYTDCapacityForAllEmployees("2024", "02", out, f); },
         "COMCL031-018"},
    };
    for (const Case& c : cases) {
        double figure = -1;
        EXPECT_FALSE(c.getter(Variant(c.filter), figure)) << c.filter;
        EXPECT_EQ(figure, 0) << c.filter;
        const auto log = ErrorLog();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().point, c.point) << c.filter;
        EXPECT_NE(log.back().description.find("The employee company filter was refused"), std::string::npos)
            << log.back().description;
    }
    // One entry for each case: a refusal is reported once and no further failure follows from it.
    EXPECT_EQ(ErrorLog().size(), std::size(cases));
    // All three seeded employees are still there, so the DELETE inside the first filter never
    // reached the database.
    EXPECT_EQ(orlan::CLng(orlan::testkit::ReadScalar(db.Connection(), "SELECT COUNT(*) FROM EMPLOYEE")), 3);
}

TEST_F(UtilisationTest, InitialisingAgainReplacesTheAvailabilityObjectAndTheFiguresStay) {
    double first = 0, second = 0, a = 0, b = 0, c = 0;
    utilisation.pGetCapacityHoursForEmployeeByPeriod(3, "E1", "2024", "01", first, a, b, c);
    // The fixture's constructor has already initialised this object, so this is the second time.
    utilisation.pInitializeUtilisation(context);
    utilisation.pGetCapacityHoursForEmployeeByPeriod(3, "E1", "2024", "01", second, a, b, c);
    // January 2024 has 23 weekdays of 8 hours, 184 in all, and no recorded hours reduce them.
    EXPECT_EQ(first, 184);
    EXPECT_EQ(second, first);
}

TEST_F(UtilisationTest, ARunThatKeepsLookUpsGivesTheFiguresAskedAloneInFewerStatements) {
    // Each method's capacity of every employee over periods inside and
    // outside the employees' availability periods, and the billable hours.
    const auto figures = [&] {
        std::vector<double> read;
        for (const std::int32_t method : {1, 2, 3})
            for (const char* employee : {"E1", kQuoted, "E3"})
                for (const char* period : {"01", "02", "03"}) {
                    double capacity = 0, available = 0, actual = 0, excluded = 0, billable = 0;
                    // The results of the calls are left unchecked because E3 has no option and is
                    // reported. What matters is that both passes give the same figures, five for
                    // each of the 27 combinations.
                    utilisation.pGetCapacityHoursForEmployeeByPeriod(method, employee, "2024", period, capacity,
                                                                     available, actual, excluded);
                    utilisation.pGetPeriodUtilisationHoursForEmployeeByPeriod(employee, "2024", period, billable);
                    read.insert(read.end(), {capacity, available, actual, excluded, billable});
                }
        return read;
    };
    // The counter covers the whole process, so the cost of a body is the difference between the
    // readings before and after it.
    const auto statementsOf = [](const auto& body) {
        const orlan::data::StatementCounts before = orlan::data::ProcessStatementCounts();
        body();
        return (orlan::data::ProcessStatementCounts() - before).statements;
    };
    std::vector<double> alone, kept;
    const auto askedAlone = statementsOf([&] { alone = figures(); });
    const std::size_t failuresAlone = ErrorLog().size();
    const auto askedInRun = statementsOf([&] {
        // The look-ups are kept for as long as this object lives, here until the lambda returns.
        // It needs a name, as an unnamed temporary would be gone before figures() ran.
        const clsUtilisation::LookUpsKeptForRun lookUps(utilisation);
        kept = figures();
    });
    EXPECT_EQ(kept, alone);
    // The employee without an option of her own is reported each time, as when asked alone.
    EXPECT_EQ(ErrorLog().size(), 2 * failuresAlone);
    EXPECT_LT(askedInRun, askedAlone / 2);
    // Once the run ends, a change is seen at once.
    Execute("UPDATE EMPLOYEE SET CapacityCalculationOptionID = 4 WHERE \"Employee Number\" = 'E1'");
    // The January period has to go too, since its option 3 would otherwise still outrank the new
    // value of her own. A look-up left over from the run would show as 184 hours instead of the 0
    // expected below.
    Execute("DELETE FROM EmployeeAvailability WHERE EmployeeNumber = 'E1'");
    double capacity = -1, a = 0, b = 0, c = 0;
    EXPECT_TRUE(utilisation.pGetCapacityHoursForEmployeeByPeriod(3, "E1", "2024", "01", capacity, a, b, c));
    EXPECT_EQ(capacity, 0);
}

}  // namespace
}  // namespace CapacityPlanner::testing
