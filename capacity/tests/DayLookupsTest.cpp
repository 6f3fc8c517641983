#include <gtest/gtest.h>

#include "AvailabilityFixture.h"
#include "CapacityPlanner/CapacityPlanner.h"
#include "orlan/data/Schema.h"
#include "orlan/schema/Schema.h"

namespace CapacityPlanner::testing {
namespace {

using orlan::Variant;

// E1's master calendar as a rebuild leaves it: 9 January from the five-day
// week, 10 January the override's day off, 5 February the override's 6
// hours, 7 February a day whose hours are unknown.
class DayLookupsTest : public AvailabilityTest {
protected:
    DayLookupsTest() {
        master = AddCalendarName("Ann Able Master Calendar-E1");
        AddDay(master, D(2024, 1, 9), 8, true);
        AddDay(master, D(2024, 1, 10), 0, false);
        AddDay(master, D(2024, 2, 5), 6, true);
        AddDay(master, D(2024, 2, 7), 0, true, {{"wcalHours", Variant::Null()}});
    }
    std::int32_t master = 0;
};

TEST_F(DayLookupsTest, AnEmployeesHoursOfADayAreThoseOfHisMasterCalendarsDay) {
    struct Case {
        const char* employee;
        orlan::Date day;
        double hours;
    } cases[] = {
        {"E1", D(2024, 1, 9), 8},
        {"E1", D(2024, 1, 10), 0},                                    // the override's day off
        {"E1", D(2024, 2, 5), 6},                                     // the override's hours
        {"E1", orlan::Date(D(2024, 2, 5).Serial() + 0.65), 6},        // by the day alone
        {"E1", D(2024, 2, 7), 0},                                     // hours unknown
        {"E1", D(2024, 2, 8), 0},                                     // a day the calendar lacks
        {"E3", D(2024, 1, 9), 0},                                     // no master calendar
    };
    for (const Case& c : cases)
        EXPECT_EQ(availability.pGetEmployeeAvailableHoursForADay(c.employee, c.day), c.hours)
            << c.employee << " " << orlan::IsoDate(c.day);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(DayLookupsTest, TheMasterCalendarIsTheOneNamedAfterTheEmployee) {
    std::int32_t id = 99;
    EXPECT_TRUE(availability.pGetEmployeeMasterCalendarID("E1", id));
    EXPECT_EQ(id, master);
    id = 99;
    EXPECT_FALSE(availability.pGetEmployeeMasterCalendarID("E3", id));
    EXPECT_EQ(id, 99);
    // The view names the calendar after the employee's name as it is now.
    Execute("UPDATE EMPLOYEE SET Surname = 'Baker' WHERE \"Employee Number\" = 'E1'");
    EXPECT_FALSE(availability.pGetEmployeeMasterCalendarID("E1", id));
}

TEST_F(DayLookupsTest, ThePeriodHoldingTheDayGivesTheBaseCalendarAndTellsWhetherTheEmployeeWasThere) {
    AddPeriod("E'5", D(2024, 1, 1), D(2024, 12, 31), Variant::Null());
    struct Case {
        const char* employee;
        orlan::Date day;
        std::int32_t calendar;
        bool outside;
    } cases[] = {
        {"E1", D(2024, 1, 1), fiveDay, false},     // the first day of a period
        {"E1", D(2024, 1, 31), fiveDay, false},    // its last day
        {"E1", D(2024, 2, 1), partTime, false},    // the next period
        {"E2", D(2024, 1, 15), fiveDay, false},    // the termination day
        {"E2", D(2024, 1, 16), 0, true},           // after it
        {"E2", D(2023, 12, 31), 0, true},          // before the hire date
        {"E3", D(2024, 1, 9), 0, true},            // no period at all
        {"E'5", D(2024, 1, 9), 0, false},          // a period without a calendar
        {"E2", orlan::Date(D(2024, 1, 15).Serial() + 0.75), fiveDay, false},  // by the day alone
    };
    for (const Case& c : cases) {
        EXPECT_EQ(availability.pGetEmployeeCalendarID(c.employee, c.day), c.calendar)
            << c.employee << " " << orlan::IsoDate(c.day);
        // The periods read once give the same answer.
        EXPECT_EQ(availability.EmployeeCalendarPeriodsOf(c.employee).CalendarIDOn(c.day), c.calendar)
            << c.employee << " " << orlan::IsoDate(c.day);
        EXPECT_EQ(availability.pEmployeeWasTerminated(c.employee, c.day), c.outside)
            << c.employee << " " << orlan::IsoDate(c.day);
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(DayLookupsTest, ACalendarHoldsADayWhenItHasItsRow) {
    EXPECT_TRUE(availability.pCheckWorkingCalendarExistsForDay(fiveDay, D(2024, 1, 6)));   // a weekend row
    EXPECT_FALSE(availability.pCheckWorkingCalendarExistsForDay(partTime, D(2024, 1, 2))); // not a working day
    EXPECT_TRUE(availability.pCheckWorkingCalendarExistsForDay(master, D(2024, 2, 7)));
    EXPECT_FALSE(availability.pCheckWorkingCalendarExistsForDay(master, D(2024, 4, 1)));
}

TEST_F(DayLookupsTest, TheBaseCalendarIsThatOfTheLatestPeriodWithANamedCalendar) {
    // A later period on a calendar that has no name row is neither chosen nor counted.
    AddPeriod("E1", D(2030, 1, 1), D(2030, 12, 31), 999);
    std::string name = "before";
    std::int32_t id = 7, count = 7;
    orlan::Date start = D(2000, 1, 1), end = D(2000, 1, 1);
    EXPECT_TRUE(availability.pGetEmployeeBaseCalendar_From_EmployeeAvailability("E1", name, id, start, end, count));
    EXPECT_EQ(name, "Part-time week");
    EXPECT_EQ(id, partTime);
    EXPECT_EQ(start, D(2024, 2, 1));
    EXPECT_EQ(end, D(2049, 12, 31));
    EXPECT_EQ(count, 2);

    EXPECT_TRUE(availability.pGetEmployeeBaseCalendar_From_EmployeeAvailability("E3", name, id, start, end, count));
    EXPECT_EQ(name, "");
    EXPECT_EQ(id, 0);
    EXPECT_TRUE(start.IsZero());
    EXPECT_TRUE(end.IsZero());
    EXPECT_EQ(count, 0);
}

// The component on a database that holds nothing but the error log.
class DayLookupsFailureTest : public AvailabilityTest {
protected:
    DayLookupsFailureTest() {
        empty->Open("sqlite::memory:");
        for (const orlan::schema::Script& script : orlan::schema::Scripts())
            if (script.name == "01-system.sql") orlan::data::ApplyDdl(*empty, script.text);
        context.vadoDBConnection = empty;
        availability.pInitializeAvailability(context);
    }
    ~DayLookupsFailureTest() override { ThisComponent().connection.reset(); }
    std::vector<std::string> LoggedPoints() const {
        std::vector<std::string> points;
        for (const auto& row : orlan::testkit::ReadErrorLog(empty)) points.push_back(row.point);
        return points;
    }
    orlan::data::ConnectionPtr empty = orlan::data::Connection::Create();
};

TEST_F(DayLookupsFailureTest, EachLookUpReportsItsOwnFailureAndAnswersItsFailureValue) {
    EXPECT_EQ(availability.pGetEmployeeAvailableHoursForADay("E1", D(2024, 1, 9)), 0);
    // The two look-ups it makes report; it says nothing of its own.
    EXPECT_EQ(LoggedPoints(), (std::vector<std::string>{"COMCL032-017", "COMCL032-004"}));

    EXPECT_EQ(availability.pGetEmployeeCalendarID("E1", D(2024, 1, 9)), 0);
    EXPECT_EQ(availability.EmployeeCalendarPeriodsOf("E1").CalendarIDOn(D(2024, 1, 9)), 0);
    std::int32_t id = 42;
    EXPECT_FALSE(availability.pGetEmployeeMasterCalendarID("E1", id));
    EXPECT_EQ(id, 42);
    EXPECT_FALSE(availability.pCheckWorkingCalendarExistsForDay(fiveDay, D(2024, 1, 9)));
    std::string name;
    std::int32_t count = 0;
    orlan::Date start, end;
    EXPECT_TRUE(availability.pGetEmployeeBaseCalendar_From_EmployeeAvailability("E1", name, id, start, end, count));
    EXPECT_EQ(LoggedPoints(), (std::vector<std::string>{"COMCL032-017", "COMCL032-004", "COMCL032-015",
                                                         "COMCL032-015", "COMCL032-017", "COMCL032-044",
                                                         "PRJMD007-RX7"}));

    const auto log = orlan::testkit::ReadErrorLog(empty);
    EXPECT_EQ(log[2].description.rfind("COMCL032-015:- Error Getting Employee Calendar ID.\r\n", 0), 0u);
    EXPECT_NE(log[2].detail.find("EmployeeAvailability.EmployeeNumber = 'E1'"), std::string::npos);
    EXPECT_EQ(log[1].description.rfind("COMCL032-004:- Error Getting Master Calendar Working Hours.\r\n", 0), 0u);

    // Whether the employee was there is not trapped: the caller gets the error.
    EXPECT_THROW(availability.pEmployeeWasTerminated("E1", D(2024, 1, 9)), orlan::RuntimeError);
    EXPECT_EQ(LoggedPoints().size(), 7u);
}

}  // namespace
}  // namespace CapacityPlanner::testing
