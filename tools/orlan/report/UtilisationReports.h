#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "ReportCommands.h"
#include "orlan/value/Date.h"

namespace orlan::host {

// A financial period as the command line names it: "2024/03".
struct ReportPeriod {
    std::string year, period;
};
// "2024/03" or "2024/3"; none for any other text.
std::optional<ReportPeriod> ParseReportPeriod(const std::string& text);

// A criteria column as a report logon must name it: the logon quotes the
// names it writes, and the menu's columns were made unquoted, which a server
// keeps in lower case (and SQLite matches in any case).
ReportLogon::CriteriaColumns::value_type Criterion(const std::string& column, Variant value);

// A text as an SQL literal, every quote in it doubled.
std::string TextLiteralOf(const std::string& text);

// The week end dates holding the first day of the first period and the last
// day of the last; false when the calendar does not know them.
bool WeeksOfPeriods(const ReportLogon& logon, const ReportPeriod& from, const ReportPeriod& to, Date& firstWeek,
                    Date& lastWeek);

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
