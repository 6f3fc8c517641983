#pragma once

// What the parts of clsForecastEntry share: the forecast rows of the logon
// and the grid's day columns.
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

// The logon's forecast rows, as a condition.
inline orlan::data::Statement LogonForecastRows() { return grids::LogonRows(kForecastRows); }

using grids::DayColumn;

}  // namespace HoursCapture::forecast
