#pragma once

#include <cstdint>

#include "orlan/data/Recordset.h"
#include "orlan/value/Date.h"

// The mirrored plan calendars, cached per thread, and a resource's available
// minutes worked out from them day by day (COMMD019). Each routine reports
// its own failures and ends with what it had. Plan ids and calendar uids are
// 32-bit, like the mirrored tables' columns.
namespace ProjectScheduler::modResourceCalendarHandling {

// Empties the cache; the routines below fail until it has been cleared once
// on the calling thread.
void ClearBaseCalendarArrays();

// The calendars of the resource of the recordset's current row (PROJ_ID,
// RES_UID): its own calendar and that calendar's base, else the plan's
// project calendar as both, else -1 and -1. False only on a failure.
bool FindResourceCalendar(orlan::data::Recordset& row, std::int32_t& rintResourceCalendarUID,
                          std::int32_t& rintBaseCalendarUID);

// The dated rows (exception periods) of a calendar that lie within the
// window, added to the cache behind a marker saying they are loaded. True
// when at least one row was loaded.
bool LoadResourceAvailabilityByException(std::int32_t vintProjID, std::int32_t vlngResUID, std::int32_t vintCalUID,
                                         orlan::Date vdteWindowFrom, orlan::Date vdteWindowTo);
// Whether the calendar's dated rows are loaded for the window; a wider window
// than the one loaded answers False and becomes the loaded window.
bool IsResourceBaseCalendarLoaded(std::int32_t vintProjID, std::int32_t vlngResUID, std::int32_t vintCalUID,
                                  orlan::Date vdteWindowFrom, orlan::Date vdteWindowTo);
// The weekday rows of a calendar, added to the cache behind a marker.
bool LoadResourceAvailabilityByDay(std::int32_t vintProjID, std::int32_t vintCalUID);
bool IsBaseCalendarLoaded(std::int32_t vintProjID, std::int32_t vintCalUID);

// The window of the first day of a range and of each next day: a day from
// its start to the next day's start, cut at the range's end.
void SetupFirstAvailabilityDate(orlan::Date vdteStartDate, orlan::Date vdteEndDate, orlan::Date& rdteDayStart,
                                orlan::Date& rdteNextDayStart, orlan::Date& rdteWindowStart,
                                orlan::Date& rdteWindowEnd);
void SetupNextAvailabilityDate(orlan::Date vdteStartDate, orlan::Date vdteEndDate, orlan::Date& rdteDayStart,
                               orlan::Date& rdteNextDayStart, orlan::Date& rdteWindowStart, orlan::Date& rdteWindowEnd);

// The working minutes of one unit of the resource of an assignment's row
// (TD_DATE, PROJ_ID, ASSN_UNITS) from the start to the end date and not past
// TD_DATE, times the row's units. Each day is governed by an exception period
// of the resource's calendar, else of the base calendar, else by the base
// calendar's working week. False, with the unscaled minutes, on a failure.
bool FindResourceAvailabilityByDay(orlan::data::Recordset& row, std::int32_t vintBaseCalendarUID,
                                   std::int32_t vintResourceCalendarUID, std::int32_t vlngResUID,
                                   orlan::Date vdteStartDate, orlan::Date vdteEndDate, double& rdblAvailableMinutes);
// The minutes of the window's day under the first loaded exception period of
// the calendar that covers it; False when none does.
bool FindResourceAvailabilityException(std::int32_t vintProjID, std::int32_t vlngResUID, std::int32_t vintCalUID,
                                       orlan::Date vdteWindowStart, orlan::Date vdteWindowEnd, double& rdblMinutes);
// The minutes of the window's day under the loaded weekday row of its day of
// the week; False when there is none.
bool FindResourceAvailabilityByWeekDay(std::int32_t vintProjID, std::int32_t vintCalUID, orlan::Date vdteWindowStart,
                                       orlan::Date vdteWindowEnd, double& rdblMinutes);

}  // namespace ProjectScheduler::modResourceCalendarHandling
