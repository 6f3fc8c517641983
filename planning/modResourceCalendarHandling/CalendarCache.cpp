// The plan calendar cache: clearing it, finding a resource's calendars, and
// loading a calendar's exception periods and working week once per clear.
#include "CalendarCache.h"

#include <optional>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modErrorHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/messages.h"
#include "ProjectScheduler/modResourceCalendarHandling.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler::modResourceCalendarHandling {

using namespace detail;
using OrlanShared::support::DateLiteral;
using OrlanShared::support::ScopedRecordset;

namespace detail {
namespace {
thread_local std::optional<CalendarCache> tCache;
constexpr long kObjectNotSet = 91;
}  // namespace

CalendarCache& Cache() {
    if (!tCache) orlan::Raise(kObjectNotSet, "The plan calendar cache has not been cleared yet.");
    return *tCache;
}

void Report(const char* step, const char* caption) {
    OrlanShared::modErrorHandler::ReportCurrentError(
        ThisComponent(), OrlanShared::support::Point(messages::kCalendarHandlingCode, step), caption);
}

}  // namespace detail

namespace {

// The data columns of a calendar's rows, named on their own.
constexpr const char* kDataColumns =
    "MSP_CALENDAR_DATA.CD_DAY_OR_EXCEPTION, MSP_CALENDAR_DATA.CD_WORKING, MSP_CALENDAR_DATA.CD_FROM_DATE, "
    "MSP_CALENDAR_DATA.CD_TO_DATE, MSP_CALENDAR_DATA.CD_FROM_TIME1, MSP_CALENDAR_DATA.CD_TO_TIME1, "
    "MSP_CALENDAR_DATA.CD_FROM_TIME2, MSP_CALENDAR_DATA.CD_TO_TIME2, MSP_CALENDAR_DATA.CD_FROM_TIME3, "
    "MSP_CALENDAR_DATA.CD_TO_TIME3, MSP_CALENDAR_DATA.CD_FROM_TIME4, MSP_CALENDAR_DATA.CD_TO_TIME4, "
    "MSP_CALENDAR_DATA.CD_FROM_TIME5, MSP_CALENDAR_DATA.CD_TO_TIME5";

orlan::data::Statement CalendarRowsOf(std::int32_t plan, std::int32_t calendar) {
    return std::string(
               "SELECT MSP_CALENDARS_Lite.PROJ_ID, MSP_CALENDARS_Lite.CAL_UID, MSP_CALENDARS_Lite.CAL_NAME, "
               "MSP_CALENDARS_Lite.CAL_BASE_UID, MSP_CALENDARS_Lite.CAL_IS_BASE_CAL, "
               "MSP_CALENDARS_Lite.RES_UID, ") +
           kDataColumns +
           " FROM MSP_CALENDARS_Lite INNER JOIN MSP_CALENDAR_DATA ON MSP_CALENDAR_DATA.PROJ_ID = "
           "MSP_CALENDARS_Lite.PROJ_ID AND MSP_CALENDAR_DATA.CAL_UID = MSP_CALENDARS_Lite.CAL_UID"
           " WHERE MSP_CALENDARS_Lite.PROJ_ID = " +
           orlan::data::Bound(plan) + " AND MSP_CALENDARS_Lite.CAL_UID = " + orlan::data::Bound(calendar);
}

// A row of the calendar as the cache keeps it; a Null shift time is 00:00.
CalendarRow ReadRow(orlan::data::Recordset& rs, std::int32_t plan, std::int32_t calendar, std::int32_t resource) {
    CalendarRow row;
    row.ProjID = plan;
    row.CalUID = calendar;
    row.ResUID = resource;
    row.Working = orlan::CLng(rs["CD_WORKING"].Value());
    for (int shift = 0; shift < kShifts; ++shift) {
        const std::string n = std::to_string(shift + 1);
        const orlan::Variant from = rs["CD_FROM_TIME" + n].Value();
        const orlan::Variant to = rs["CD_TO_TIME" + n].Value();
        if (!from.IsNull()) row.FromTime[shift] = orlan::CDate(from);
        if (!to.IsNull()) row.ToTime[shift] = orlan::CDate(to);
    }
    return row;
}

}  // namespace

void ClearBaseCalendarArrays() {
    try {
        detail::tCache.emplace();
    } catch (...) {
        Report("-MSP00", messages::kClearArraysError);
    }
}

