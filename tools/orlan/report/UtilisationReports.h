#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "ReportCommands.h"
#include "ReportPeriods.h"
#include "orlan/value/Date.h"

namespace orlan::host {

// Utilisation against capacity per employee and period (or, with byWeek,
// per week of the periods): prints the logon's rows; 1 when the work file
// was not built in full.
int RunUtilisationReport(const ReportOptions& options, const ReportPeriod& from, const ReportPeriod& to, bool byWeek,
                         std::ostream& out, std::ostream& err);
// Weekly hours by kind per employee and week, the week ends both included.
int RunWeeklyHoursReport(const ReportOptions& options, Date fromWeek, Date toWeek, const std::string& trainingService,
                         std::ostream& out, std::ostream& err);

void AddUtilisationReports(ReportCommands& commands);

}  // namespace orlan::host
