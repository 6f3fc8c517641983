/*
 * Checks that day and week values of a task, a resource and the assignment joining them are stored
 * where they were written, and that pay rates price the assignment's work. The fixture builds a
 * new plan for each test, so no test sees another's values. Day values are written through one
 * TimeScaleData result and read through a new one, so a check sees what the plan kept, not what an
 * object in hand remembers.
 */
#include <gtest/gtest.h>

#include "ProjectTest.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"

namespace orlan::project::testing {
namespace {

class TimePhasedTest : public ProjectTest {
protected:
    // The names are set before Item(1) is asked for, since the plan starts without tasks or
    // resources. The start, 4 March 2024, is a Monday, and the expected weeks, daily shares and
    // costs below are counted from it.
    TimePhasedTest() {
        App().NewPlan();
        SummaryInfoArgs info;
        info.start = Variant(Day(2024, 3, 4));
        App().SetSummaryInfo(info);
        plan_ = App().ActivePlan();
        App().SetResourceField("Name", Variant("Ann"), 1);
        App().SetTaskField("Name", Variant("Design"), 1);
        task_ = plan_.Tasks().Item(1);
        resource_ = plan_.Resources().Item(1);
        assignment_ = task_.Assignments().Add(1, 1.0);
    }

    // Start and finish are the same day on a day scale, so the result has one period, Item(1). An
    // owner other than 't' or 'r' means the assignment.
    TimeScaledValue DayOf(char owner, int series, Date day) {
        const Variant d(day);
        switch (owner) {
            case 't': return task_.TimeScaleData(d, d, series, pjTimescaleDays).Item(1);
            case 'r': return resource_.TimeScaleData(d, d, series, pjTimescaleDays).Item(1);
            default: return assignment_.TimeScaleData(d, d, series, pjTimescaleDays).Item(1);
        }
    }

    Plan plan_;
    Task task_;
    Resource resource_;
    Assignment assignment_;
};

// Every series code the planning components write, on the owner they write
// it on: a value written on a day reads back there and nowhere else.
TEST_F(TimePhasedTest, EverySeriesCodeKeepsItsOwnDayValues) {
    struct Case {
        char owner;
        int code;
    };
    std::vector<Case> cases = {{'t', 1}, {'t', 6}, {'a', 8}, {'a', 10}, {'a', 16}, {'a', 32}, {'r', 15}, {'r', 17}};
    // These codes are listed because their steps are uneven: 11 apart, but 18 between 529 and 547.
    // The assignment and resource codes follow a formula instead: k = 10 gives 370 and 371, and
    // 432 and 433.
    const int taskWork[] = {485, 496, 507, 518, 529, 547, 558, 569, 580, 591};
    for (int k = 1; k <= 10; ++k) {
        cases.push_back({'t', taskWork[k - 1]});
        cases.push_back({'t', taskWork[k - 1] - 1});
        cases.push_back({'a', 289 + 9 * (k - 1)});
        cases.push_back({'a', 290 + 9 * (k - 1)});
        cases.push_back({'r', 332 + 10 * k});
        cases.push_back({'r', 333 + 10 * k});
    }
    // Each of the 68 cases gets a number of its own, 1 to 68. Two series sharing storage would
    // therefore show up in the second loop, which has to run after all the writes and in the same
    // order.
    double value = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.owner) + " series " + std::to_string(c.code));
        DayOf(c.owner, c.code, Day(2024, 3, 5)).SetValue(Variant(value));
        EXPECT_EQ(Text(DayOf(c.owner, c.code, Day(2024, 3, 5)).Value()), Text(Variant(value)));
        value += 1;
    }
    // No series saw another's value: each holds exactly what was written to it.
    value = 1;
    for (const Case& c : cases) {
        EXPECT_EQ(DayOf(c.owner, c.code, Day(2024, 3, 5)).Value().AsDouble(), value) << c.owner << c.code;
        EXPECT_TRUE(DayOf(c.owner, c.code, Day(2024, 3, 6)).Value().IsEmpty()) << c.owner << c.code;
        value += 1;
    }
}

