// What plan building needs to know of a work calendar, and the changes of a
// work calendar's own records.
#include "OrlanShared/messages.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "PlanningSupport.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modProjectResourcePlanning {
namespace {

using detail::Number;
using detail::Point;
using detail::Text;

constexpr std::int32_t kMondayStart = 2;

// The work calendar's maintenance that the plans must hear of.
std::string CalendarChangeCondition(const Component& component) {
    return "((WorkCalendarMaintenanceLog.ObjectID = " + Text(component, "SYSFM069") +
           " AND WorkCalendarMaintenanceLog.FieldName IN (" + Text(component, "All Fields") + ", " +
           Text(component, "Calendar Name") + ", " + Text(component, "Time Zone") +
           ")) OR WorkCalendarMaintenanceLog.ObjectID = " + Text(component, "SYSFM005") + ")";
}

}  // namespace

bool UpdateWorkCalendarName(Component& component, std::int32_t vintWorkCalendarID, const std::string& vstrNewName) {
    std::string sql;
    support::ScopedRecordset calendar(component);
    try {
        sql = "SELECT WorkCalendarNames.wcnmCalendarID, WorkCalendarNames.wcnmCalendarName FROM WorkCalendarNames "
              "WHERE WorkCalendarNames.wcnmCalendarID = " + Number(component, vintWorkCalendarID);
        calendar.OpenDynamic(sql);
        if (calendar.Empty()) return true;
        (*calendar)["wcnmCalendarName"] = vstrNewName;
        calendar->Update();
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-CX3"), messages::kUpdateWorkCalendarNameError, sql);
        return false;
    }
}

bool DeleteWorkCalendar(Component& component, std::int32_t vintWorkCalendarID) {
    std::string sql;
    // The days and the name row go together or not at all.
    return detail::InOneTransaction(component, "-CX8", messages::kDeleteWorkCalendarError, sql, [&] {
        sql = "DELETE FROM WorkCalendars WHERE WorkCalendars.wcalCalendarID = " + Number(component, vintWorkCalendarID);
        modDataAccessHandler::ExecuteSQL(component, sql);
        sql = "DELETE FROM WorkCalendarNames WHERE WorkCalendarNames.wcnmCalendarID = " + Number(component, vintWorkCalendarID);
        modDataAccessHandler::ExecuteSQL(component, sql);
    });
}

bool UpdateWorkCalendarLastUsed(Component& component, std::int32_t vintWorkCalendarID) {
    std::string sql;
    support::ScopedRecordset latest(component);
    support::ScopedRecordset calendar(component);
    try {
        sql = "SELECT WorkCalendarMaintenanceLog.SystemUserID, WorkCalendarMaintenanceLog.MaintenanceDateTime, "
              "WorkCalendarMaintenanceLog.WorkCalendarID FROM WorkCalendarMaintenanceLog "
              "WHERE WorkCalendarMaintenanceLog.WorkCalendarID = " + Number(component, vintWorkCalendarID) + " AND " +
              CalendarChangeCondition(component) + " ORDER BY WorkCalendarMaintenanceLog.MaintenanceDateTime DESC";
        latest.OpenReadOnly(sql);
        if (latest.Empty()) return false;
        sql = "SELECT WorkCalendarNames.wcnmCalendarID, WorkCalendarNames.wcnmLastPlanningUpdatedDateTime, "
              "WorkCalendarNames.wcnmLastPlanningUpdatedBySystemUserID FROM WorkCalendarNames "
              "WHERE WorkCalendarNames.wcnmCalendarID = " + Number(component, vintWorkCalendarID);
        calendar.OpenDynamic(sql);
        if (calendar.Empty()) return false;
        (*calendar)["wcnmLastPlanningUpdatedDateTime"] = (*latest)["MaintenanceDateTime"].Value();
        (*calendar)["wcnmLastPlanningUpdatedBySystemUserID"] = (*latest)["SystemUserID"].Value();
        calendar->Update();
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-CX5"), messages::kUpdateWorkCalendarLastUsedError, sql);
        return false;
    }
}

