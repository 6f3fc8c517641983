#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CapacityPlanner/clsAvailability.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/value/Value.h"

namespace CapacityPlanner::testing {

using Row = orlan::testkit::TestRow;
using Values = orlan::testkit::ReadRow;

inline orlan::Date D(int year, int month, int day) { return orlan::DateSerial(year, month, day); }

// Two base calendars over January to March 2024: the five-day week holds
// every day (8 hours Monday to Friday, weekends non-working with 0); the
// part-time week holds only its working days, Monday, Wednesday and Friday,
// of 4 hours. Employees: E1 Ann Able (five-day week in January, part-time
// from February on, with overrides of both), E2 Bo O'Brien (five-day week,
// terminated on 15 January), E3 Cy Cole (no period), E4 Di O'Dea (part-time
// week from March on). The class is initialised on the test's connection.
class AvailabilityTest : public orlan::testkit::ComponentTest {
protected:
    explicit AvailabilityTest(
        orlan::testkit::TestDatabase::SqliteStorage storage = orlan::testkit::TestDatabase::SqliteStorage::Memory);

    // A work calendar's name row; answers its id.
    std::int32_t AddCalendarName(const std::string& name) const;
    void AddDay(std::int32_t calendar, orlan::Date day, double hours, bool working, const Row& changes = {}) const;
    void AddPeriod(const std::string& employee, orlan::Date hire, const orlan::Variant& termination,
                   const orlan::Variant& calendar) const;
    // An override of the base calendar's day: non-working when hours are 0.
    void AddOverride(const std::string& employee, std::int32_t calendar, orlan::Date day, double hours,
                     const Row& changes = {}) const;

    long Count(const std::string& table, const std::string& where = "1 = 1") const;

    // The master calendar's id by its name; 0 when there is none.
    std::int32_t MasterCalendarOf(const std::string& employee) const;
    // "2024-01-02=8" for each day of the calendar, in order of day.
    std::vector<std::string> DaysOf(std::int32_t calendar) const;
    // The hours of one day of a calendar; Null when it lacks the day.
    orlan::Variant HoursOn(std::int32_t calendar, orlan::Date day) const;

    std::int32_t fiveDay = 0;
    std::int32_t partTime = 0;
    std::unique_ptr<clsAvailability> owner = std::make_unique<clsAvailability>();
    clsAvailability& availability = *owner;
};

}  // namespace CapacityPlanner::testing
