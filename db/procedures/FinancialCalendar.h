#pragma once

// What procedure bodies read of the financial calendar and the weeks.
#include <optional>
#include <string>
#include <utility>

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

}  // namespace orlan::procedures
