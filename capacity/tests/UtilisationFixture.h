#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CapacityPlanner/clsUtilisation.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/value/Value.h"

namespace CapacityPlanner::testing {

using UtilisationRow = orlan::testkit::TestRow;

inline orlan::Date Day(int year, int month, int day) { return orlan::DateSerial(year, month, day); }

// January to March 2024, financial year "2024" with the months as periods
// "01" to "03". Companies 1 (Home) and 2 (Second). Employees: E1 Ann Able,
// whose master calendar gives 8 hours Monday to Friday and 0 at weekends,
// with an availability period in January on option 3 and one from February
// on (open-ended) on option 1, and 2 as her own value; O'Neil (a quote in
// the number), no calendar, no period, own value 2; E3, no value at all.
// Every week of E1 and O'Neil is of company 1, except E1's week ending 11
// February, of company 2. The charge process 1 has stage 10 (not posted)
// and 199 (posted).
class UtilisationTest : public orlan::testkit::ComponentTest {
protected:
    UtilisationTest();

    void Insert(const std::string& table, UtilisationRow defaults, const UtilisationRow& changes = {}) const;
    // A timesheet line of the day (charge stage 10 unless changed).
    void AddLine(const std::string& employee, orlan::Date day, const orlan::Variant& hours,
                 const UtilisationRow& changes = {});
    void AddForecast(const std::string& employee, orlan::Date day, const orlan::Variant& hours,
                     const UtilisationRow& changes = {});
    // A posted day of the period its date falls in, unless changed.
    void AddPosted(const std::string& employee, orlan::Date day, double total, double billable, double excluded,
                   const UtilisationRow& changes = {});
    void AddBudget(const std::string& employee, orlan::Date from, const orlan::Variant& percent,
                   const UtilisationRow& changes = {});

    static constexpr const char* kQuoted = "O'Neil";
    clsUtilisation utilisation;

private:
    long nextItem_ = 1;
};

}  // namespace CapacityPlanner::testing
