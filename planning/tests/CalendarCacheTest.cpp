/*
 * Checks the cache of calendar rows and the working minutes figured from it: which calendars a
 * resource goes by, when rows are loaded, and how much time a window or an assignment has. The
 * fixture fills a small plan with three calendars and clears the cache, which also brings it into
 * being for the thread. The look-ups for week days and exceptions answer from rows loaded
 * beforehand and see no later change in the tables until the next clear. The availability by day
 * combines both kinds of rows, the row's last day and the assignment's units, and needs no load
 * call from the test.
 */
#include <gtest/gtest.h>

#include <thread>

#include "PlanningFixture.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/modResourceCalendarHandling.h"

namespace ProjectScheduler {
namespace {

namespace calendars = modResourceCalendarHandling;
using orlan::Variant;
using testing::At;
using testing::D;

orlan::Date Plus(orlan::Date date, int days) { return orlan::Date(date.Serial() + days); }
// A time alone is a fraction of a day without a date part, the form in which the shift columns are
// filled.
orlan::Date Time(int hour, int minute = 0) { return orlan::TimeSerial(hour, minute, 0); }

constexpr std::int32_t kPlan = 1;
constexpr std::int32_t kStandard = 1;     // the plan's project calendar: 08:00-12:00 and 13:00-17:00 on weekdays
constexpr std::int32_t kAllDay = 2;       // every day from 00:00 to 00:00 of the next day
constexpr std::int32_t kOwnCalendar = 5;  // resource 10's calendar, on the standard one
constexpr std::int32_t kResource = 10;
// A Monday, so that adding 5 gives the Saturday and adding 7 the end of that week.
const orlan::Date kMonday = D(2019, 7, 1);

// A small mirrored plan: its calendars and their rows.
class CalendarTest : public testing::PlanningTest {
protected:
    CalendarTest() {
        ThisComponent().Initialize(context);
        // The header row names the project calendar by its text. A plan without this row has no
        // project calendar, even if it has a calendar called "Standard".
        Insert("MSP_PROJECTS_Lite",
               {{"PROJ_ID", kPlan}, {"PROJ_NAME", "P001-Office move.mpp"}, {"PROJ_INFO_CAL_NAME", "Standard"}});
        AddCalendar(kStandard, -1, -1, "Standard");
        AddCalendar(kAllDay, -1, -1, "24 Hours");
        // Gets no week day rows of its own, so the resource's normal week has to come from the
        // standard calendar.
        AddCalendar(kOwnCalendar, kStandard, kResource, Variant::Null());
        // Day 1 is Sunday and day 7 Saturday, so 2 to 6 are the weekdays.
        for (int day = 1; day <= 7; ++day) {
            const bool weekday = day >= 2 && day <= 6;
            // Saturday and Sunday get the shifts too, though they are marked as not working. A
            // count that looked at the shifts and ignored the mark would give 480 for them.
            AddWeekDay(kStandard, day, weekday, {{Time(8), Time(12)}, {Time(13), Time(17)}});
            // The shift ends at serial 1.0, midnight of the next day. An end of Time(0) would
            // equal its start and leave no minutes, where 1440 are wanted.
            AddWeekDay(kAllDay, day, true, {{Time(0), orlan::Date(1.0)}});
        }
        // Has to run before a look-up: the cache does not exist on a thread until its first clear.
        calendars::ClearBaseCalendarArrays();
    }

