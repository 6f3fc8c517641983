// A resource's available minutes, day by day, from the cached calendars.
#include <algorithm>
#include <cmath>

#include "CalendarCache.h"
#include "ProjectScheduler/messages.h"
#include "ProjectScheduler/modResourceCalendarHandling.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler::modResourceCalendarHandling {

using namespace detail;

namespace {

constexpr double kMinutesPerDay = 1440;
// Exception periods are looked for in this window only.
const orlan::Date kExceptionWindowFrom{30682};  // 1 January 1984
const orlan::Date kExceptionWindowTo{54788};    // 31 December 2049

// The minute boundaries passed since the zero date.
double WholeMinutes(orlan::Date date) { return std::floor(date.Serial() * kMinutesPerDay + 1e-6); }

double MinuteOfDay(orlan::Date date) { return orlan::Hour(date) * 60.0 + orlan::Minute(date); }

// Where the window ends, in minutes of its day. A window that runs to the
// next day's 00:00, or to 23:59:59, takes the day to its end.
double WindowEndMinute(orlan::Date start, orlan::Date end) {
    const bool nextMidnight = end.DatePart() > start.DatePart() && end.TimePart().IsZero();
    const bool lastSecond = orlan::Hour(end) == 23 && orlan::Minute(end) == 59 && orlan::Second(end) == 59;
    return nextMidnight || lastSecond ? kMinutesPerDay : MinuteOfDay(end);
}

// The working minutes of the row's shifts within the window of one day; each
// shift runs from its start for its stored length, so one that ends at
// midnight (or lasts the whole day) counts whole. A window whose end comes
// before its start holds none.
double AvailableMinutes(const CalendarRow& row, orlan::Date windowStart, orlan::Date windowEnd) {
    const double from = MinuteOfDay(windowStart);
    const double to = WindowEndMinute(windowStart, windowEnd);
    double minutes = 0;
    for (int shift = 0; shift < kShifts; ++shift) {
        const double start = MinuteOfDay(row.FromTime[shift]);
        const double end = start + WholeMinutes(row.ToTime[shift]) - WholeMinutes(row.FromTime[shift]);
        minutes += std::max(0.0, std::min(end, to) - std::max(start, from));
    }
    return minutes;
}

double DayMinutes(const CalendarRow& row, orlan::Date windowStart, orlan::Date windowEnd) {
    return row.Working == 0 ? 0 : AvailableMinutes(row, windowStart, windowEnd);
}

// The governing exception period of the calendar for the day: loaded first, then looked up.
bool ExceptionMinutes(std::int32_t plan, std::int32_t resource, std::int32_t calendar, orlan::Date windowStart,
                      orlan::Date windowEnd, double& minutes) {
    if (!IsResourceBaseCalendarLoaded(plan, resource, calendar, kExceptionWindowFrom, kExceptionWindowTo))
        LoadResourceAvailabilityByException(plan, resource, calendar, kExceptionWindowFrom, kExceptionWindowTo);
    return FindResourceAvailabilityException(plan, resource, calendar, windowStart, windowEnd, minutes);
}

}  // namespace

void SetupFirstAvailabilityDate(orlan::Date vdteStartDate, orlan::Date vdteEndDate, orlan::Date& rdteDayStart,
                                orlan::Date& rdteNextDayStart, orlan::Date& rdteWindowStart,
                                orlan::Date& rdteWindowEnd) {
    try {
        rdteDayStart = vdteStartDate;
        rdteNextDayStart = orlan::DateAdd("d", 1, vdteStartDate);
        rdteWindowStart = rdteDayStart;
        rdteWindowEnd = rdteNextDayStart > vdteEndDate ? vdteEndDate : rdteNextDayStart;
    } catch (...) {
        Report("-MSP10", messages::kFirstAvailabilityDateError);
    }
}

void SetupNextAvailabilityDate(orlan::Date, orlan::Date vdteEndDate, orlan::Date& rdteDayStart,
                               orlan::Date& rdteNextDayStart, orlan::Date& rdteWindowStart,
                               orlan::Date& rdteWindowEnd) {
    try {
        rdteDayStart = orlan::DateAdd("d", 1, rdteDayStart);
        rdteNextDayStart = orlan::DateAdd("d", 1, rdteNextDayStart);
        rdteWindowStart = rdteDayStart;
        rdteWindowEnd = rdteNextDayStart > vdteEndDate ? vdteEndDate : rdteNextDayStart;
    } catch (...) {
        Report("-MSP11", messages::kNextAvailabilityDateError);
    }
}