std::int32_t DetermineCalendarStartWeekDay(Component& component) {
    std::string sql;
    support::ScopedRecordset days(component);
    try {
        sql = "SELECT MAX(DAYS.Day) AS LastDay FROM DAYS";
        days.OpenReadOnly(sql);
        if (days.Empty() || (*days)["LastDay"].Value().IsNull()) return kMondayStart;
        const orlan::Date next(orlan::CDate((*days)["LastDay"].Value()).Serial() + 1);
        return orlan::Weekday(next, orlan::vbSunday);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-CX12"), messages::kStartWeekDayError, sql);
        return kMondayStart;
    }
}

bool DetermineWorkCalendarDaysAndTimes(Component& component, std::int32_t vintWorkCalendarID,
                                       WorkCalendarDaysAndTimes& rdaysAndTimes) {
    std::string sql;
    support::ScopedRecordset calendar(component);
    rdaysAndTimes = WorkCalendarDaysAndTimes{};
    try {
        sql = "SELECT WorkCalendarNames.wcnmDefaultStartTime1, WorkCalendarNames.wcnmDefaultEndTime1, "
              "WorkCalendarNames.wcnmDefaultStartTime2, WorkCalendarNames.wcnmDefaultEndTime2, "
              "WorkCalendarNames.wcnmDefaultStartTime3, WorkCalendarNames.wcnmDefaultEndTime3, "
              "WorkCalendarNames.wcnmWorkingDayMon, WorkCalendarNames.wcnmWorkingDayTue, WorkCalendarNames.wcnmWorkingDayWed, "
              "WorkCalendarNames.wcnmWorkingDayThu, WorkCalendarNames.wcnmWorkingDayFri, WorkCalendarNames.wcnmWorkingDaySat, "
              "WorkCalendarNames.wcnmWorkingDaySun FROM WorkCalendarNames "
              "WHERE WorkCalendarNames.wcnmCalendarID = " + Number(component, vintWorkCalendarID);
        calendar.OpenReadOnly(sql);
        if (calendar.Empty()) return false;
        orlan::data::Recordset& row = *calendar;
        auto flag = [&](const char* column) { return orlan::CBool(row[column].Value()); };
        auto time = [&](const char* column) { return orlan::CDate(row[column].Value()); };
        rdaysAndTimes.sunday = flag("wcnmWorkingDaySun");
        rdaysAndTimes.monday = flag("wcnmWorkingDayMon");
        rdaysAndTimes.tuesday = flag("wcnmWorkingDayTue");
        rdaysAndTimes.wednesday = flag("wcnmWorkingDayWed");
        rdaysAndTimes.thursday = flag("wcnmWorkingDayThu");
        rdaysAndTimes.friday = flag("wcnmWorkingDayFri");
        rdaysAndTimes.saturday = flag("wcnmWorkingDaySat");
        rdaysAndTimes.start1 = time("wcnmDefaultStartTime1");
        rdaysAndTimes.end1 = time("wcnmDefaultEndTime1");
        rdaysAndTimes.start2 = time("wcnmDefaultStartTime2");
        rdaysAndTimes.end2 = time("wcnmDefaultEndTime2");
        rdaysAndTimes.start3 = time("wcnmDefaultStartTime3");
        rdaysAndTimes.end3 = time("wcnmDefaultEndTime3");
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-CX10"), messages::kDaysAndTimesError);
        return false;
    }
}

bool DetermineWorkCalendarStartAndEndDates(Component& component, std::int32_t vintWorkCalendarID,
                                           orlan::Date& rdteFirstDay, orlan::Date& rdteLastDay) {
    std::string sql;
    support::ScopedRecordset days(component);
    rdteFirstDay = orlan::Date();
    rdteLastDay = orlan::Date();
    try {
        // Both ends in one read, so that they belong to the same days.
        sql = "SELECT MIN(WorkCalendars.wcalDay) AS FirstDay, MAX(WorkCalendars.wcalDay) AS LastDay FROM WorkCalendars "
              "WHERE WorkCalendars.wcalCalendarID = " + Number(component, vintWorkCalendarID);
        days.OpenReadOnly(sql);
        if (days.Empty() || (*days)["FirstDay"].Value().IsNull()) return false;
        rdteFirstDay = orlan::CDate((*days)["FirstDay"].Value());
        rdteLastDay = orlan::CDate((*days)["LastDay"].Value());
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-CX13"), messages::kStartAndEndDatesError);
        return false;
    }
}

}  // namespace OrlanShared::modProjectResourcePlanning
