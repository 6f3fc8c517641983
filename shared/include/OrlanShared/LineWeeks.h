#pragma once

// The weeks that can hold a span of days. A timesheet line's day is one of
// the seven days of the week ending on its "Week End Date" (that day or the
// six before it), so a reader of an employee's lines by day names the weeks
// too: the employee-and-week index then serves it, and no index by day is
// kept up on every rewrite of a line.
#include <optional>
#include <string>

#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

namespace OrlanShared::support {

// "(line"Week End Date" >= first AND line"Week End Date" <= last + 6 days)"
// with the two days bound, for the lines whose day is from `first` to `last`
// (both counted, the days without their times). `line` qualifies the column
// ("DAYSHEETDETAIL."). An end not given, or one whose week would end past
// the last date a column holds, leaves that side open; with neither end the
// condition is empty.
orlan::data::Statement WeeksOfDays(const std::string& line, std::optional<orlan::Date> first,
                                   std::optional<orlan::Date> last);
// The same on a column of a line's week end named in full (a view's "Week End").
orlan::data::Statement WeeksOfDaysIn(const std::string& weekEndColumn, std::optional<orlan::Date> first,
                                     std::optional<orlan::Date> last);

// A filter's end of a span of days: none when Null (that side is open).
std::optional<orlan::Date> DayGiven(const orlan::Variant& value);

}  // namespace OrlanShared::support
