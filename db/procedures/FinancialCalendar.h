#pragma once

// What procedure bodies read of the financial calendar and the weeks.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "orlan/data/Connection.h"
#include "orlan/value/Date.h"

namespace orlan::procedures {

// The calendar type whose default flag is set, else "NORMAL".
std::string DefaultCalendarType(data::Connection& connection);

using DaySpan = std::pair<Date, Date>;  // first and last day, both included

// The start and end date of a period of the default calendar type; nothing
// for a period the calendar lacks or one without both dates.
std::optional<DaySpan> FinancialPeriodDays(data::Connection& connection, const std::string& year,
                                           const std::string& period);
// The first and last day of the week that ends on the date; nothing when
// the week has no days.
std::optional<DaySpan> WeekDays(data::Connection& connection, Date weekEndDate);

// The same for several periods (year and period texts) or weeks at once,
// read in one statement: one answer per period or week, in their order.
using YearPeriod = std::pair<std::string, std::string>;
std::vector<std::optional<DaySpan>> FinancialPeriodsDays(data::Connection& connection,
                                                         const std::vector<YearPeriod>& periods);
std::vector<std::optional<DaySpan>> WeeksDays(data::Connection& connection, const std::vector<Date>& weekEndDates);

}  // namespace orlan::procedures