TEST_F(TimePhasedTest, CodesThatAreNotTheOwnersAreRefused) {
    const Variant d(Day(2024, 3, 5));
    // Codes 8 and 16 are accepted on the assignment and 1 on the task in the test above, so it is
    // the pairing of code and owner that is refused here.
    EXPECT_RAISES(task_.TimeScaleData(d, d, 8, pjTimescaleDays), err::InvalidArgument);
    EXPECT_RAISES(assignment_.TimeScaleData(d, d, 1, pjTimescaleDays), err::InvalidArgument);
    EXPECT_RAISES(resource_.TimeScaleData(d, d, 16, pjTimescaleDays), err::InvalidArgument);
    EXPECT_RAISES(assignment_.TimeScaleData(d, d, 8, 5), err::InvalidArgument) << "months are not a unit here";
    // Series 0 on a task is told apart from a wrong code by its error, NotAvailable instead of
    // InvalidArgument.
    EXPECT_RAISES(DayOf('t', 0, Day(2024, 3, 5)).SetValue(Variant(60.0)), err::NotAvailable)
        << "a task's work is its assignments'";
}

TEST_F(TimePhasedTest, BlankPeriodsAreEmptyAndBlankValuesClearThem) {
    EXPECT_TRUE(DayOf('a', 10, Day(2024, 3, 5)).Value().IsEmpty());
    DayOf('a', 10, Day(2024, 3, 5)).SetValue(Variant("90"));
    EXPECT_DOUBLE_EQ(DayOf('a', 10, Day(2024, 3, 5)).Value().AsDouble(), 90) << "a number as text";
    DayOf('a', 10, Day(2024, 3, 5)).SetValue(Variant(0.0));
    EXPECT_DOUBLE_EQ(DayOf('a', 10, Day(2024, 3, 5)).Value().AsDouble(), 0) << "a written nothing is a value";
    // The blank text is written over a stored 0, so reading empty afterwards shows that the value
    // was removed and not just left unset.
    DayOf('a', 10, Day(2024, 3, 5)).SetValue(Variant("  "));
    EXPECT_TRUE(DayOf('a', 10, Day(2024, 3, 5)).Value().IsEmpty());
    EXPECT_RAISES(DayOf('a', 10, Day(2024, 3, 5)).SetValue(Variant("lots")), err::InvalidArgument);
}

TEST_F(TimePhasedTest, WeeksSumTheirDaysAndTakeChangesOnTheirWorkingDays) {
    // Weeks begin on Sunday until the calendar options say otherwise.
    TimeScaledValues weeks = assignment_.TimeScaleData(Variant("05/03/2024 12:00 AM"), Variant("05/03/2024 12:00 AM"), 16);
    // The text dates are read day first: 05/03/2024 is Tuesday 5 March, not 3 May. Its week runs
    // from Sunday 3 March up to Sunday 10 March, the end date being the first day after it.
    ASSERT_EQ(weeks.Count(), 1);
    EXPECT_EQ(Text(weeks.Item(1).StartDate()), "2024-03-03 00:00:00");
    EXPECT_EQ(Text(weeks.Item(1).EndDate()), "2024-03-10 00:00:00");
    weeks.Item(1).SetValue(Variant(600.0));
    EXPECT_DOUBLE_EQ(DayOf('a', 16, Day(2024, 3, 4)).Value().AsDouble(), 120) << "Monday, one of five working days";
    EXPECT_TRUE(DayOf('a', 16, Day(2024, 3, 3)).Value().IsEmpty()) << "Sunday does not work";
    // Add at position 1 replaces the week's 600, it neither adds to it nor inserts a period: 700
    // over five working days is 140 a day.
    weeks.Add(Variant(700.0), 1);
    EXPECT_DOUBLE_EQ(weeks.Item(1).Value().AsDouble(), 700);
    EXPECT_DOUBLE_EQ(DayOf('a', 16, Day(2024, 3, 8)).Value().AsDouble(), 140);

    CalendarOptionsArgs options;
    // With weeks starting on Monday, Sunday 3 March belongs to the week of 26 February and Sunday
    // 17 March to that of 11 March, hence three periods. The 700 lies on 4 to 8 March and so moves
    // whole into the second.
    options.startWeekOn = 2;
    App().SetCalendarOptions(options);
    weeks = assignment_.TimeScaleData(Variant(Day(2024, 3, 3)), Variant(Day(2024, 3, 17)), 16);
    ASSERT_EQ(weeks.Count(), 3);
    EXPECT_EQ(Text(weeks.Item(1).StartDate()), "2024-02-26 00:00:00");
    EXPECT_DOUBLE_EQ(weeks.Item(2).Value().AsDouble(), 700);
    EXPECT_TRUE(weeks.Item(3).Value().IsEmpty());
}

