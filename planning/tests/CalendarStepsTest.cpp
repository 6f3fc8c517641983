#include <gtest/gtest.h>

#include <algorithm>

#include "PlanUpdateFixture.h"
#include "orlan/project/Calendar.h"
#include "orlan/project/Plan.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

struct clsMSPPlanUpdateCalendarAccess {
    static bool ResetWorkingTimesFor24Hours(clsMSPPlanUpdate& update, const std::string& calendar) {
        return update.ResetWorkingTimesFor24Hours(calendar);
    }
    static bool SetBaseCalendarNonWorking(clsMSPPlanUpdate& update, std::int16_t id, const std::string& calendar) {
        return update.SetBaseCalendarNonWorking(id, calendar);
    }
    static bool SetBaseCalendar24HourControl(clsMSPPlanUpdate& update, std::int16_t id, const std::string& calendar) {
        return update.SetBaseCalendar24HourControl(id, calendar);
    }
};

namespace {

using testing::PlanUpdateTest;

orlan::Variant TimeOfDay(int hour, int minute = 0, int second = 0) {
    return orlan::Variant(orlan::JoinDate({1899, 12, 30, hour, minute, second}));
}

// A plan P1-Web with the base calendar "Roster", opened through the plan update.
class CalendarStepsTest : public PlanUpdateTest {
protected:
    void OpenPlan(const orlan::Variant& startYear = 0) {
        Initialise("14", startYear);
        WritePlanFile("P1-Web.mpp", "Roster");
        ASSERT_TRUE(update->pOpen_MPP_ORLAN_Project("P1", "Web", false, false));
        App().ClearCallLog();
    }
    // Calendar 1: Monday to Friday, 08:00 to 12:00 and 13:00 to 17:00.
    void AddOfficeWeek() {
        Insert("WorkCalendarNames",
               {{"wcnmCalendarName", "Roster"}, {"wcnmWorkingDayMon", true}, {"wcnmWorkingDayTue", true},
                {"wcnmWorkingDayWed", true}, {"wcnmWorkingDayThu", true}, {"wcnmWorkingDayFri", true},
                {"wcnmDefaultStartTime1", TimeOfDay(8)}, {"wcnmDefaultEndTime1", TimeOfDay(12)},
                {"wcnmDefaultStartTime2", TimeOfDay(13)}, {"wcnmDefaultEndTime2", TimeOfDay(17)},
                {"wcnmDefaultStartTime3", TimeOfDay(0)}, {"wcnmDefaultEndTime3", TimeOfDay(0)}});
    }
    void AddDay(int calendarID, orlan::Date day, const orlan::Variant& nonWorking, const char* start1 = "08:00:00",
                const char* end1 = "12:00:00", const char* start2 = "13:00:00", const char* end2 = "17:00:00",
                const orlan::Variant& start3 = orlan::Variant::Null(), const orlan::Variant& end3 = orlan::Variant::Null()) {
        Insert("WorkCalendars", {{"wcalCalendarID", calendarID}, {"wcalDay", day}, {"wcalNonWorkingTime", nonWorking},
                                 {"wcalStartTime1", start1}, {"wcalEndTime1", end1}, {"wcalStartTime2", start2},
                                 {"wcalEndTime2", end2}, {"wcalStartTime3", start3}, {"wcalEndTime3", end3}});
    }
    orlan::project::CalendarWeekDay WeekDay(int day) {
        return App().ActivePlan().BaseCalendars().Item("Roster").WeekDay(day);
    }
    std::string ShiftText(int day, int shift) {
        const auto s = WeekDay(day).Shift(shift);
        if (s.Start().IsEmpty()) return "-";
        return orlan::Format(s.Start(), "hh:nn") + "-" + orlan::Format(s.Finish(), "hh:nn");
    }
    std::vector<std::string> Edits() const { return CallsOf("EditBaseCalendarDays"); }
    static std::string Day(int year, int month, int day) {
        return orlan::Format(orlan::Variant(orlan::DateSerial(year, month, day)), "dd/mm/yyyy");
    }
    static std::string Range(const std::string& first, const std::string& last) {
        return "\"Roster\", \"" + first + "\", \"" + last + "\"";
    }
    static std::string Shifts(const char* finish) {
        return std::string(", working=True, shift1=\"00:00 AM\"-\"") + finish +
               "\", shift2=\"\"-\"\", shift3=\"\"-\"\", shift4=\"\"-\"\", shift5=\"\"-\"\", default=False";
    }
    static std::string NonWorking(const std::string& first, const std::string& last) {
        return Range(first, last) + ", working=False";
    }
    static std::string OneMinute(const std::string& day) { return Range(day, day) + Shifts("00:01 AM"); }
    static std::string WholeDays(const std::string& first, const std::string& last) {
        return Range(first, last) + Shifts("00:00 AM");
    }
    // Reopens the plan on new planning parameters, with calendar 1 generated from firstDay to lastDay.
    void Generate(orlan::Date firstDay, orlan::Date lastDay, const orlan::Variant& startYear = 0) {
        update.reset();
        App().Quit();
        Execute("DELETE FROM WorkCalendars");
        Execute("DELETE FROM WorkCalendarNames");
        Execute("DELETE FROM ProjectOrlanParameters");
        OpenPlan(startYear);
        AddOfficeWeek();
        const long calendarID = orlan::CLng(Scalar("SELECT MAX(wcnmCalendarID) FROM WorkCalendarNames"));
        // Fridays at the default times, which the day-by-day step does not write.
        AddDay(calendarID, firstDay, false);
        if (lastDay.Serial() != firstDay.Serial()) AddDay(calendarID, lastDay, false);
        calendarID_ = static_cast<std::int16_t>(calendarID);
    }
    bool UpdateCalendar() { return update->pUPDATE_MPP_WorkingCalendar("P1", "Web", calendarID_, "Roster"); }
    bool FillBefore() { return clsMSPPlanUpdateCalendarAccess::SetBaseCalendarNonWorking(*update, calendarID_, "Roster"); }
    bool FillAfter() { return clsMSPPlanUpdateCalendarAccess::SetBaseCalendar24HourControl(*update, calendarID_, "Roster"); }
    std::int16_t calendarID_ = 0;
};

TEST_F(CalendarStepsTest, TheWeekPatternAndShiftsComeFromTheWorkCalendar) {
    OpenPlan();
    AddOfficeWeek();
    EXPECT_TRUE(update->pUPDATE_MPP_WorkingCalendar("P1", "Web", 1, "Roster"));
    EXPECT_FALSE(WeekDay(1).Working());
    EXPECT_FALSE(WeekDay(7).Working());
    for (int day = 2; day <= 6; ++day) {
        EXPECT_TRUE(WeekDay(day).Working()) << day;
        EXPECT_EQ(ShiftText(day, 1), "08:00-12:00") << day;
        EXPECT_EQ(ShiftText(day, 2), "13:00-17:00") << day;
        EXPECT_EQ(ShiftText(day, 3), "-") << day;
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(CalendarStepsTest, ACalendarIdWithoutANameRowGivesTheFallbackWeek) {
    OpenPlan();
    EXPECT_TRUE(update->pUPDATE_MPP_WorkingCalendar("P1", "Web", 42, "Roster"));
    EXPECT_FALSE(WeekDay(1).Working());
    for (int day = 2; day <= 7; ++day) {
        EXPECT_EQ(ShiftText(day, 1), "00:00-00:00") << day;
        EXPECT_EQ(ShiftText(day, 2), "-") << day;
    }
}

TEST_F(CalendarStepsTest, DaysBeforeTheFirstGeneratedDayBecomeNonWorking) {
    struct Case {
        orlan::Date firstDay;
        std::vector<std::string> edits;
    };
    for (const Case& c : {Case{orlan::DateSerial(1986, 1, 3),
                               {NonWorking(Day(1984, 1, 1), Day(1985, 12, 31)), OneMinute(Day(1986, 1, 1)),
                                NonWorking(Day(1986, 1, 2), Day(1986, 1, 2))}},
                          Case{orlan::DateSerial(1986, 1, 10),
                               {NonWorking(Day(1984, 1, 1), Day(1985, 12, 31)), OneMinute(Day(1986, 1, 1)),
                                NonWorking(Day(1986, 1, 2), Day(1986, 1, 9))}},
                          Case{orlan::DateSerial(1984, 1, 6), {NonWorking(Day(1984, 1, 1), Day(1984, 1, 5))}},
                          Case{orlan::DateSerial(1983, 6, 3), {NonWorking(Day(1984, 1, 1), Day(1984, 1, 1))}}}) {
        Generate(c.firstDay, c.firstDay);
        EXPECT_TRUE(FillBefore());
        EXPECT_EQ(Edits(), c.edits) << orlan::CStr(orlan::Variant(c.firstDay));
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(CalendarStepsTest, AWholeCalendarFor24HoursIsThirtyThreeBlocksAndThirtyTwoSeparators) {
    OpenPlan();
    EXPECT_TRUE(clsMSPPlanUpdateCalendarAccess::ResetWorkingTimesFor24Hours(*update, "Roster"));
    const auto edits = Edits();
    ASSERT_EQ(edits.size(), 65u);
    EXPECT_EQ(edits.front(), WholeDays(Day(1984, 1, 1), Day(1985, 12, 31)));
    EXPECT_EQ(edits[1], NonWorking(Day(1986, 1, 1), Day(1986, 1, 1)));
    EXPECT_EQ(edits.back(), WholeDays(Day(2048, 2, 18), Day(2049, 12, 31)));
    EXPECT_EQ(std::count_if(edits.begin(), edits.end(), [](const std::string& e) { return e.find("working=False") != std::string::npos; }), 32);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(CalendarStepsTest, TheTwentyFourHourControlStartsInTheParametersYearWhenThatIsStillToCome) {
    // The clock stands in 2025.
    const orlan::Date lastOf2025 = orlan::DateSerial(2025, 12, 31);
    Generate(lastOf2025, lastOf2025, 2027);
    EXPECT_TRUE(FillAfter());
    auto edits = Edits();
    ASSERT_GE(edits.size(), 3u);
    EXPECT_EQ(edits[0], NonWorking(Day(2026, 1, 1), Day(2026, 12, 31)));
    EXPECT_EQ(edits[1], WholeDays(Day(2027, 1, 1), Day(2028, 12, 31)));
    EXPECT_EQ(edits[2], NonWorking(Day(2029, 1, 1), Day(2029, 1, 1)));
    EXPECT_EQ(edits.back(), WholeDays(Day(2049, 1, 17), Day(2049, 12, 31)));

    Generate(lastOf2025, lastOf2025, 2026);
    EXPECT_TRUE(FillAfter());
    edits = Edits();
    ASSERT_FALSE(edits.empty());
    EXPECT_EQ(edits[0], WholeDays(Day(2026, 1, 1), Day(2028, 1, 1)));

    Generate(orlan::DateSerial(2030, 6, 30), orlan::DateSerial(2030, 6, 30), 2027);
    EXPECT_TRUE(FillAfter());
    edits = Edits();
    ASSERT_FALSE(edits.empty());
    EXPECT_EQ(edits[0], WholeDays(Day(2030, 7, 1), Day(2032, 6, 30)));

    for (const orlan::Variant& year : {orlan::Variant(0), orlan::Variant(2025), orlan::Variant(2050)}) {
        Generate(lastOf2025, lastOf2025, year);
        EXPECT_TRUE(FillAfter());
        EXPECT_TRUE(Edits().empty()) << orlan::CStr(year);
    }
    Generate(orlan::DateSerial(2049, 12, 31), orlan::DateSerial(2049, 12, 31), 2026);
    EXPECT_TRUE(FillAfter());
    EXPECT_TRUE(Edits().empty());
    EXPECT_TRUE(ErrorLog().empty());

    Generate(lastOf2025, lastOf2025, orlan::Variant::Null());
    EXPECT_FALSE(FillAfter());
    EXPECT_TRUE(Edits().empty());
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL039-C77"});
}

TEST_F(CalendarStepsTest, OnlyTheDaysThatDifferFromTheDefaultWeekAreWritten) {
    // Calendar 1 works Monday to Friday, 08:00-12:00 and 13:00-17:00; 2 June 2025 is a Monday.
    Generate(orlan::DateSerial(2025, 6, 6), orlan::DateSerial(2025, 6, 6));
    const std::int16_t id = calendarID_;
    const auto day = [](int d) { return orlan::DateSerial(2025, 6, d); };
    AddDay(id, day(2), false);                                                        // as the week: not written
    AddDay(id, day(3), false, "08:00:30", "12:00:00");                                // seconds only: not written
    AddDay(id, day(4), false, "08:00:00", "16:00:00", "00:00:00", "", "09:00:00");    // shift 1 differs
    AddDay(id, day(5), true);                                                         // off on a working day
    AddDay(id, day(1), false, "09:00:00", "12:00:00", "13:00:00", "17:00:00");        // worked Sunday
    AddDay(id, day(7), true);                                                         // Saturday off: not written
    AddDay(id, day(9), orlan::Variant::Null(), "01:00:00");                           // Null: never written
    EXPECT_TRUE(UpdateCalendar());
    const std::string empty = "\"\"-\"\"";
    const std::vector<std::string> expected = {
        Range(Day(2025, 6, 4), Day(2025, 6, 4)) + ", working=True, shift1=\"08:00 AM\"-\"04:00 PM\", shift2=" + empty +
            ", shift3=" + empty + ", shift4=" + empty + ", shift5=" + empty + ", default=False",
        NonWorking(Day(2025, 6, 5), Day(2025, 6, 5)),
        Range(Day(2025, 6, 1), Day(2025, 6, 1)) + ", working=True, shift1=\"09:00 AM\"-\"12:00 PM\", shift2=\"01:00 PM\"-\"05:00 PM\", shift3=" +
            empty + ", shift4=" + empty + ", shift5=" + empty + ", default=False"};
    // The days of June 2025 (the stretch before the first generated day is filled too).
    std::vector<std::string> edits;
    for (const std::string& edit : Edits())
        if (edit.find("/06/2025") != std::string::npos) edits.push_back(edit);
    std::sort(edits.begin(), edits.end());
    auto sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(edits, sorted);
    EXPECT_EQ(CallsOf("ApplyView"), std::vector<std::string>{"0=\"Resource Sheet\", 1=True"});
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(CalendarStepsTest, StepsActOnlyOnThePlanThisInstanceOpenedAndAFailedStepAnswersFalse) {
    OpenPlan();
    AddOfficeWeek();
    App().RejectCalls("ResetBaseCalendar", 6);
    EXPECT_FALSE(update->pUPDATE_MPP_WorkingCalendar("P1", "Web", 1, "Roster"));
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL039-C07"});
    // The later steps ran all the same.
    EXPECT_TRUE(WeekDay(2).Working());
    EXPECT_EQ(ShiftText(2, 2), "13:00-17:00");

    EXPECT_TRUE(update->pDELETE_MPP_WorkingCalendar("P1", "Web", 1, "roster"));
    EXPECT_TRUE(CallsOf("DeleteBaseCalendar").empty());
    EXPECT_TRUE(update->pDELETE_MPP_WorkingCalendar("P1", "Web", 1, "Roster"));
    EXPECT_EQ(CallsOf("DeleteBaseCalendar"), std::vector<std::string>{"\"Roster\""});

    EXPECT_TRUE(update->pClose_MPP_for_Orlan_Project());
    WritePlanFile("Other.mpp", "Roster");
    orlan::project::ProjectObject holder;
    App().OpenPlan(PathOf("Other.mpp"));
    App().ClearCallLog();
    EXPECT_FALSE(update->pUPDATE_MPP_WorkingCalendar("P1", "Web", 1, "Roster"));
    EXPECT_TRUE(Edits().empty());
    EXPECT_TRUE(CallsOf("ResetBaseCalendar").empty());
}

}  // namespace
}  // namespace ProjectScheduler
