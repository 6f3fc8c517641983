#pragma once

// Steps of the sample firm's main roads as the front-end takes them, shared
// by the tests that walk a road: the scenario tests and the fault sweep.

#include <string>
#include <vector>

#include "CycleCloser/clsPeriodEndProcessing.h"
#include "OrlanShared/CallerContext.h"
#include "orlan/data/Connection.h"
#include "orlan/sample/SampleTimesheets.h"
#include "orlan/value/Date.h"

namespace orlan::testkit {

// The employee's week on the timesheet grid, as the front-end leaves it before
// the save: the entry's work table built for the week (a week not yet in the
// employee's time control builds nothing), then a grid line for each sample
// line, its hours on each of the first working days, at the first stage of
// its project's charge process.
void EnterSampleWeek(data::Connection& connection, const OrlanShared::CallerContext& entryContext,
                     const std::string& employee, Date week, const std::vector<Date>& days,
                     const std::vector<sample::SampleWeekLine>& lines, int workingDays = 5);

// The accounts team's month end on the current period: time, invoices and
// supplier invoices posted, both sides adjusted, the flags closed and the
// period closed. A step that fails fails the test.
void CloseCurrentPeriod(CycleCloser::clsPeriodEndProcessing& periodEnd);

}  // namespace orlan::testkit
