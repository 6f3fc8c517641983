/*
 * Checks how calendar edits become the working time of single days, read back as text or as
 * minutes. The fixture makes a plan with a base calendar named Night Shift; tests edit it through
 * the application object and read it through the plan handle taken at the start. A day is answered
 * in layers: a resource's own exceptions first, then its base calendar's exceptions, then that
 * calendar's week. A refused edit must leave the day as it was.
 */
#include <gtest/gtest.h>

#include "ProjectTest.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"

namespace orlan::project::testing {
namespace {

class CalendarTest : public ProjectTest {
protected:
    CalendarTest() {
        App().NewPlan();
        plan_ = App().ActivePlan();
        App().CreateBaseCalendar("Night Shift");
    }

    // Both ends belong to the range, so a single day is passed twice. The caller still has to set
    // working, shifts or setDefault, because an edit with the range alone is refused.
    static CalendarDaysEdit Days(Date first, Date last) {
        CalendarDaysEdit edit;
        edit.firstDay = Variant(first);
        edit.lastDay = Variant(last);
        return edit;
    }

    // "working 08:00-12:00 13:00-17:00" as a period of the calendar reads it.
    std::string PeriodOf(Date day) {
        const CalendarPeriod period = plan_.BaseCalendars().Item("Night Shift").Period(Variant(day), Variant(day));
        std::string text = period.Working() ? "working" : "off";
        // The loop ends at the first empty start, so shifts must be filled from 1 without gaps to
        // show up. A time reads like "1899-12-30 06:00:00", from which position 11 and length 5
        // cut "06:00"; a finish at midnight therefore shows as "00:00".
        for (int s = 1; s <= 5 && !period.ShiftStart(s).IsEmpty(); ++s)
            text += " " + Text(period.ShiftStart(s)).substr(11, 5) + "-" + Text(period.ShiftFinish(s)).substr(11, 5);
        return text;
    }