bool FindResourceAvailabilityByDay(orlan::data::Recordset& row, std::int32_t vintBaseCalendarUID,
                                   std::int32_t vintResourceCalendarUID, std::int32_t vlngResUID,
                                   orlan::Date vdteStartDate, orlan::Date vdteEndDate, double& rdblAvailableMinutes) {
    rdblAvailableMinutes = 0;
    try {
        const std::int32_t plan = orlan::CLng(row["PROJ_ID"].Value());
        const orlan::Variant lastDay = row["TD_DATE"].Value();
        orlan::Date dayStart, nextDayStart, windowStart, windowEnd;
        SetupFirstAvailabilityDate(vdteStartDate, vdteEndDate, dayStart, nextDayStart, windowStart, windowEnd);
        while (!(!lastDay.IsNull() && windowStart > orlan::CDate(lastDay)) && !(windowStart > vdteEndDate)) {
            double minutes = 0;
            const bool byException =
                (vintResourceCalendarUID != -1 &&
                 ExceptionMinutes(plan, vlngResUID, vintResourceCalendarUID, windowStart, windowEnd, minutes)) ||
                (vintBaseCalendarUID != -1 &&
                 ExceptionMinutes(plan, -1, vintBaseCalendarUID, windowStart, windowEnd, minutes));
            if (!byException) {
                if (!IsBaseCalendarLoaded(plan, vintBaseCalendarUID))
                    LoadResourceAvailabilityByDay(plan, vintBaseCalendarUID);
                FindResourceAvailabilityByWeekDay(plan, vintBaseCalendarUID, windowStart, windowEnd, minutes);
            }
            rdblAvailableMinutes += minutes;
            SetupNextAvailabilityDate(vdteStartDate, vdteEndDate, dayStart, nextDayStart, windowStart, windowEnd);
        }
        rdblAvailableMinutes *= orlan::CDbl(row["ASSN_UNITS"].Value());
        return true;
    } catch (...) {
        Report("-MSP02", messages::kAvailabilityByDayError);
        return false;
    }
}

bool FindResourceAvailabilityException(std::int32_t vintProjID, std::int32_t vlngResUID, std::int32_t vintCalUID,
                                       orlan::Date vdteWindowStart, orlan::Date vdteWindowEnd, double& rdblMinutes) {
    rdblMinutes = 0;
    try {
        const orlan::Date day = vdteWindowStart.DatePart();
        for (const CalendarRow& period : Cache().ResourceCalendarExceptions) {
            if (period.ProjID != vintProjID || period.ResUID != vlngResUID || period.CalUID != vintCalUID) continue;
            if (period.FromDate > day || period.ToDate < day) continue;
            rdblMinutes += DayMinutes(period, vdteWindowStart, vdteWindowEnd);
            return true;
        }
        return false;
    } catch (...) {
        Report("-MSP03", messages::kAvailabilityExceptionError);
        return false;
    }
}

bool FindResourceAvailabilityByWeekDay(std::int32_t vintProjID, std::int32_t vintCalUID, orlan::Date vdteWindowStart,
                                       orlan::Date vdteWindowEnd, double& rdblMinutes) {
    rdblMinutes = 0;
    try {
        // Sunday 1 to Saturday 7, from the date itself.
        const std::int32_t weekDay = orlan::Weekday(vdteWindowStart);
        for (const CalendarRow& day : Cache().BaseCalendarWeekDays) {
            if (day.ProjID != vintProjID || day.CalUID != vintCalUID || day.DayOrException != weekDay) continue;
            rdblMinutes += DayMinutes(day, vdteWindowStart, vdteWindowEnd);
            return true;
        }
        return false;
    } catch (...) {
        Report("-MSP05", messages::kAvailabilityByWeekDayError);
        return false;
    }
}

}  // namespace ProjectScheduler::modResourceCalendarHandling
