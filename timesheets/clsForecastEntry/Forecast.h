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

using grids::DayLiteral;
using grids::Number;
using grids::Text;

// The logon's forecast rows, as a condition.
inline std::string LogonForecastRows() { return grids::LogonRows(kForecastRows); }

using grids::DayColumn;

}  // namespace HoursCapture::forecast
