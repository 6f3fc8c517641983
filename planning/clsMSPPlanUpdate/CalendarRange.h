#pragma once

// The days the plan and resource calendars handle, from 1 January 1984 to
// 31 December 2049, shared by the calendar steps.
#include "orlan/value/Date.h"

namespace ProjectScheduler::calendar_range {

inline constexpr int kLastYear = 2049;
inline orlan::Date FirstDay() { return orlan::DateSerial(1984, 1, 1); }
inline orlan::Date LastDay() { return orlan::DateSerial(kLastYear, 12, 31); }
inline orlan::Date AddDays(orlan::Date day, double days) { return orlan::Date(day.Serial() + days); }

}  // namespace ProjectScheduler::calendar_range
