#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "orlan/data/Connection.h"
#include "orlan/sample/SampleTimesheets.h"
#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

namespace orlan::sample {

// One line of a logon's weekly timesheet grid as the front-end enters it:
// the same quote, basis and stage on every day, hours on the days that have them.
struct GridLine {
    std::string systemUserID;
    long pid = 0;
    Date weekEndDate;
    std::string employeeNumber;
    long itemNumber = 0;
    std::string projectCode;
    std::string serviceID;  // empty: no service
    long employeeCompanyID = 0;
    long projectCompanyID = 0;
    std::string quoteNumber;  // empty: none
    std::string chargeBasis = "TM";
    bool billable = true;
    long chargeProcessID = 0;
    long chargeStageID = 0;  // the process's first stage for the project
    std::array<double, 7> hours{};  // day 1 to 7 of the week
    long timeOrForecastID = 1;      // 1 the timesheet grid, 2 the forecast grid
};

// The work row of the line, every column the grid fills, as column and value
// pairs (names unquoted).
std::vector<std::pair<std::string, Variant>> GridLineRow(const GridLine& line);
// A sample week's line as an employee's grid line on the week: its project,
// service and quote, its hours on each of the first `workingDays` days, at the
// charge process's stage given (the first for its project, as a new line has).
struct WeekGridLineOf {
    std::string systemUserID;
    long pid = 0;
    Date weekEndDate;
    std::string employeeNumber;
    long employeeCompanyID = 0;
    long chargeProcessID = 0;
    int workingDays = 5;
};
GridLine WeekGridLine(const WeekGridLineOf& week, const SampleWeekLine& line, long itemNumber, long chargeStageID);

// Adds the line's work row; inside a transaction undone whole on any failure
// it is sent on (Connection::Send), its failure raised by a later call.
void EnterGridLine(data::Connection& connection, const GridLine& line);

}  // namespace orlan::sample