bool FindResourceCalendar(orlan::data::Recordset& row, std::int32_t& rintResourceCalendarUID,
                          std::int32_t& rintBaseCalendarUID) {
    rintResourceCalendarUID = -1;
    rintBaseCalendarUID = -1;
    ScopedRecordset calendars(ThisComponent());
    try {
        const std::int32_t plan = orlan::CLng(row["PROJ_ID"].Value());
        const std::int32_t resource = orlan::CLng(row["RES_UID"].Value());
        calendars.OpenReadOnly(
            "SELECT MSP_CALENDARS_Lite.PROJ_ID, MSP_CALENDARS_Lite.CAL_UID, MSP_CALENDARS_Lite.CAL_BASE_UID, "
            "MSP_CALENDARS_Lite.RES_UID, MSP_CALENDARS_Lite.CAL_IS_BASE_CAL, MSP_CALENDARS_Lite.CAL_NAME "
            "FROM MSP_CALENDARS_Lite WHERE MSP_CALENDARS_Lite.PROJ_ID = " +
            orlan::data::Bound(plan) + " AND MSP_CALENDARS_Lite.RES_UID = " + orlan::data::Bound(resource) +
            " ORDER BY MSP_CALENDARS_Lite.CAL_UID");
        if (!calendars.Empty()) {
            rintResourceCalendarUID = orlan::CLng((*calendars)["CAL_UID"].Value());
            rintBaseCalendarUID = orlan::CLng((*calendars)["CAL_BASE_UID"].Value());
            return true;
        }
        calendars.Close();
        // No calendar of its own: the plan's project calendar stands for both.
        calendars.OpenReadOnly(
            "SELECT MSP_CALENDARS_Lite.PROJ_ID, MSP_CALENDARS_Lite.CAL_UID, MSP_CALENDARS_Lite.CAL_NAME "
            "FROM MSP_CALENDARS_Lite INNER JOIN MSP_PROJECTS_Lite ON MSP_PROJECTS_Lite.PROJ_INFO_CAL_NAME = "
            "MSP_CALENDARS_Lite.CAL_NAME AND MSP_PROJECTS_Lite.PROJ_ID = MSP_CALENDARS_Lite.PROJ_ID "
            "WHERE MSP_CALENDARS_Lite.PROJ_ID = " +
            orlan::data::Bound(plan) + " ORDER BY MSP_CALENDARS_Lite.CAL_UID");
        if (!calendars.Empty()) {
            const std::int32_t calendar = orlan::CLng((*calendars)["CAL_UID"].Value());
            rintResourceCalendarUID = calendar;
            rintBaseCalendarUID = calendar;
        }
        return true;
    } catch (...) {
        Report("-MSP01", messages::kFindResourceCalendarError);
        return false;
    }
}

bool LoadResourceAvailabilityByException(std::int32_t vintProjID, std::int32_t vlngResUID, std::int32_t vintCalUID,
                                         orlan::Date vdteWindowFrom, orlan::Date vdteWindowTo) {
    bool loaded = false;
    ScopedRecordset rows(ThisComponent());
    try {
        CalendarCache& cache = Cache();
        // Marked first: a calendar without rows, or whose load fails, is not asked for again.
        cache.LoadedResourceCalendars.push_back({vintProjID, vintCalUID, vlngResUID, vdteWindowFrom, vdteWindowTo});
        rows.OpenReadOnly(CalendarRowsOf(vintProjID, vintCalUID) +
                          " AND MSP_CALENDARS_Lite.RES_UID = " + orlan::data::Bound(vlngResUID) +
                          " AND MSP_CALENDAR_DATA.CD_FROM_DATE >= " + orlan::data::BoundDay(vdteWindowFrom) +
                          " AND MSP_CALENDAR_DATA.CD_TO_DATE <= " + orlan::data::BoundDay(vdteWindowTo) +
                          " ORDER BY MSP_CALENDAR_DATA.CD_ROW_ID");
        for (; !rows->IsEOF(); rows->MoveNext()) {
            CalendarRow row = ReadRow(*rows, vintProjID, vintCalUID, vlngResUID);
            row.FromDate = orlan::CDate((*rows)["CD_FROM_DATE"].Value());
            row.ToDate = orlan::CDate((*rows)["CD_TO_DATE"].Value());
            cache.ResourceCalendarExceptions.push_back(row);
            loaded = true;
        }
        return loaded;
    } catch (...) {
        Report("-MSP30", messages::kLoadByExceptionError);
        return loaded;
    }
}

bool IsResourceBaseCalendarLoaded(std::int32_t vintProjID, std::int32_t vlngResUID, std::int32_t vintCalUID,
                                  orlan::Date vdteWindowFrom, orlan::Date vdteWindowTo) {
    try {
        for (LoadedCalendar& loaded : Cache().LoadedResourceCalendars) {
            if (loaded.ProjID != vintProjID || loaded.ResUID != vlngResUID || loaded.CalUID != vintCalUID) continue;
            if (vdteWindowFrom >= loaded.WindowFrom && vdteWindowTo <= loaded.WindowTo) return true;
            loaded.WindowFrom = vdteWindowFrom;
            loaded.WindowTo = vdteWindowTo;
            return false;
        }
        return false;
    } catch (...) {
        Report("-MSP04", messages::kResourceCalendarLoadedError);
        return false;
    }
}

bool LoadResourceAvailabilityByDay(std::int32_t vintProjID, std::int32_t vintCalUID) {
    bool loaded = false;
    ScopedRecordset rows(ThisComponent());
    try {
        CalendarCache& cache = Cache();
        cache.LoadedBaseCalendars.push_back({vintProjID, vintCalUID, 0, {}, {}});
        rows.OpenReadOnly(CalendarRowsOf(vintProjID, vintCalUID) +
                          " AND MSP_CALENDAR_DATA.CD_DAY_OR_EXCEPTION <> 0 ORDER BY MSP_CALENDAR_DATA.CD_ROW_ID");
        for (; !rows->IsEOF(); rows->MoveNext()) {
            CalendarRow row = ReadRow(*rows, vintProjID, vintCalUID, 0);
            row.DayOrException = orlan::CLng((*rows)["CD_DAY_OR_EXCEPTION"].Value());
            cache.BaseCalendarWeekDays.push_back(row);
            loaded = true;
        }
        return loaded;
    } catch (...) {
        Report("-MSP31", messages::kLoadByDayError);
        return loaded;
    }
}

bool IsBaseCalendarLoaded(std::int32_t vintProjID, std::int32_t vintCalUID) {
    try {
        for (const LoadedCalendar& loaded : Cache().LoadedBaseCalendars)
            if (loaded.ProjID == vintProjID && loaded.CalUID == vintCalUID) return true;
        return false;
    } catch (...) {
        Report("-MSP08", messages::kBaseCalendarLoadedError);
        return false;
    }
}

}  // namespace ProjectScheduler::modResourceCalendarHandling
