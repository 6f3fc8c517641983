#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "ReportCommands.h"
#include "UtilisationReports.h"

namespace orlan::host {

// The measures of the employee utilisation report, as the command line names
// them: "bud", "fcast", "act", "var", separated by commas.
struct EmployeeUtilisationMeasures {
    bool budget = false, forecast = false, actual = false, variance = false;
};
// None for an empty list or a word that names no measure.
std::optional<EmployeeUtilisationMeasures> ParseEmployeeUtilisationMeasures(const std::string& text);
// Why the report cannot lay the measures out (four of them, or the variance
// without the two it is the difference of); empty when it can.
std::string UnservableMeasures(const EmployeeUtilisationMeasures& measures);

// One line per employee with the per cent of each period (or week) column and
// summary column under its heading; 1 when the work table was not built in full.
int RunEmployeeUtilisationReport(const ReportOptions& options, const ReportPeriod& from, const ReportPeriod& to,
                                 bool byWeek, const EmployeeUtilisationMeasures& measures, bool yearToDate,
                                 std::ostream& out, std::ostream& err);

void AddEmployeeUtilisationReport(ReportCommands& commands);

}  // namespace orlan::host
