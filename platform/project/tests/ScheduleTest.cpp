#include <gtest/gtest.h>

#include "ProjectTest.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"

namespace orlan::project::testing {
namespace {

// A shift week: Monday to Thursday 07:00-11:00 and 11:30-15:30, Friday
// 07:00-11:00, with Wednesday 6 March a holiday. Ann works it at half time,
// except Thursday 7 March when she works 07:00-09:00 only; her rate is $60/h.
class ScheduleTest : public ProjectTest {
protected:
    ScheduleTest() {
        App().NewPlan();
        SummaryInfoArgs info;
        info.start = Variant(Day(2024, 3, 4));
        App().SetSummaryInfo(info);
        CalendarOptionsArgs options;
        options.startWeekOn = 2;
        App().SetCalendarOptions(options);
        plan_ = App().ActivePlan();

        App().CreateBaseCalendar("Shift Week");
        BaseCalendar week = plan_.BaseCalendars().Item("Shift Week");
        for (int day = 2; day <= 6; ++day) {
            week.WeekDay(day).Shift(1).SetStart("07:00 AM");
            week.WeekDay(day).Shift(1).SetFinish("11:00 AM");
            if (day == 6) {
                week.WeekDay(day).Shift(2).Clear();
                continue;
            }
            week.WeekDay(day).Shift(2).SetStart("11:30 AM");
            week.WeekDay(day).Shift(2).SetFinish("03:30 PM");
        }
        App().EditBaseCalendarDays("Shift Week", NonWorking(Day(2024, 3, 6)));

        App().SetResourceField("Name", Variant("Ann"), 1);
        ann_ = plan_.Resources().Item(1);
        ann_.SetBaseCalendar("Shift Week");
        ann_.CostRateTables().Item("A").PayRates().Item(1).SetStandardRate(Variant("$60.00/h"));
        CalendarDaysEdit shortDay;
        shortDay.firstDay = shortDay.lastDay = Variant(Day(2024, 3, 7));
        shortDay.working = true;
        shortDay.shiftStart[0] = "07:00 AM";
        shortDay.shiftFinish[0] = "09:00 AM";
        App().EditResourceCalendarDays(plan_.Name(), "Ann", shortDay);

        App().SetTaskField("Name", Variant("Phase"), 1);
        App().SetTaskField("Name", Variant("Build"), 2);
        App().SetTaskField("Name", Variant("Docs"), 3);
        build_ = plan_.Tasks().Item(2);
        docs_ = plan_.Tasks().Item(3);
        build_.OutlineIndent();
        docs_.OutlineIndent();
        assignment_ = build_.Assignments().Add(1, 0.5);
        assignment_.SetField("Work", Variant(720.0));
        docs_.SetField("Duration", Variant("2d"));
        docs_.SetField("Constraint Type", Variant("Must Start On"));
        docs_.SetField("Constraint Date", Variant(Day(2024, 3, 5)));
    }

    static CalendarDaysEdit NonWorking(Date day) {
        CalendarDaysEdit edit;
        edit.firstDay = edit.lastDay = Variant(day);
        edit.working = false;
        return edit;
    }

    std::vector<std::string> DailyWork(int series, Date from, Date to) {
        std::vector<std::string> days;
        const TimeScaledValues values = assignment_.TimeScaleData(Variant(from), Variant(to), series, pjTimescaleDays);
        for (int i = 1; i <= values.Count(); ++i) days.push_back(Text(values.Item(i).Value()));
        return days;
    }

