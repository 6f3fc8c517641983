#pragma once

#include <span>

#include "OrlanShared/Component.h"
#include "orlan/value/Date.h"

namespace OrlanShared::modCalendarHandling {

// Clears the days (every one the zero date), then fills them from index 0
// with the days of the financial week ending on the date, in day order.
// A week with more days than the span holds, or a failed read, is reported
// (COMMD013-007); the days copied so far stay.
void BuildWeekEndDateArray(Component& component, orlan::Date vdteWeekEndDate, std::span<orlan::Date> rdteDays);

}  // namespace OrlanShared::modCalendarHandling
