#pragma once

// What the parts of clsForecastEntry share: SQL literals of the caller's
// database type, the forecast rows of the logon and the grid's day columns.
#include <string>

#include "../shared/GridLookups.h"
#include "HoursCapture/clsForecastEntry.h"
#include "orlan/schema/TimesheetEntryGrid.h"
#include "orlan/value/Date.h"

namespace HoursCapture::forecast {

namespace grid = orlan::schema::grid;
static_assert(clsForecastEntry::kDayFamilies == grid::kFamilyCount);

inline constexpr long kForecastRows = grid::kForecastGridRows;
using grids::kNoService;

std::string Text(const std::string& value);
std::string DayLiteral(orlan::Date date);
std::string Number(long value);

// The logon's forecast rows, as a condition.
inline std::string LogonForecastRows() { return grids::LogonRows(kForecastRows); }

// The column of a day family for day 1 to 7.
inline const std::string& DayColumn(grid::Family family, int day) { return grid::DayColumns()[family][day - 1]; }

}  // namespace HoursCapture::forecast
