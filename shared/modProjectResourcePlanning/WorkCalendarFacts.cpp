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

using detail::Point;
using detail::ShownStatement;
using detail::Statement;

constexpr std::int32_t kMondayStart = 2;

// The work calendar's maintenance that the plans must hear of.
constexpr const char* kCalendarChangeCondition =
    "((WorkCalendarMaintenanceLog.ObjectID = 'SYSFM069' AND WorkCalendarMaintenanceLog.FieldName IN ('All Fields', "
    "'Calendar Name', 'Time Zone')) OR WorkCalendarMaintenanceLog.ObjectID = 'SYSFM005')";

}  // namespace

bool UpdateWorkCalendarName(Component& component, std::int32_t vintWorkCalendarID, const std::string& vstrNewName) {
    Statement sql;
    support::ScopedRecordset calendar(component);
    try {
        sql = {"SELECT WorkCalendarNames.wcnmCalendarID, WorkCalendarNames.wcnmCalendarName FROM WorkCalendarNames "
               "WHERE WorkCalendarNames.wcnmCalendarID = ?",
               {vintWorkCalendarID}};
        calendar.OpenDynamic(sql);
        if (calendar.Empty()) return true;
        (*calendar)["wcnmCalendarName"] = vstrNewName;
        calendar->Update();
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-CX3"), messages::kUpdateWorkCalendarNameError, ShownStatement(sql));
        return false;
    }
}

bool DeleteWorkCalendar(Component& component, std::int32_t vintWorkCalendarID) {
    Statement sql;
    // The days and the name row go together or not at all.
    return detail::InOneTransaction(component, "-CX8", messages::kDeleteWorkCalendarError, sql, [&] {
        sql = {"DELETE FROM WorkCalendars WHERE WorkCalendars.wcalCalendarID = ?", {vintWorkCalendarID}};
        modDataAccessHandler::ExecuteSQL(component, sql.sql, sql.parameters);
        sql = {"DELETE FROM WorkCalendarNames WHERE WorkCalendarNames.wcnmCalendarID = ?", {vintWorkCalendarID}};
        modDataAccessHandler::ExecuteSQL(component, sql.sql, sql.parameters);
    });
}

bool UpdateWorkCalendarLastUsed(Component& component, std::int32_t vintWorkCalendarID) {
    Statement sql;
    support::ScopedRecordset latest(component);
    support::ScopedRecordset calendar(component);
    try {
        sql = {std::string("SELECT WorkCalendarMaintenanceLog.SystemUserID, WorkCalendarMaintenanceLog.MaintenanceDateTime, "
                           "WorkCalendarMaintenanceLog.WorkCalendarID FROM WorkCalendarMaintenanceLog "
                           "WHERE WorkCalendarMaintenanceLog.WorkCalendarID = ? AND ") +
                   kCalendarChangeCondition + " ORDER BY WorkCalendarMaintenanceLog.MaintenanceDateTime DESC",
               {vintWorkCalendarID}};
        latest.OpenReadOnly(sql);
        if (latest.Empty()) return false;
        sql = {"SELECT WorkCalendarNames.wcnmCalendarID, WorkCalendarNames.wcnmLastPlanningUpdatedDateTime, "
               "WorkCalendarNames.wcnmLastPlanningUpdatedBySystemUserID FROM WorkCalendarNames "
               "WHERE WorkCalendarNames.wcnmCalendarID = ?",
               {vintWorkCalendarID}};
        calendar.OpenDynamic(sql);
        if (calendar.Empty()) return false;
        (*calendar)["wcnmLastPlanningUpdatedDateTime"] = (*latest)["MaintenanceDateTime"].Value();
        (*calendar)["wcnmLastPlanningUpdatedBySystemUserID"] = (*latest)["SystemUserID"].Value();
        calendar->Update();
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-CX5"), messages::kUpdateWorkCalendarLastUsedError, ShownStatement(sql));
        return false;
    }
}

std::int32_t DetermineCalendarStartWeekDay(Component& component) {
    Statement sql;
    support::ScopedRecordset days(component);
    try {
        sql = {"SELECT MAX(DAYS.Day) AS LastDay FROM DAYS", {}};
        days.OpenReadOnly(sql);
        if (days.Empty() || (*days)["LastDay"].Value().IsNull()) return kMondayStart;
        const orlan::Date next(orlan::CDate((*days)["LastDay"].Value()).Serial() + 1);
        return orlan::Weekday(next, orlan::vbSunday);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-CX12"), messages::kStartWeekDayError, ShownStatement(sql));
        return kMondayStart;
    }
}

bool DetermineWorkCalendarDaysAndTimes(Component& component, std::int32_t vintWorkCalendarID,
                                       WorkCalendarDaysAndTimes& rdaysAndTimes) {
    Statement sql;
    support::ScopedRecordset calendar(component);
    rdaysAndTimes = WorkCalendarDaysAndTimes{};
    try {
        sql.sql = "SELECT WorkCalendarNames.wcnmDefaultStartTime1, WorkCalendarNames.wcnmDefaultEndTime1, "
              "WorkCalendarNames.wcnmDefaultStartTime2, WorkCalendarNames.wcnmDefaultEndTime2, "
              "WorkCalendarNames.wcnmDefaultStartTime3, WorkCalendarNames.wcnmDefaultEndTime3, "
              "WorkCalendarNames.wcnmWorkingDayMon, WorkCalendarNames.wcnmWorkingDayTue, WorkCalendarNames.wcnmWorkingDayWed, "
              "WorkCalendarNames.wcnmWorkingDayThu, WorkCalendarNames.wcnmWorkingDayFri, WorkCalendarNames.wcnmWorkingDaySat, "
              "WorkCalendarNames.wcnmWorkingDaySun FROM WorkCalendarNames "
              "WHERE WorkCalendarNames.wcnmCalendarID = ?";
        sql.parameters = {vintWorkCalendarID};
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
    Statement sql;
    support::ScopedRecordset days(component);
    rdteFirstDay = orlan::Date();
    rdteLastDay = orlan::Date();
    try {
        // Both ends in one read, so that they belong to the same days.
        sql = {"SELECT MIN(WorkCalendars.wcalDay) AS FirstDay, MAX(WorkCalendars.wcalDay) AS LastDay FROM WorkCalendars "
               "WHERE WorkCalendars.wcalCalendarID = ?",
               {vintWorkCalendarID}};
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