    // -1 stands for none, in the base as in the resource. A calendar without a resource is marked
    // as a base calendar.
    void AddCalendar(std::int32_t uid, std::int32_t base, std::int32_t resource, const Variant& name,
                     std::int32_t plan = kPlan) {
        Insert("MSP_CALENDARS_Lite", {{"PROJ_ID", plan},
                                      {"CAL_UID", uid},
                                      {"CAL_BASE_UID", base},
                                      {"RES_UID", resource},
                                      {"CAL_IS_BASE_CAL", resource == -1},
                                      {"CAL_NAME", name}});
    }
    using Shifts = std::vector<std::pair<orlan::Date, orlan::Date>>;
    // The column numbers start at 1, so the second shift fills CD_FROM_TIME2 and CD_TO_TIME2.
    // Columns of shifts not given are left out of the insert.
    testing::Row ShiftColumns(const Shifts& shifts) {
        testing::Row row;
        for (std::size_t i = 0; i < shifts.size(); ++i) {
            row.push_back({"CD_FROM_TIME" + std::to_string(i + 1), shifts[i].first});
            row.push_back({"CD_TO_TIME" + std::to_string(i + 1), shifts[i].second});
        }
        return row;
    }
    void AddWeekDay(std::int32_t calendar, int day, bool working, const Shifts& shifts) {
        testing::Row row = {
            {"PROJ_ID", kPlan}, {"CAL_UID", calendar}, {"CD_DAY_OR_EXCEPTION", day}, {"CD_WORKING", working ? 1 : 0}};
        const testing::Row times = ShiftColumns(shifts);
        row.insert(row.end(), times.begin(), times.end());
        Insert("MSP_CALENDAR_DATA", row);
    }
    // An exception is a row with 0 in place of the week day. Both dates belong to the period, so
    // one day has the same date twice.
    void AddException(std::int32_t calendar, orlan::Date from, orlan::Date to, bool working,
                      const Shifts& shifts = {}) {
        testing::Row row = {{"PROJ_ID", kPlan},         {"CAL_UID", calendar},
                            {"CD_DAY_OR_EXCEPTION", 0}, {"CD_WORKING", working ? 1 : 0},
                            {"CD_FROM_DATE", from},     {"CD_TO_DATE", to}};
        const testing::Row times = ShiftColumns(shifts);
        row.insert(row.end(), times.begin(), times.end());
        Insert("MSP_CALENDAR_DATA", row);
    }

    // The resource's calendars as found for a timephased row of the plan.
    std::pair<std::int32_t, std::int32_t> CalendarsOf(std::int32_t plan, std::int32_t resource) {
        // Makes a record with the two columns the look-up needs, without a table behind it, so
        // plans and resources that do not exist can be asked for too.
        orlan::data::Recordset row;
        row.Open("SELECT " + std::to_string(plan) + " AS PROJ_ID, " + std::to_string(resource) + " AS RES_UID",
                 db.Connection());
        // Starts at 99, an id no calendar has, so that a -1 in the result must have been set by
        // the look-up.
        std::int32_t own = 99, base = 99;
        EXPECT_TRUE(calendars::FindResourceCalendar(row, own, base));
        return {own, base};
    }

