#pragma once

#include <optional>
#include <string>
#include <vector>

#include "OptionTexts.h"
#include "ReportCommands.h"
#include "orlan/value/Date.h"

namespace orlan::host {

// The value of a period option (--from 2024/03) or a date option
// (--from-week 2024-01-07); a text of another form, or none, is refused
// (UsageError) naming the option, the form and the text.
ReportPeriod PeriodOption(const std::string& option, const std::string& text);
Date DateOption(const std::string& option, const std::string& text);

// Refuses (UsageError) a range of --from and --to that the default
// financial calendar cannot serve: a year it does not hold, a period the
// year does not have, or a last period before the first. The message names
// the option, the value and what the calendar holds.
void RequirePeriodRange(const ReportLogon& logon, const ReportPeriod& from, const ReportPeriod& to);
// The same for --from-week and --to-week (or the options named): the last
// not before the first, each in a period of the calendar and the end date
// of its week (another day of a week is refused, naming the week's end date).
void RequireWeekRange(const ReportLogon& logon, Date fromWeek, Date toWeek, const char* fromOption = "--from-week",
                      const char* toOption = "--to-week");
// The same for a range of days, any day of a period of the calendar.
void RequireDayRange(const ReportLogon& logon, Date fromDay, Date toDay, const char* fromOption, const char* toOption);

// The periods of the default calendar from the first to the last, as
// YYYY/PP, and the week end dates of the calendar's weeks from one to the other.
std::vector<std::string> PeriodsInRange(const ReportLogon& logon, const ReportPeriod& from, const ReportPeriod& to);
std::vector<Date> WeeksInRange(const ReportLogon& logon, Date fromWeek, Date toWeek);

// A report's range as its title names it: "2024/01 to 2024/03", and
// "weeks ending 2024-01-07 to 2024-01-28".
std::string PeriodRangeText(const ReportPeriod& from, const ReportPeriod& to);
std::string WeekRangeText(Date fromWeek, Date toWeek);

// The week end dates holding the first day of the first period and the last
// day of the last; a calendar that does not know them fails the report
// (std::runtime_error naming the periods).
void WeeksOfPeriods(const ReportLogon& logon, const ReportPeriod& from, const ReportPeriod& to, Date& firstWeek,
                    Date& lastWeek);

// A range of periods (or weeks) longer than the report's columns is cut to
// its first ones: the range shown, and a line that tells the cut ("The
// report shows 6 of the 12 periods asked for, 2027/01 to 2027/06: it has 6
// columns of periods."), or none when all are shown.
struct ShownRange {
    std::string first, last;
    std::optional<std::string> cut;
};
ShownRange RangeShown(const std::vector<std::string>& asked, std::size_t columns, const char* unit);

}  // namespace orlan::host