    Plan plan_;
};

TEST_F(CalendarTest, DayEditsAndTheWeekMakeEachDaysWorkingTime) {
    CalendarDaysEdit night = Days(Day(2024, 3, 4), Day(2024, 3, 5));
    night.working = true;
    night.shiftStart = {"10:00 PM", "", "", "", ""};
    night.shiftFinish = {"12:00 AM", "", "", "", ""};
    night.setDefault = false;
    App().EditBaseCalendarDays("Night Shift", night);
    CalendarDaysEdit twoShifts = Days(Day(2024, 3, 6), Day(2024, 3, 6));
    twoShifts.working = true;
    twoShifts.shiftStart = {"00:00 AM", "01:00 PM", "", "", ""};
    twoShifts.shiftFinish = {"00:01 AM", "05:00 PM", "", "", ""};
    App().EditBaseCalendarDays("Night Shift", twoShifts);
    // Saturday is still off in the week when this exception is made, so it adds nothing yet. It
    // must be kept all the same: once Saturday gets hours below, 9 March stays off while 16 March
    // works.
    CalendarDaysEdit off = Days(Day(2024, 3, 9), Day(2024, 3, 9));
    off.working = false;
    App().EditBaseCalendarDays("Night Shift", off);
    // Week days count from Sunday as 1, so 6 is Friday and 7 is Saturday. Giving Saturday's first
    // shift its times is enough to make the day work; no SetWorking(true) is needed.
    plan_.BaseCalendars().Item("Night Shift").WeekDay(6).SetWorking(false);
    plan_.BaseCalendars().Item("Night Shift").WeekDay(7).Shift(1).SetStart("09:00 AM");
    plan_.BaseCalendars().Item("Night Shift").WeekDay(7).Shift(1).SetFinish("11:30 AM");

    EXPECT_EQ(PeriodOf(Day(2024, 3, 4)), "working 22:00-00:00") << "a shift to midnight";
    EXPECT_EQ(PeriodOf(Day(2024, 3, 5)), "working 22:00-00:00");
    EXPECT_EQ(PeriodOf(Day(2024, 3, 6)), "working 00:00-00:01 13:00-17:00") << "the one-minute day of the block edits";
    EXPECT_EQ(PeriodOf(Day(2024, 3, 7)), "working 08:00-12:00 13:00-17:00") << "the week's Thursday";
    EXPECT_EQ(PeriodOf(Day(2024, 3, 8)), "off") << "Friday no longer works";
    EXPECT_EQ(PeriodOf(Day(2024, 3, 9)), "off") << "a Saturday exception that says what the week says";
    EXPECT_EQ(PeriodOf(Day(2024, 3, 16)), "working 09:00-11:30") << "the week's Saturday";

    // The range takes the second day of the night edit and the whole two-shift day, so the
    // exception of 4-5 March has to be split and keep the 4th. With setDefault the edit needs no
    // working flag.
    CalendarDaysEdit back = Days(Day(2024, 3, 5), Day(2024, 3, 6));
    back.setDefault = true;
    App().EditBaseCalendarDays("Night Shift", back);
    EXPECT_EQ(PeriodOf(Day(2024, 3, 4)), "working 22:00-00:00") << "outside the days given back";
    EXPECT_EQ(PeriodOf(Day(2024, 3, 5)), "working 08:00-12:00 13:00-17:00");

    App().ResetBaseCalendar("Night Shift");
    EXPECT_EQ(PeriodOf(Day(2024, 3, 4)), "working 08:00-12:00 13:00-17:00");
    EXPECT_EQ(PeriodOf(Day(2024, 3, 8)), "working 08:00-12:00 13:00-17:00");
}

TEST_F(CalendarTest, BlocksOfYearsAreKeptAsRangesAndQueriedByDay) {
    // The 24-hour pattern of the plan calendars: 731-day whole-day blocks with
    // one non-working day between them, from 1984 to 2049.
    long blocks = 0;
    // A block runs from s to s + 730 and the next starts 732 days after s: 1 January 1984 to 31
    // December 1985, a gap on 1 January 1986, then again from the 2nd. The 24107 days hold 32 such
    // steps (23424 days) and a last block of 683 days, 33 in all.
    for (Date s = Day(1984, 1, 1); s <= Day(2049, 12, 31);) {
        const Date e = std::min(Date(s.Serial() + 730), Day(2049, 12, 31));
        CalendarDaysEdit whole = Days(s, e);
        whole.working = true;
        // Midnight to midnight means the whole day and not an empty shift, hence the 1440 minutes
        // below.
        whole.shiftStart[0] = "00:00 AM";
        whole.shiftFinish[0] = "00:00 AM";
        App().EditBaseCalendarDays("Night Shift", whole);
        ++blocks;
        s = Date(e.Serial() + 1);
        // After the last block s is 1 January 2050, and going on would write a gap past the end of
        // the range.
        if (s > Day(2049, 12, 31)) break;
        CalendarDaysEdit gap = Days(s, s);
        gap.working = false;
        App().EditBaseCalendarDays("Night Shift", gap);
        s = Date(s.Serial() + 1);
    }
    EXPECT_EQ(blocks, 33);
    EXPECT_EQ(PeriodOf(Day(1984, 1, 1)), "working 00:00-00:00");
    EXPECT_EQ(PeriodOf(Day(1986, 1, 1)), "off") << "the first day between blocks";
    EXPECT_EQ(PeriodOf(Day(2048, 2, 18)), "working 00:00-00:00") << "the last block begins";
    const CalendarPeriod day = plan_.BaseCalendars().Item("Night Shift").Period(Variant(Day(2030, 6, 1)), Variant(Day(2030, 6, 1)));
    EXPECT_DOUBLE_EQ(day.WorkingMinutes(), 1440);
}

TEST_F(CalendarTest, ResourceCalendarHoldsItsExceptionsOverItsBaseCalendar) {
    App().SetResourceField("Name", Variant("Ann"), 1);
    Resource ann = plan_.Resources().Item(1);
    ann.SetBaseCalendar("Night Shift");
    CalendarDaysEdit weekend = Days(Day(2024, 3, 9), Day(2024, 3, 9));
    weekend.working = true;
    weekend.shiftStart[0] = "06:00 AM";
    weekend.shiftFinish[0] = "10:00 AM";
    App().EditResourceCalendarDays(plan_.Name(), "Ann", weekend);
    // The base calendar changes after Ann was put on it, so this day off reaches her only if her
    // calendar looks the base up instead of keeping a copy from that moment.
    CalendarDaysEdit baseOff = Days(Day(2024, 3, 11), Day(2024, 3, 11));
    baseOff.working = false;
    App().EditBaseCalendarDays("Night Shift", baseOff);

    // Asks for ann.Calendar() on each call, so the same lambda also answers for the calendar she
    // has after the reset.
    auto minutes = [&](Date d) { return ann.Calendar().Period(Variant(d), Variant(d)).WorkingMinutes(); };
    EXPECT_DOUBLE_EQ(minutes(Day(2024, 3, 9)), 240) << "her own Saturday";
    EXPECT_DOUBLE_EQ(minutes(Day(2024, 3, 11)), 0) << "the base calendar's exception";
    EXPECT_DOUBLE_EQ(minutes(Day(2024, 3, 12)), 480) << "the base calendar's week";
    EXPECT_EQ(Text(ann.Calendar().Period(Variant(Day(2024, 3, 9)), Variant(Day(2024, 3, 9))).ShiftStart(1)),
              "1899-12-30 06:00:00");

    App().ResetResourceCalendar(plan_.Name(), "Ann", "Standard");
    EXPECT_EQ(ann.BaseCalendar(), "Standard");
    EXPECT_DOUBLE_EQ(minutes(Day(2024, 3, 9)), 0) << "her exceptions are gone";
    EXPECT_DOUBLE_EQ(minutes(Day(2024, 3, 11)), 480) << "Standard has no exception there";
}

TEST_F(CalendarTest, EditsThatCannotBeMadeAreRefused) {
    struct Case {
        const char* name;
        CalendarDaysEdit edit;
        long error;
    };
    // Edits 4 March, the day read again after the loop, so a refused edit that had still written
    // something would show there.
    auto shift = [](const char* start, const char* finish) {
        CalendarDaysEdit e = Days(Day(2024, 3, 4), Day(2024, 3, 4));
        e.working = true;
        e.shiftStart[0] = start;
        e.shiftFinish[0] = finish;
        return e;
    };
    CalendarDaysEdit overlap = shift("08:00 AM", "12:00 PM");
    overlap.shiftStart[1] = "11:00 AM";
    overlap.shiftFinish[1] = "01:00 PM";
    CalendarDaysEdit early = Days(Day(1983, 12, 31), Day(1984, 1, 2));
    early.working = false;
    CalendarDaysEdit backwards = Days(Day(2024, 3, 5), Day(2024, 3, 4));
    backwards.working = false;
    CalendarDaysEdit nothing = Days(Day(2024, 3, 4), Day(2024, 3, 4));
    const Case cases[] = {
        {"a time that is none", shift("8 o'clock", "12:00 PM"), err::InvalidArgument},
        {"a shift ending before it starts", shift("05:00 PM", "08:00 AM"), err::InvalidArgument},
        {"overlapping shifts", overlap, err::InvalidArgument},
        {"a day before 1984", early, err::InvalidArgument},
        {"the last day before the first", backwards, err::InvalidArgument},
        {"no working flag and no shifts", nothing, err::InvalidArgument},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_RAISES(App().EditBaseCalendarDays("Night Shift", c.edit), c.error);
    }
    EXPECT_EQ(PeriodOf(Day(2024, 3, 4)), "working 08:00-12:00 13:00-17:00") << "nothing was changed";
    // The edits from here on are valid in themselves, so the error can come from the calendar or
    // resource name alone. Bad times and days raise InvalidArgument, names that do not fit raise
    // MethodFailed.
    EXPECT_RAISES(App().EditBaseCalendarDays("Day Shift", shift("08:00 AM", "12:00 PM")), err::MethodFailed);
    EXPECT_RAISES(App().CreateBaseCalendar("Night Shift"), err::MethodFailed);
    EXPECT_RAISES(App().ResetBaseCalendar("Day Shift"), err::MethodFailed);
    EXPECT_RAISES(App().EditResourceCalendarDays(plan_.Name(), "Nobody", shift("08:00 AM", "12:00 PM")), err::MethodFailed);
}

TEST_F(CalendarTest, DeletingACalendarMovesItsResourcesToThePlansCalendar) {
    App().SetResourceField("Name", Variant("Ann"), 1);
    plan_.Resources().Item(1).SetBaseCalendar("Night Shift");
    App().DeleteBaseCalendar("Night Shift");
    EXPECT_EQ(plan_.Resources().Item(1).BaseCalendar(), "Standard");
    EXPECT_EQ(plan_.BaseCalendars().Count(), 1);
    EXPECT_RAISES(App().DeleteBaseCalendar("Standard"), err::MethodFailed) << "the plan's own calendar";
}

}  // namespace
}  // namespace orlan::project::testing