TEST_F(TimePhasedTest, RatesReadBackAsTheirTextsAndPriceTheWork) {
    struct Case {
        const char* written;
        const char* read;
        double perHour;
    };
    // A bare number is taken as an hourly rate. Reading back drops the thousands comma and gives
    // two decimals. A day counts 8 hours (320 / 8 = 40), a week 40 (1600 / 40 = 40), and "m" is a
    // minute (1 * 60 = 60).
    const Case cases[] = {
        {"$85.00/h", "$85.00/h", 85},  {"$.00/h", "$.00/h", 0},    {"$1234.5/h", "$1234.50/h", 1234.5},
        {"85", "$85.00/h", 85},        {"$320.00/d", "$320.00/d", 40}, {"$1,600.00/w", "$1600.00/w", 40},
        {"$1/m", "$1.00/m", 60},
    };
    PayRate first = resource_.CostRateTables().Item("A").PayRates().Item(1);
    // The work is set once, before the loop, so Cost() has to follow each new rate without the
    // work being written again.
    assignment_.SetField("Work", Variant(60.0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        first.SetStandardRate(Variant(c.written));
        EXPECT_EQ(first.StandardRate(), c.read);
        EXPECT_DOUBLE_EQ(assignment_.Cost(), c.perHour) << "an hour of work";
    }
    for (const char* bad : {"eighty", "$5/fortnight", "-$5/h", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_RAISES(first.SetStandardRate(Variant(bad)), err::InvalidArgument);
    }
    // The first entry's date is also the earliest allowed: the next test has a rate for 31
    // December 1983 refused.
    EXPECT_EQ(Text(first.EffectiveDate()), "1984-01-01 00:00:00");
}

TEST_F(TimePhasedTest, PayRatesTakeEffectOnTheirDates) {
    PayRateList rates = resource_.CostRateTables().Item("A").PayRates();
    rates.Item(1).SetStandardRate(Variant("$50.00/h"));
    rates.Add(Variant(Day(2024, 3, 5)), Variant("$100.00/h"), Variant("$0"), Variant("$0"));
    EXPECT_RAISES(rates.Add(Variant(Day(2024, 3, 5)), Variant("$1.00/h")), err::MethodFailed) << "that date has an entry";
    EXPECT_RAISES(rates.Add(Variant(Day(1983, 12, 31)), Variant("$1.00/h")), err::InvalidArgument);
    // A count of two shows that neither refused Add left an entry behind.
    ASSERT_EQ(rates.Count(), 2);
    EXPECT_EQ(Text(rates.Item(2).EffectiveDate()), "2024-03-05 00:00:00");

    assignment_.SetField("Work", Variant(16 * 60.0));  // Monday and Tuesday
    // Monday's 8 hours cost 400 and Tuesday's 800, together 1200. Pricing all 16 hours at one rate
    // would give 800 or 1600.
    EXPECT_DOUBLE_EQ(assignment_.Cost(), 8 * 50 + 8 * 100);
    EXPECT_EQ(resource_.CostRateTables().Item(2).Name(), "B");
    EXPECT_EQ(resource_.CostRateTables().Item("B").PayRates().Item(1).StandardRate(), "$.00/h")
        << "only table A prices the work";
}

}  // namespace
}  // namespace orlan::project::testing
