#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HoursCapture/clsTimesheetApproval.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/value/Value.h"

namespace HoursCapture::testing {

using Row = orlan::testkit::TestRow;
using Values = orlan::testkit::ReadRow;

inline orlan::Date D(int year, int month, int day) { return orlan::DateSerial(year, month, day); }

// The week the tests review: Monday 1 to Sunday 7 January 2024.
inline const orlan::Date kWeek = D(2024, 1, 7);
inline orlan::Date Day(int n) { return D(2024, 1, n); }

// Charge process 1 ("Standard charge"): draft 105 (5), supervisor 111 (11,
// "SUPER"), project manager 112 (12, "EMPLOYEE" PM1), customer 113 (13,
// contact 7 of customer C1), awaiting generation 150 (50), completed 199 (99).
// Project P1 (category CAT1) and P2 (CAT2) of company 1 for customer C1 use
// all of them; P3's customer does not exist. Employees E1 and E2 answer to
// supervisor S1, E3 to S2; E1 and E3 work for company 1 (AUD, analysis code
// 1 "EAST"), E2 for company 2 (NZD, "WEST"). Their weeks are open. The
// approval class is initialised on the test's connection.
class ApprovalTest : public orlan::testkit::ComponentTest {
protected:
    ApprovalTest();

    // A billable time-and-materials day of 8 hours on quote Q1 of project P1,
    // at the stage given: default rate 100 (110 with tax, GST 10 %), 8 default hours.
    void AddDay(const std::string& employee, int item, int day, long stage, const Row& changes = {}) const;
    // Saved filter `id` of the caller: every day of January 2024, no other restriction.
    void AddFilter(long id, const Row& changes = {}) const;
    void AddProjectStages(const std::string& project) const;

    // Builds the review from the filter with no saved ticks.
    bool Build(long filterID = 1);
    long Count(const std::string& table, const std::string& where = "1 = 1") const;
    // "E1/1/2024-01-01" for each of the logon's detail rows, ordered.
    std::vector<std::string> DetailKeys() const;
    // The stage of a day row.
    long StageOf(const std::string& employee, int item, int day) const;

    std::unique_ptr<clsTimesheetApproval> owner = std::make_unique<clsTimesheetApproval>();
    clsTimesheetApproval& approval = *owner;
    std::vector<std::string> selected;
    std::vector<std::string> rejected;
};

}  // namespace HoursCapture::testing
