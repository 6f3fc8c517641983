#pragma once

// The plan calendar cache the routines of modResourceCalendarHandling share.

#include <array>
#include <cstdint>
#include <vector>

#include "orlan/value/Date.h"

namespace ProjectScheduler::modResourceCalendarHandling::detail {

inline constexpr int kShifts = 5;

// One row of a calendar: a weekday row or a dated exception period.
struct CalendarRow {
    std::int32_t ProjID = 0;
    std::int32_t CalUID = 0;
    std::int32_t ResUID = 0;
    std::int32_t Working = 0;
    std::int32_t DayOrException = 0;
    orlan::Date FromDate;
    orlan::Date ToDate;
    std::array<orlan::Date, kShifts> FromTime{};
    std::array<orlan::Date, kShifts> ToTime{};
};

// A calendar whose rows are loaded, with the window its dated rows were loaded for.
struct LoadedCalendar {
    std::int32_t ProjID = 0;
    std::int32_t CalUID = 0;
    std::int32_t ResUID = 0;
    orlan::Date WindowFrom;
    orlan::Date WindowTo;
};

// Each list starts with one zero record after a clear; loads append in the
// order the rows were stored, and scans run from the first record.
struct CalendarCache {
    std::vector<LoadedCalendar> LoadedBaseCalendars{1};
    std::vector<CalendarRow> BaseCalendarWeekDays{1};
    std::vector<LoadedCalendar> LoadedResourceCalendars{1};
    std::vector<CalendarRow> ResourceCalendarExceptions{1};
};

// The calling thread's cache; raises until it has been cleared once.
CalendarCache& Cache();
// Reports the error in flight under the module's code, the step and the caption.
void Report(const char* step, const char* caption);

}  // namespace ProjectScheduler::modResourceCalendarHandling::detail