    Plan plan_;
    Resource ann_;
    Task build_, docs_;
    Assignment assignment_;
};

TEST_F(ScheduleTest, HalfTimeWorkRunsOverTheResourcesWorkingTime) {
    EXPECT_EQ(Text(assignment_.Start()), "2024-03-04 07:00:00");
    // 12 hours at half time: 4h Monday and Tuesday, none on the holiday, 1h on
    // Ann's short Thursday, 2h Friday, and the last hour from 07:00 on Monday.
    EXPECT_EQ(DailyWork(8, Day(2024, 3, 4), Day(2024, 3, 11)),
              (std::vector<std::string>{"240", "240", "(empty)", "60", "120", "(empty)", "(empty)", "60"}));
    EXPECT_EQ(Text(assignment_.Finish()), "2024-03-11 09:00:00");
    EXPECT_EQ(Text(build_.Finish()), "2024-03-11 09:00:00");
    EXPECT_DOUBLE_EQ(assignment_.Cost(), 12 * 60.0);

    const TimeScaledValues weeks = assignment_.TimeScaleData(Variant(Day(2024, 3, 6)), Variant(Day(2024, 3, 12)), 8);
    ASSERT_EQ(weeks.Count(), 2) << "weeks from Monday, by the calendar options";
    EXPECT_EQ(Text(weeks.Item(1).StartDate()), "2024-03-04 00:00:00");
    EXPECT_EQ(Text(weeks.Item(1).Value()), "660");
    EXPECT_EQ(Text(weeks.Item(2).Value()), "60");
}

TEST_F(ScheduleTest, ActualWorkComesFirstAndTheRestFollowsIt) {
    assignment_.TimeScaleData(Variant(Day(2024, 3, 4)), Variant(Day(2024, 3, 4)), 10, pjTimescaleDays).Item(1).SetValue(Variant(300.0));
    EXPECT_DOUBLE_EQ(assignment_.ActualWork(), 300);
    EXPECT_DOUBLE_EQ(assignment_.RemainingWork(), 420);
    EXPECT_EQ(DailyWork(8, Day(2024, 3, 4), Day(2024, 3, 8)),
              (std::vector<std::string>{"300", "240", "(empty)", "60", "120"}));
    EXPECT_EQ(Text(assignment_.Finish()), "2024-03-08 11:00:00");
    EXPECT_EQ(Text(assignment_.ActualStart()), "2024-03-04 07:00:00");
    EXPECT_EQ(Text(assignment_.ActualFinish()), "NA");
    EXPECT_EQ(build_.PercentComplete(), 42);
    EXPECT_DOUBLE_EQ(plan_.Tasks().Item(2).GetField("Actual Cost").AsDouble(), 300);

    // Remaining work set to nothing finishes the assignment on its last day of actual work.
    assignment_.SetRemainingWork(0);
    EXPECT_DOUBLE_EQ(assignment_.Work(), 300);
    EXPECT_EQ(Text(assignment_.Finish()), "2024-03-04 15:30:00");
    EXPECT_EQ(Text(assignment_.ActualFinish()), "2024-03-04 15:30:00");
}

TEST_F(ScheduleTest, RemainingWorkOfATaskGoesToItsAssignmentsOrToTheTaskItself) {
    assignment_.TimeScaleData(Variant(Day(2024, 3, 4)), Variant(Day(2024, 3, 4)), 10, pjTimescaleDays).Item(1).SetValue(Variant(300.0));
    EXPECT_RAISES(build_.Assignments().Add(1, 1.0), err::MethodFailed) << "Ann is on the task already";
    App().SetResourceField("Name", Variant("Bob"), 2);
    build_.Assignments().Add(2, 1.0).Delete();
    EXPECT_EQ(build_.Assignments().Count(), 1);
    build_.SetRemainingWork(120);
    EXPECT_DOUBLE_EQ(assignment_.Work(), 420) << "300 done and 120 to do";
    EXPECT_EQ(Text(assignment_.Finish()), "2024-03-05 11:00:00") << "4 working hours at half time from Tuesday 07:00";
    docs_.SetRemainingWork(60);
    EXPECT_DOUBLE_EQ(docs_.Work(), 60);
    EXPECT_EQ(Text(docs_.Finish()), "2024-03-06 17:00:00") << "its duration still decides its finish";
}

TEST_F(ScheduleTest, TasksStartOnTheirConstraintOrThePlanStartAtTheNextWorkingMinute) {
    EXPECT_EQ(Text(docs_.Start()), "2024-03-05 08:00:00");
    EXPECT_EQ(Text(docs_.Finish()), "2024-03-06 17:00:00") << "two 8-hour days of the plan's calendar";
    docs_.SetField("Constraint Date", Variant(Day(2024, 3, 9)));
    EXPECT_EQ(Text(docs_.Start()), "2024-03-11 08:00:00") << "a Saturday constraint moves to Monday";
    docs_.SetField("Constraint Type", Variant("As Soon As Possible"));
    EXPECT_EQ(Text(docs_.Start()), "2024-03-04 08:00:00") << "the plan's start";
}

TEST_F(ScheduleTest, SummaryRollsUpDatesAndWorkButKeepsItsBaselines) {
    Task phase = plan_.Tasks().Item(1);
    phase.SetField("Baseline Work", Variant(999.0));
    EXPECT_TRUE(phase.Summary());
    EXPECT_EQ(Text(phase.Start()), "2024-03-04 07:00:00");
    EXPECT_EQ(Text(phase.Finish()), "2024-03-11 09:00:00");
    EXPECT_DOUBLE_EQ(phase.Work(), 720);
    EXPECT_DOUBLE_EQ(phase.Cost(), 720);

    assignment_.TimeScaleData(Variant(Day(2024, 3, 4)), Variant(Day(2024, 3, 4)), 10, pjTimescaleDays).Item(1).SetValue(Variant(240.0));
    EXPECT_DOUBLE_EQ(phase.ActualWork(), 240);
    EXPECT_EQ(phase.PercentComplete(), 33);
    EXPECT_DOUBLE_EQ(phase.BaselineWork(), 999);
    EXPECT_EQ(Text(phase.TimeScaleData(Variant(Day(2024, 3, 4)), Variant(Day(2024, 3, 4)), 0, pjTimescaleDays).Item(1).Value()),
              "240")
        << "a summary's work by day is its tasks' work";
}

TEST_F(ScheduleTest, PlannedWorkCannotGoOnNonWorkingTime) {
    auto day = [&](Date d) { return assignment_.TimeScaleData(Variant(d), Variant(d), 8, pjTimescaleDays).Item(1); };
    EXPECT_RAISES(day(Day(2024, 3, 6)).SetValue(Variant(60.0)), err::InvalidArgument) << "the holiday";
    EXPECT_RAISES(day(Day(2024, 3, 9)).SetValue(Variant(60.0)), err::InvalidArgument) << "a Saturday";
    EXPECT_EQ(Text(assignment_.Finish()), "2024-03-11 09:00:00") << "nothing changed";

    day(Day(2024, 3, 12)).SetValue(Variant(30.0));
    EXPECT_DOUBLE_EQ(assignment_.Work(), 750) << "day values written by hand are the work";
    EXPECT_EQ(Text(assignment_.Finish()), "2024-03-12 15:30:00");
    EXPECT_EQ(Text(day(Day(2024, 3, 5)).Value()), "240") << "the spread of the other days stays";
}

}  // namespace
}  // namespace orlan::project::testing