    double WeekDayMinutes(std::int32_t calendar, orlan::Date start, orlan::Date end) {
        // Starts at -1, so that a result of 0 is known to come from the look-up. The calendar has
        // to be loaded already, or the expectation fails.
        double minutes = -1;
        EXPECT_TRUE(calendars::FindResourceAvailabilityByWeekDay(kPlan, calendar, start, end, minutes));
        return minutes;
    }
};

TEST_F(CalendarTest, AResourceHasItsOwnCalendarElseThePlansElseNone) {
    // A calendar of resource 11 that rests on no other: its base comes back as -1.
    AddCalendar(6, -1, 11, Variant::Null());
    AddCalendar(1, -1, -1, "Standard", 2);  // plan 2 has no header row, so no project calendar
    EXPECT_EQ(CalendarsOf(kPlan, kResource), std::make_pair(kOwnCalendar, kStandard));
    EXPECT_EQ(CalendarsOf(kPlan, 11), std::make_pair(6, -1));
    // Resource 12 has no calendar, so the plan's calendar takes both places.
    EXPECT_EQ(CalendarsOf(kPlan, 12), std::make_pair(kStandard, kStandard));
    EXPECT_EQ(CalendarsOf(2, kResource), std::make_pair(-1, -1));
    // An unknown plan is no failure either: the look-up still returns true and gives -1 twice.
    EXPECT_EQ(CalendarsOf(3, kResource), std::make_pair(-1, -1));
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(CalendarTest, ACalendarIsLoadedOncePerClear) {
    EXPECT_TRUE(calendars::IsBaseCalendarLoaded(0, 0));  // the zero record
    EXPECT_FALSE(calendars::IsBaseCalendarLoaded(kPlan, kStandard));
    EXPECT_TRUE(calendars::LoadResourceAvailabilityByDay(kPlan, kStandard));
    EXPECT_TRUE(calendars::IsBaseCalendarLoaded(kPlan, kStandard));
    // Two shifts of four hours make 480 minutes.
    EXPECT_EQ(WeekDayMinutes(kStandard, kMonday, Plus(kMonday, 1)), 480);

    // Rows changed after the load are not seen until the next clear.
    Execute("UPDATE MSP_CALENDAR_DATA SET CD_WORKING = 0 WHERE CAL_UID = 1");
    EXPECT_EQ(WeekDayMinutes(kStandard, kMonday, Plus(kMonday, 1)), 480);
    calendars::ClearBaseCalendarArrays();
    // A second clear in a row must do no harm to a cache that is already empty.
    calendars::ClearBaseCalendarArrays();
    EXPECT_FALSE(calendars::IsBaseCalendarLoaded(kPlan, kStandard));
    double minutes = -1;
    // For a calendar that is not loaded the look-up returns false but still sets the minutes to 0.
    // The return value is what tells this from a day without work.
    EXPECT_FALSE(calendars::FindResourceAvailabilityByWeekDay(kPlan, kStandard, kMonday, Plus(kMonday, 1), minutes));
    EXPECT_EQ(minutes, 0);
    calendars::LoadResourceAvailabilityByDay(kPlan, kStandard);
    // The shifts are still in the rows. The changed working mark alone brings the day to 0.
    EXPECT_EQ(WeekDayMinutes(kStandard, kMonday, Plus(kMonday, 1)), 0);

    // A calendar without rows counts as loaded all the same.
    EXPECT_FALSE(calendars::LoadResourceAvailabilityByDay(kPlan, 77));
    EXPECT_TRUE(calendars::IsBaseCalendarLoaded(kPlan, 77));
    EXPECT_TRUE(ErrorLog().empty());
}

// Exception periods are kept for a window of dates. A request inside that window needs no new
// load, while one reaching further back does.
TEST_F(CalendarTest, AWiderWindowOfExceptionPeriodsIsLoadedAgain) {
    const orlan::Date from = D(2019, 1, 1), to = D(2019, 12, 31);
    AddException(kOwnCalendar, D(2019, 7, 1), D(2019, 7, 5), false);
    AddException(kOwnCalendar, D(1983, 12, 1), D(1983, 12, 2), false);  // before every window asked for
    EXPECT_FALSE(calendars::IsResourceBaseCalendarLoaded(kPlan, kResource, kOwnCalendar, from, to));
    EXPECT_TRUE(calendars::LoadResourceAvailabilityByException(kPlan, kResource, kOwnCalendar, from, to));
    EXPECT_TRUE(calendars::IsResourceBaseCalendarLoaded(kPlan, kResource, kOwnCalendar, D(2019, 3, 1), to));
    // 1984 lies before the loaded window, so the answer is false. The question itself records the
    // wider window, and the same question then gives true before a load has run. A caller that
    // gets false therefore has to load right away.
    EXPECT_FALSE(calendars::IsResourceBaseCalendarLoaded(kPlan, kResource, kOwnCalendar, D(1984, 1, 1), to));
    EXPECT_TRUE(calendars::IsResourceBaseCalendarLoaded(kPlan, kResource, kOwnCalendar, D(1984, 1, 1), to));
    // False means here that no period falls into the window asked for, since the one in July
    // starts after 1 June.
    EXPECT_FALSE(calendars::LoadResourceAvailabilityByException(kPlan, kResource, kOwnCalendar, from, D(2019, 6, 1)));

    double minutes = -1;
    // True says that a period covers the day, not that there is time to work: the resource is
    // away, so the minutes are 0.
    EXPECT_TRUE(calendars::FindResourceAvailabilityException(kPlan, kResource, kOwnCalendar, D(2019, 7, 3),
                                                             D(2019, 7, 4), minutes));
    EXPECT_EQ(minutes, 0);
    // The period of 1983 ended before the earliest window asked for, so it was not loaded and is
    // not found.
    EXPECT_FALSE(calendars::FindResourceAvailabilityException(kPlan, kResource, kOwnCalendar, D(1983, 12, 1),
                                                              D(1983, 12, 2), minutes));
}

TEST_F(CalendarTest, TheMinutesOfADaysWindow) {
    calendars::LoadResourceAvailabilityByDay(kPlan, kStandard);
    calendars::LoadResourceAvailabilityByDay(kPlan, kAllDay);
    const orlan::Date endOfDay = At(2019, 7, 1, 23, 59, 59);
    // A window is cut against each shift: from 09:30 there remain 2.5 + 4 hours, or 390 minutes.
    // An end of 23:59:59 counts as the full day, so the calendar open all day gives 1440 and not
    // one second less.
    const struct {
        std::int32_t calendar;
        orlan::Date start, end;
        double minutes;
    } cases[] = {
        {kStandard, kMonday, endOfDay, 480},
        {kStandard, At(2019, 7, 1, 9, 30), endOfDay, 390},
        {kStandard, kMonday, At(2019, 7, 1, 10, 0), 120},
        {kStandard, At(2019, 7, 1, 12, 15), At(2019, 7, 1, 12, 45), 0},
        {kStandard, kMonday, Plus(kMonday, 1), 480},                   // to the next day's 00:00: the whole day
        {kStandard, At(2019, 7, 1, 14, 0), At(2019, 7, 1, 10, 0), 0},  // an end before the start
        {kStandard, D(2019, 7, 6), D(2019, 7, 7), 0},                  // Saturday
        {kAllDay, kMonday, endOfDay, 1440},
        {kAllDay, At(2019, 7, 1, 6, 0), endOfDay, 1080},
        {kAllDay, kMonday, At(2019, 7, 1, 22, 0), 1320},
        {kAllDay, kMonday, Plus(kMonday, 1), 1440},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WeekDayMinutes(c.calendar, c.start, c.end), c.minutes)
            << c.calendar << " " << c.start.Serial() << " " << c.end.Serial();
}

TEST_F(CalendarTest, ThePlanCalendarsDoNotExistBeforeTheirFirstClear) {
    // The constructor cleared the cache on the main thread, but each thread has a cache of its
    // own, so this one starts without. The join makes sure that both calls are logged before the
    // log is read.
    std::thread([] {
        // A thread of its own has no cache yet.
        EXPECT_FALSE(calendars::IsBaseCalendarLoaded(0, 0));
        double minutes = -1;
        EXPECT_FALSE(
            calendars::FindResourceAvailabilityByWeekDay(kPlan, kStandard, kMonday, Plus(kMonday, 1), minutes));
    }).join();
    std::vector<std::string> logged;
    for (const auto& entry : host.Events().Entries()) logged.push_back(entry.text);
    // One entry for each of the two calls, in their order. They are looked for in the host's event
    // log.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("COMMD019-MSP08:- Is Base Calendar Loaded.\r\n"), std::string::npos);
    EXPECT_NE(logged[1].find("COMMD019-MSP05:- Find Resource Availability By Day.\r\n"), std::string::npos);
}

// ---- Availability of an assignment, day by day

class AvailabilityTest : public CalendarTest {
protected:
    // A timephased row of the resource's assignment with its last day and units.
    double Availability(std::int32_t base, std::int32_t own, std::int32_t resource, orlan::Date start, orlan::Date end,
                        const Variant& lastDay = D(2019, 12, 31), const Variant& units = 1.0, bool expected = true) {
        // Leaves one assignment and one time-phased row per call, so that the join below yields a
        // single record even when a test calls this several times.
        Execute("DELETE FROM MSP_ASSIGNMENTS_Lite");
        Execute("DELETE FROM MSP_TIMEPHASED_DATA_Lite");
        Insert("MSP_ASSIGNMENTS_Lite",
               {{"PROJ_ID", kPlan}, {"ASSN_UID", 1}, {"TASK_UID", 1}, {"RES_UID", resource}, {"ASSN_UNITS", units}});
        // The date of this row is the last day that may be counted, whatever the range asked for.
        Insert("MSP_TIMEPHASED_DATA_Lite",
               {{"PROJ_ID", kPlan}, {"TD_UID", 1}, {"TD_REF_UID", 1}, {"TD_DATE", lastDay}, {"TD_VALUE", 480000.0}});
        orlan::data::Recordset row;
        row.Open(
            "SELECT MSP_TIMEPHASED_DATA_Lite.TD_DATE, MSP_ASSIGNMENTS_Lite.PROJ_ID, "
            "MSP_ASSIGNMENTS_Lite.RES_UID, MSP_ASSIGNMENTS_Lite.ASSN_UNITS FROM MSP_TIMEPHASED_DATA_Lite "
            "INNER JOIN MSP_ASSIGNMENTS_Lite ON MSP_ASSIGNMENTS_Lite.PROJ_ID = MSP_TIMEPHASED_DATA_Lite.PROJ_ID "
            "AND MSP_ASSIGNMENTS_Lite.ASSN_UID = MSP_TIMEPHASED_DATA_Lite.TD_REF_UID",
            db.Connection());
        double minutes = -1;
        // The outcome is compared with the expected one and the minutes are returned in either
        // case, so that a test can look at what a failed call leaves behind.
        EXPECT_EQ(calendars::FindResourceAvailabilityByDay(row, base, own, resource, start, end, minutes), expected);
        return minutes;
    }
};

TEST_F(AvailabilityTest, TheWorkingWeekCountsEachWholeDay) {
    // Serves below as the day asked for and as the row's last day, which shows that the last day
    // itself still counts: 480 * 0.5 = 240.
    const orlan::Date friday = D(2019, 7, 5);
    // Monday to Sunday: five working days of 480 minutes.
    EXPECT_EQ(Availability(kStandard, kOwnCalendar, kResource, kMonday, Plus(kMonday, 7)), 2400);
    // One whole day, at half time.
    EXPECT_EQ(Availability(kStandard, kOwnCalendar, kResource, friday, At(2019, 7, 5, 23, 59, 59), friday, 0.5), 240);
    // Not past the row's last day, nor when the range starts after it.
    EXPECT_EQ(Availability(kStandard, kOwnCalendar, kResource, kMonday, Plus(kMonday, 7), D(2019, 7, 2)), 960);
    EXPECT_EQ(Availability(kStandard, kOwnCalendar, kResource, kMonday, Plus(kMonday, 7), D(2019, 6, 30)), 0);
    // No calendars at all: nothing is available, and that is no failure.
    EXPECT_EQ(Availability(-1, -1, kResource, kMonday, Plus(kMonday, 7)), 0);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(AvailabilityTest, ExceptionPeriodsGovernTheirDays) {
    // The resource is away on Tuesday; the plan works a short Wednesday and a Saturday.
    AddException(kOwnCalendar, D(2019, 7, 2), D(2019, 7, 2), false);
    // Covers Tuesday as well, when the resource is away. The resource's own exception comes before
    // the plan's, so that day gives 0 and not 120.
    AddException(kStandard, D(2019, 7, 2), D(2019, 7, 3), true, {{Time(9), Time(11)}});
    AddException(kStandard, D(2019, 7, 3), D(2019, 7, 3), false);  // overlapped: the first loaded governs
    AddException(kStandard, D(2019, 7, 6), D(2019, 7, 6), true, {{Time(10), Time(14)}});
    const double week = Availability(kStandard, kOwnCalendar, kResource, kMonday, Plus(kMonday, 7));
    // Monday to Sunday, 1800 in all: Wednesday has the short shift of two hours, Thursday and
    // Friday the normal week, Saturday the four hours of its exception.
    EXPECT_EQ(week, 480 + 0 + 120 + 480 + 480 + 240 + 0);
    // Without its own calendar the resource works the plan's short Tuesday.
    EXPECT_EQ(Availability(kStandard, -1, kResource, D(2019, 7, 2), D(2019, 7, 3)), 120);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(AvailabilityTest, UnitsThatAreNotThereFailWithTheUnscaledMinutes) {
    // The minutes are summed before the units are applied. With Null units the last step fails,
    // and the 480 of Monday are left as they were.
    EXPECT_EQ(Availability(kStandard, kOwnCalendar, kResource, kMonday, Plus(kMonday, 1), D(2019, 12, 31),
                           Variant::Null(), false),
              480);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMMD019-MSP02"});
    // A search from position 0 that must also end there: the description has to begin with this
    // text.
    EXPECT_EQ(ErrorLog()[0].description.rfind("COMMD019-MSP02:- Find Resource Availability - Proj/ResCal/Day.\r\n", 0),
              0u);
}

}  // namespace
}  // namespace ProjectScheduler
