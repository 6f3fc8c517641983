#pragma once

// Shift times of the work calendar tables as the calendar edits take them
// and as they are compared: "hh:nn AM/PM", seconds dropped.
#include <string>

#include "OrlanShared/modStringHandler.h"
#include "orlan/value/Format.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler::shift_times {

inline constexpr int kDayShifts = 5;

// A time of day, kept as a date-time or as a text; the empty text when missing.
inline std::string ShiftText(const orlan::Variant& time, const char* pattern = "hh:nn AM/PM") {
    if (OrlanShared::modStringHandler::IsNullOrEmpty(time)) return std::string();
    return orlan::Format(orlan::Variant(orlan::CDate(time)), pattern);
}

// A shift after the first is missing when its start is missing or at midnight.
inline bool ShiftMissing(const orlan::Variant& start) {
    return OrlanShared::modStringHandler::IsNullOrEmpty(start) || ShiftText(start, "hh:nn") == "00:00";
}

// The shifts a day has: the first always, then up to the first missing one.
template <class StartOf>
int CountShifts(StartOf&& startOf) {
    int shifts = 1;
    while (shifts < kDayShifts && !ShiftMissing(startOf(shifts + 1))) ++shifts;
    return shifts;
}

}  // namespace ProjectScheduler::shift_times
