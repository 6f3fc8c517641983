#pragma once

#include <string>
#include <vector>

#include "PivotFixture.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder::testing {

inline orlan::Date Jan(int day) { return orlan::DateSerial(2024, 1, day); }

// January 2024 in weeks ending on Sundays (management period 2024/01).
// Employees: E1 Ann Lee of company 1, full time, supervised by E2, with two
// periods that overlap January (calendar 11 to the 10th, calendar 12 from
// the 20th, none in force between); E2 Bo Ng of company 2, whose employment
// basis CT has no description, with an open period (no termination date);
// E3 Cy Old, whose only period ended in 2023. Projects P1 (company 1,
// customer Acme) and P2 (company 2); plan 7 has task 1 "Design". Service
// units HR 60, DAY 480, QTR 15 and ZERO 0 minutes. The charge process 1 has
// stage 1 (not posted) and 2 (posted); process 5 of type "APP" stage 1.
class EmployeeHoursTest : public PivotTest {
public:
    struct Line {
        std::string employee = "E1";
        orlan::Date day = Jan(8);
        std::string project = "P1";
        orlan::Variant hours = orlan::Variant(7.5);
        orlan::Variant service = orlan::Variant("CONS");
        orlan::Variant task = orlan::Variant::Null();
        orlan::Variant workType = orlan::Variant::Null();
        orlan::Variant workId = orlan::Variant::Null();
        bool billable = true;
        // Actual lines: the charge process and stage.
        long process = 1;
        long stage = 2;
    };

protected:
    void SetUp() override;
    void AddForecast(const Line& line);
    void AddActual(const Line& line);
    // The criteria of the calling object for January (inclusive), in hours.
    void Criteria(const std::string& objectId, const orlan::testkit::TestRow& changes = {});
    // The logon's rows of wkEmployeeAvailablePivot, of forecasts (with a
    // project code) or of available hours, in the order written.
    std::vector<orlan::testkit::ReadRow> AvailableRows(bool forecastRows) const;
    // The error log as text, to show with a failed expectation.
    std::string ErrorText() const;

private:
    long line_ = 0;
};

}  // namespace CrossTabBuilder::testing
