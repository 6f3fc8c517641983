#include <gtest/gtest.h>

#include <functional>

#include "AvailabilityFixture.h"
#include "orlan/testkit/StatementFailure.h"
#include "orlan/value/Clock.h"

namespace CapacityPlanner::testing {
namespace {

using orlan::Variant;

// A master calendar of its own, with no day yet; the clock stands at
// 14:35:20 on 6 May 2024.
class MaintenanceTest : public AvailabilityTest {
protected:
    MaintenanceTest() { master = AddCalendarName("Ann Able Master Calendar-E1"); }

    Values DayRow(std::int32_t calendar, orlan::Date day) const {
        const auto rows = RowsOf("SELECT * FROM WorkCalendars WHERE wcalCalendarID = " + std::to_string(calendar) +
                                 " AND wcalDay = '" + orlan::IsoDate(day) + "'");
        return rows.empty() ? Values{} : rows.front();
    }
    static bool Flag(const Variant& value) { return !value.IsNull() && orlan::CLng(value) != 0; }

    std::shared_ptr<orlan::ManualClock> clock =
        std::make_shared<orlan::ManualClock>(orlan::JoinDate({2024, 5, 6, 14, 35, 20}));
    orlan::ScopedClock scopedClock{clock};
    std::int32_t master = 0;
};

TEST_F(MaintenanceTest, TheNameRowIsASystemControlledCalendarNamedAfterTheEmployee) {
    ASSERT_TRUE(availability.pCreateEmployeeMasterCalendarName("E'7", "Di O'Dea"));
    const auto rows = RowsOf("SELECT * FROM WorkCalendarNames WHERE wcnmCalendarName = 'Di O''Dea Master Calendar-E''7'");
    ASSERT_EQ(rows.size(), 1u);
    const Values& row = rows.front();
    EXPECT_EQ(orlan::CDate(row.at("wcnmCreatedDate")), orlan::DateSerial(2024, 5, 6));
    EXPECT_EQ(orlan::CDate(row.at("wcnmLastUpdatedDate")), orlan::DateSerial(2024, 5, 6));
    EXPECT_EQ(orlan::Format(row.at("wcnmCreatedTime"), "hh:nn:ss"), "14:35:00");
    EXPECT_EQ(orlan::Format(row.at("wcnmLastUpdatedTime"), "hh:nn:ss"), "14:35:00");
    EXPECT_EQ(orlan::CStr(row.at("wcnmCreatedBySystemUserID")), "tester");
    EXPECT_EQ(orlan::CStr(row.at("wcnmLastUpdatedBySystemUserID")), "tester");
    for (const char* day : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"})
        EXPECT_FALSE(Flag(row.at(std::string("wcnmWorkingDay") + day))) << day;
    EXPECT_FALSE(Flag(row.at("wcnmTimeZoneAllowForDST")));
    EXPECT_TRUE(Flag(row.at("wcnmIsSystemControlledCalendar")));
    for (const char* unset : {"wcnmCompanyID", "wcnmTimeZoneID", "wcnmDefaultStartTime1", "wcnmDefaultEndTime6",
                              "wcnmDefaultHoursPerDay", "wcnmLastPlanningUpdatedDateTime",
                              "wcnmLastPlanningUpdatedBySystemUserID"})
        EXPECT_TRUE(row.at(unset).IsNull()) << unset;

    // No existing row is looked for.
    ASSERT_TRUE(availability.pCreateEmployeeMasterCalendarName("E'7", "Di O'Dea"));
    EXPECT_EQ(Count("WorkCalendarNames", "wcnmCalendarName = 'Di O''Dea Master Calendar-E''7'"), 2);
}

TEST_F(MaintenanceTest, AnEmptyCalendarHasANonWorkingDayOfNoHoursForEveryDateOfDays) {
    EXPECT_FALSE(availability.pCreateEMPTYEmployeeMasterCalendar(master));  // DAYS holds no date
    EXPECT_EQ(Count("WorkCalendars", "wcalCalendarID = " + std::to_string(master)), 0);

    for (int day = 1; day <= 3; ++day) Insert("DAYS", {{"Day", D(2024, 7, day)}});
    ASSERT_TRUE(availability.pCreateEMPTYEmployeeMasterCalendar(master));
    EXPECT_EQ(DaysOf(master), (std::vector<std::string>{"2024-07-01=0", "2024-07-02=0", "2024-07-03=0"}));
    const Values row = DayRow(master, D(2024, 7, 2));
    EXPECT_FALSE(Flag(row.at("wcalWorkingDay")));
    EXPECT_FALSE(Flag(row.at("wcalUseDefaultTimes")));
    EXPECT_TRUE(Flag(row.at("wcalNonWorkingTime")));
    for (const char* shift : {"StartTime1", "EndTime1", "StartTime3", "EndTime6"})
        EXPECT_EQ(orlan::CStr(row.at(std::string("wcal") + shift)), "00:00") << shift;
    EXPECT_TRUE(row.at("wcalCompanyID").IsNull());

    // A date the calendar holds already refuses them all: none is added twice.
    Insert("DAYS", {{"Day", D(2024, 7, 4)}});
    EXPECT_FALSE(availability.pCreateEMPTYEmployeeMasterCalendar(master));
    EXPECT_EQ(DaysOf(master).size(), 3u);
}

TEST_F(MaintenanceTest, CopyingTakesTheBaseCalendarsDaysOfTheSpanUnchanged) {
    ASSERT_TRUE(availability.pCreateEmployeeMasterCalendarDays(master, fiveDay, D(2024, 1, 12), D(2024, 1, 15)));
    EXPECT_EQ(DaysOf(master),
              (std::vector<std::string>{"2024-01-12=8", "2024-01-13=0", "2024-01-14=0", "2024-01-15=8"}));
    const Values copied = DayRow(master, D(2024, 1, 13));
    const Values base = DayRow(fiveDay, D(2024, 1, 13));
    auto text = [](const Variant& value) { return value.IsNull() ? std::string("Null") : orlan::CStr(value); };
    ASSERT_EQ(copied.size(), base.size());
    for (const auto& [column, value] : base) {
        if (column == "wcalCalendarID") continue;
        EXPECT_EQ(text(copied.at(column)), text(value)) << column;
    }

    // A span that ends before it begins copies nothing.
    EXPECT_TRUE(availability.pCreateEmployeeMasterCalendarDays(master, fiveDay, D(2024, 2, 10), D(2024, 2, 1)));
    EXPECT_EQ(DaysOf(master).size(), 4u);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(MaintenanceTest, DeletingWithoutADateCoversEveryDayFrom1984To2049) {
    struct Case {
        const char* name;
        Variant first, last;
        std::vector<std::string> left;
    } cases[] = {
        {"no dates", Variant::Missing(), Variant::Missing(), {"1983-12-31=1", "2050-01-01=1"}},
        {"only the first", D(2000, 6, 1), Variant::Missing(),
         {"1983-12-31=1", "1984-01-01=1", "2050-01-01=1"}},
        {"only the last", Variant::Missing(), D(2000, 6, 1),
         {"1983-12-31=1", "2049-12-31=1", "2050-01-01=1"}},
        {"both", D(2000, 6, 1), D(2000, 6, 1),
         {"1983-12-31=1", "1984-01-01=1", "2049-12-31=1", "2050-01-01=1"}},
        {"a span ending before it begins", D(2049, 12, 31), D(1984, 1, 1),
         {"1983-12-31=1", "1984-01-01=1", "2000-06-01=1", "2049-12-31=1", "2050-01-01=1"}},
    };
    for (const Case& c : cases) {
        Execute("DELETE FROM WorkCalendars WHERE wcalCalendarID = " + std::to_string(master));
        for (orlan::Date day : {D(1983, 12, 31), D(1984, 1, 1), D(2000, 6, 1), D(2049, 12, 31), D(2050, 1, 1)})
            AddDay(master, day, 1, true);
        EXPECT_TRUE(availability.pDeleteEmployeeMasterCalendarDays(master, c.first, c.last)) << c.name;
        EXPECT_EQ(DaysOf(master), c.left) << c.name;
    }
    EXPECT_EQ(Count("WorkCalendars", "wcalCalendarID = " + std::to_string(fiveDay)), 91);  // others untouched
}

// February's part-time days copied; overrides of E1 on the part-time week
// for 5 February (a day it holds) and 6 February (a Tuesday it lacks), and
// overrides that do not belong: another employee's, another calendar's, and
// one after the span.
class OverrideTest : public MaintenanceTest {
protected:
    OverrideTest() {
        availability.pCreateEmployeeMasterCalendarDays(master, partTime, kFirst, kLast);
        AddOverride("E4", partTime, D(2024, 2, 7), 1);
        AddOverride("E1", fiveDay, D(2024, 2, 9), 2);
        AddOverride("E1", partTime, D(2024, 3, 4), 2);
    }
    bool Create() {
        return availability.pCreateEmployeeOverrideEmployeeMasterCalendarDays(master, partTime, kFirst, kLast, "E1");
    }
    bool Update() {
        return availability.pUpdateEmployeeOverrideEmployeeMasterCalendarDays(master, partTime, kFirst, kLast, "E1");
    }
    const orlan::Date kFirst = D(2024, 2, 1);
    const orlan::Date kLast = D(2024, 2, 29);
};

TEST_F(OverrideTest, TheInsertAddsTheOverrideDaysTheCalendarLacksAndTheUpdateLaysEveryOverrideOverItsDay) {
    const long before = Count("WorkCalendars", "wcalCalendarID = " + std::to_string(master));
    ASSERT_TRUE(Create());
    EXPECT_EQ(Count("WorkCalendars", "wcalCalendarID = " + std::to_string(master)), before + 1);
    Values added = DayRow(master, D(2024, 2, 6));
    EXPECT_EQ(orlan::CDbl(added.at("wcalHours")), 3);
    EXPECT_TRUE(Flag(added.at("wcalWorkingDay")));
    EXPECT_FALSE(Flag(added.at("wcalNonWorkingTime")));
    EXPECT_EQ(orlan::CStr(added.at("wcalStartTime1")), "10:00");
    EXPECT_EQ(orlan::CLng(added.at("wcalCompanyID")), 1);
    EXPECT_EQ(orlan::CDbl(HoursOn(master, D(2024, 2, 5))), 4);  // present already: left to the update

    ASSERT_TRUE(Update());
    const Values laid = DayRow(master, D(2024, 2, 5));
    EXPECT_EQ(orlan::CDbl(laid.at("wcalHours")), 6);
    EXPECT_EQ(orlan::CStr(laid.at("wcalStartTime1")), "08:00");
    EXPECT_EQ(orlan::CStr(laid.at("wcalEndTime1")), "14:00");
    EXPECT_FALSE(Flag(laid.at("wcalUseDefaultTimes")));
    EXPECT_EQ(orlan::CDbl(HoursOn(master, D(2024, 2, 6))), 3);
    // What does not belong touches nothing.
    EXPECT_EQ(orlan::CDbl(HoursOn(master, D(2024, 2, 7))), 4);
    EXPECT_EQ(orlan::CDbl(HoursOn(master, D(2024, 2, 9))), 4);
    EXPECT_TRUE(HoursOn(master, D(2024, 3, 4)).IsNull());
    EXPECT_TRUE(ErrorLog().empty());

    // Both again change nothing further.
    const auto days = DaysOf(master);
    ASSERT_TRUE(Create());
    ASSERT_TRUE(Update());
    EXPECT_EQ(DaysOf(master), days);
}

TEST_F(OverrideTest, AnOverrideMarkedNonWorkingMakesANonWorkingDayAndAnyOtherAWorkingOne) {
    AddOverride("E1", partTime, D(2024, 2, 12), 0);  // a Monday off
    AddOverride("E1", partTime, D(2024, 2, 13), 2, {{"wceoNonWorkingTime", Variant::Null()}});
    ASSERT_TRUE(Create());
    ASSERT_TRUE(Update());
    const Values off = DayRow(master, D(2024, 2, 12));
    EXPECT_FALSE(Flag(off.at("wcalWorkingDay")));
    EXPECT_TRUE(Flag(off.at("wcalNonWorkingTime")));
    EXPECT_EQ(orlan::CDbl(off.at("wcalHours")), 0);
    EXPECT_TRUE(Flag(DayRow(master, D(2024, 2, 13)).at("wcalWorkingDay")));
}

TEST_F(OverrideTest, AFailingOverrideInsertIsLoggedButNeverShown) {
    context.vbooDisplayErrorMessage = true;
    context.vadoDBConnection = db.Connection();
    availability.pInitializeAvailability(context);
    {
        orlan::testkit::ScopedStatementFailure failure(db.Connection(), 1);
        EXPECT_FALSE(Create());
    }
    EXPECT_TRUE(host.Messages().empty());
    {
        orlan::testkit::ScopedStatementFailure failure(db.Connection(), 1);
        EXPECT_FALSE(Update());
    }
    EXPECT_EQ(host.Messages().size(), 1u);
    const auto log = ErrorLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].point, "COMCL032-021");
    EXPECT_EQ(log[0].description.rfind(
                  "COMCL032-021:- Error Creating Employee Override Employee Master Calendar Days.\r\n", 0),
              0u);
    EXPECT_NE(log[0].detail.find("INSERT INTO WorkCalendars"), std::string::npos);
    EXPECT_EQ(log[1].description.rfind(
                  "COMCL032-022:- Error Updating Employee Override Employee Master Calendar Days.\r\n", 0),
              0u);
}

TEST_F(MaintenanceTest, EachMemberReportsItsFailureAndAnswersFalse) {
    struct Case {
        const char* point;
        const char* text;
        long failingStatement;  // 0: none fails, the member fails by itself
        std::function<bool()> member;
    } cases[] = {
        {"COMCL032-007", ":- Error Creating Employee Master Calendar.", 1,
         [&] { return availability.pCreateEmployeeMasterCalendarName("E1", "Ann Able"); }},
        {"COMCL032-019", ":- Error Creating Employee Master Calendar Days.", 1,
         [&] { return availability.pCreateEmployeeMasterCalendarDays(master, fiveDay, D(2024, 1, 1), D(2024, 1, 2)); }},
        {"COMCL032-020", ":- Error Deleting Employee Master Calendar Days.", 1,
         [&] { return availability.pDeleteEmployeeMasterCalendarDays(master); }},
        {"COMCL032-020", ":- Error Deleting Employee Master Calendar Days.", 0,
         [&] { return availability.pDeleteEmployeeMasterCalendarDays(master, Variant("no date")); }},
    };
    for (const Case& c : cases) {
        Execute("DELETE FROM OrlanErrorLog");
        {
            orlan::testkit::ScopedStatementFailure failure(db.Connection(), c.failingStatement);
            EXPECT_FALSE(c.member()) << c.text;
        }
        const auto log = ErrorLog();
        ASSERT_EQ(log.size(), 1u) << c.text;
        EXPECT_EQ(log[0].description.rfind(std::string(c.point) + c.text + "\r\n", 0), 0u) << c.text;
    }
}

}  // namespace
}  // namespace CapacityPlanner::testing
