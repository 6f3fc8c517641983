#pragma once

#include <string>
#include <string_view>

#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"

// Conditions on the calendar day of a plan date-time column, written without
// date functions so that they run on every back end and use the column's
// index: the day of a Null date counts as 1 January 1900.
namespace ProjectScheduler::plandays {

// The column's day is on or after the day of vdteDay.
orlan::data::Statement DayOnOrAfter(std::string_view column, orlan::Date vdteDay);
// The column's day is on or before the day of vdteDay.
orlan::data::Statement DayOnOrBefore(std::string_view column, orlan::Date vdteDay);

// The span from the start column's day to the finish column's day meets the
// days of the window: it starts in it, finishes in it, lies in it or spans it.
orlan::data::Statement SpanMeetsWindow(std::string_view startColumn, std::string_view finishColumn,
                                       orlan::Date vdteFrom, orlan::Date vdteTo);

// The column's date falls on a day of the window; the empty statement
// when the window ends before it begins (no day can fall in it, and the
// caller's other tests decide).
orlan::data::Statement DateWithinWindowDays(std::string_view column, orlan::Date vdteFrom, orlan::Date vdteTo);

}  // namespace ProjectScheduler::plandays
