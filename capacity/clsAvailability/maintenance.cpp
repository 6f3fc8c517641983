// The operations on one master calendar: its name row, an empty calendar
// from DAYS, and the days copied from a base calendar, deleted, added from
// the employee's overrides and overlaid with them.
#include "CapacityPlanner/CapacityPlanner.h"
#include "CapacityPlanner/clsAvailability.h"
#include "CapacityPlanner/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "Support.h"
#include "Trapped.h"
#include "orlan/value/Value.h"

namespace CapacityPlanner {

using namespace availability;
using namespace OrlanShared;
using orlan::Variant;
using orlan::data::Statement;

namespace {

// What an omitted date of a delete stands for.
const orlan::Date kFirstDeletedDay = orlan::DateSerial(1984, 1, 1);
// Both limits are included. Days outside 1984 to 2049 stay in the calendar even when both dates
// are omitted.
const orlan::Date kLastDeletedDay = orlan::DateSerial(2049, 12, 31);

// Nineteen columns, matched by position: the calendar, the day, four values, twelve shift times
// and the company. Each SELECT put after this text must give its values in the same order, with
// the shift times taken from kShiftColumns.
constexpr const char* kDayColumns =
    "INSERT INTO WorkCalendars ( wcalCalendarID, wcalDay, wcalWorkingDay, wcalHours, "
    "wcalUseDefaultTimes, wcalNonWorkingTime, wcalStartTime1, wcalEndTime1, wcalStartTime2, "
    "wcalEndTime2, wcalStartTime3, wcalEndTime3, wcalStartTime4, wcalEndTime4, wcalStartTime5, "
    "wcalEndTime5, wcalStartTime6, wcalEndTime6, wcalCompanyID ) ";

// The shift columns, in statement order, without their prefix.
constexpr const char* kShiftColumns[] = {"StartTime1", "EndTime1", "StartTime2", "EndTime2",
                                         "StartTime3", "EndTime3", "StartTime4", "EndTime4",
                                         "StartTime5", "EndTime5", "StartTime6", "EndTime6"};

// A non-zero flag of an override marks the day as non-working.
constexpr const char* kOverrideWorkingDay =
    "CASE WHEN WorkCalendarsEmployeeOverrides.wceoNonWorkingTime <> 0 THEN 0 ELSE 1 END";

// Only an omitted value takes the default; any other value goes through CDate, and what that
// throws is trapped by the delete.
orlan::Date DateOr(const Variant& value, orlan::Date omitted) {
    return value.IsMissing() ? omitted : orlan::CDate(value);
}

// The employee's overrides of the base calendar in the span, appended to the statement.
void AppendOverridesOf(Statement& sql, std::int32_t calendarID, orlan::Date hireDate, orlan::Date terminationDate,
                       const std::string& employeeNumber) {
    // Adds four placeholders and, below, their four values in the same order. Placeholders are
    // matched by position, so the call must come exactly where the text has reached this
    // condition, with the values of all earlier placeholders already in the list.
    sql.sql += "(((WorkCalendarsEmployeeOverrides.wceoCalendarID)=?) "
               "AND WorkCalendarsEmployeeOverrides.wceoEmployeeNumber = ? "
               "AND ((WorkCalendarsEmployeeOverrides.wceoDate)>=? "
               "And (WorkCalendarsEmployeeOverrides.wceoDate)<=?))";
    sql.parameters.insert(sql.parameters.end(),
                          {calendarID, employeeNumber, hireDate.DatePart(), terminationDate.DatePart()});
}

}  // namespace

// Adds the name row without looking for one of the same name. The new ID is not handed back;
// pGetEmployeeMasterCalendarID finds it through the name.
bool clsAvailability::pCreateEmployeeMasterCalendarName(const std::string& vstrEmployeeNumber,
                                                        const std::string& vstrEmployeeName) {
    // Declared outside the trapped body, so that the close below is reached with it after a
    // success and after a trapped failure alike.
    orlan::data::RecordsetPtr names;
    const bool saved = Trapped("-007", messages::kErrorCreatingMasterCalendar, false, [&] {
        // The condition is never true, so the recordset offers the columns for a new row without
        // reading any existing ones.
        SetSQL({"SELECT WorkCalendarNames.* FROM WorkCalendarNames WHERE 1 = 0;", {}});
        modDataAccessHandler::OpenRecordsetKeysetOptimistic(ThisComponent(), mstrSQL, names);
        const Component& component = ThisComponent();
        // The clock is read once, so the created and updated stamps agree and the date and time
        // cannot fall on different sides of midnight.
        const orlan::Date now = orlan::Now();
        orlan::data::Recordset& row = *names;
        row.AddNew();
        row["wcnmCalendarName"] = MasterCalendarName(vstrEmployeeNumber, vstrEmployeeName);
        for (const char* column : {"wcnmCreatedDate", "wcnmLastUpdatedDate"}) row[column] = now.DatePart();
        // Kept to the minute.
        const orlan::Date time = orlan::TimeSerial(orlan::Hour(now), orlan::Minute(now), 0);
        for (const char* column : {"wcnmCreatedTime", "wcnmLastUpdatedTime"}) row[column] = time;
        for (const char* column : {"wcnmCreatedBySystemUserID", "wcnmLastUpdatedBySystemUserID"})
            row[column] = component.vstrSystemUserID;
        // The day look-ups read WorkCalendars and not these flags, so the working days of a master
        // calendar come from its day rows.
        for (const char* day : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"})
            row[std::string("wcnmWorkingDay") + day] = false;
        row["wcnmTimeZoneAllowForDST"] = false;
        row["wcnmIsSystemControlledCalendar"] = true;
        row.Update();
        return true;
    });
    modDataAccessHandler::CloseRecordset(ThisComponent(), names);
    return saved;
}

// Gives the calendar one non-working day of zero hours for each date in DAYS. False can mean that
// DAYS is empty, which is not reported, or that a step failed, which is.
bool clsAvailability::pCreateEMPTYEmployeeMasterCalendar(std::int32_t vintEmployeeMasterCalendarID) {
    support::ScopedRecordset days(ThisComponent());
    return Trapped("-018", messages::kErrorCreatingEmptyMasterCalendar, false, [&] {
        SetSQL({"SELECT DAYS.Day FROM DAYS ", {}});
        // Read only to learn whether DAYS holds anything; the insert selects the dates from the
        // table itself.
        days.OpenReadOnly(mstrSQL);
        if (days.Empty()) return false;
        // One statement for every date: a date refused leaves none of them written.
        std::string emptyDay = "? AS Expr1, DAYS.Day, 0, 0, 0, 1";
        // Adds twelve times, one for each shift column, after the six leading values: eighteen in
        // all, as many as the insert names. That list has no wcalCompanyID, so kDayColumns does
        // not fit this select.
        for (std::size_t shift = 0; shift < std::size(kShiftColumns); ++shift) emptyDay += ", '00:00'";
        SetSQL({"INSERT INTO WorkCalendars (wcalCalendarID, wcalDay, wcalWorkingDay, wcalHours, "
                "wcalUseDefaultTimes, wcalNonWorkingTime, "
                "wcalStartTime1,wcalEndTime1,wcalStartTime2,wcalEndTime2,"
                "wcalStartTime3,wcalEndTime3,wcalStartTime4,wcalEndTime4,"
                "wcalStartTime5,wcalEndTime5,wcalStartTime6,wcalEndTime6) "
                "SELECT " + emptyDay + " FROM DAYS;",
                {vintEmployeeMasterCalendarID}});
        modDataAccessHandler::ExecuteSQL(ThisComponent(), mstrSQL, mvarSQLValues);
        return true;
    });
}

// Copies rows within one table: the first value bound is the calendar written to, the second the
// base calendar read from. Both dates are included, so 3 March to 7 March copies at most five
// days. Days the master calendar already holds are not replaced, so a span to be rebuilt has to be
// deleted first.
bool clsAvailability::pCreateEmployeeMasterCalendarDays(std::int32_t vintEmployeeMasterCalendarID,
                                                        std::int32_t vintCalendarID, orlan::Date vdteHireDate,
                                                        orlan::Date vdteTerminationDate) {
    return Trapped("-019", messages::kErrorCreatingMasterCalendarDays, false, [&] {
        std::string columns;
        for (const char* shift : kShiftColumns) columns += ", WorkCalendars.wcal" + std::string(shift);
        SetSQL({std::string(kDayColumns) +
                    "SELECT ? AS Expr1, WorkCalendars.wcalDay, WorkCalendars.wcalWorkingDay, WorkCalendars.wcalHours, "
                    "WorkCalendars.wcalUseDefaultTimes, WorkCalendars.wcalNonWorkingTime" + columns +
                    ", WorkCalendars.wcalCompanyID "
                    "From WorkCalendars "
                    "WHERE (((WorkCalendars.wcalCalendarID)= ? ) "
                    "AND ((WorkCalendars.wcalDay)>= ? And (WorkCalendars.wcalDay)<= ?));",
                {vintEmployeeMasterCalendarID, vintCalendarID, vdteHireDate.DatePart(), vdteTerminationDate.DatePart()}});
        return modDataAccessHandler::ExecuteSQL(ThisComponent(), mstrSQL, mvarSQLValues);
    });
}

// Either date may be omitted by itself. With a hire date of 1 May 2020 and no termination date,
// the days from 1 May 2020 to 31 December 2049 go. The calendar's name row stays.
bool clsAvailability::pDeleteEmployeeMasterCalendarDays(std::int32_t vintEmployeeMasterCalendarID,
                                                        const Variant& vdteHireDate,
                                                        const Variant& vdteTerminationDate) {
    return Trapped("-020", messages::kErrorDeletingMasterCalendarDays, false, [&] {
        SetSQL({"DELETE FROM WorkCalendars "
                "WHERE (((WorkCalendars.wcalCalendarID)= ? ) "
                "AND ((WorkCalendars.wcalDay)>= ? And (WorkCalendars.wcalDay)<= ?));",
                {vintEmployeeMasterCalendarID, DateOr(vdteHireDate, kFirstDeletedDay).DatePart(),
                 DateOr(vdteTerminationDate, kLastDeletedDay).DatePart()}});
        return modDataAccessHandler::ExecuteSQL(ThisComponent(), mstrSQL, mvarSQLValues);
    });
}

// Serves overrides on dates for which the base calendar gave no day. Because dates already held
// are left out, a second run over the same overrides adds nothing.
bool clsAvailability::pCreateEmployeeOverrideEmployeeMasterCalendarDays(std::int32_t vintEmployeeMasterCalendarID,
                                                                        std::int32_t vintCalendarID,
                                                                        orlan::Date vdteHireDate,
                                                                        orlan::Date vdteTerminationDate,
                                                                        const std::string& vstrEmployeeNumber) {
    // Logged, never shown: the rebuild goes on to lay the overrides over the days.
    return Trapped("-021", messages::kErrorCreatingOverrideDays, false, [&] {
        std::string columns;
        for (const char* shift : kShiftColumns) columns += ", WorkCalendarsEmployeeOverrides.wceo" + std::string(shift);
        // Only the days the master calendar lacks: the update lays every override over its day.
        Statement insert{std::string(kDayColumns) + "SELECT ? AS Expr1, WorkCalendarsEmployeeOverrides.wceoDate, " +
                             kOverrideWorkingDay + " AS WorkingDay, "
                             "WorkCalendarsEmployeeOverrides.wceoDailyAvailableHours, "
                             "WorkCalendarsEmployeeOverrides.wceoUseDefaultTimes, "
                             "WorkCalendarsEmployeeOverrides.wceoNonWorkingTime" + columns +
                             ", WorkCalendarsEmployeeOverrides.wceoCompanyID "
                             "From WorkCalendarsEmployeeOverrides WHERE ",
                         {vintEmployeeMasterCalendarID}};
        // The values must follow the text: the master calendar for the SELECT, then the four of
        // the overrides' condition, then the master calendar again for NOT EXISTS, six in all.
        AppendOverridesOf(insert, vintCalendarID, vdteHireDate, vdteTerminationDate, vstrEmployeeNumber);
        support::AppendBound(insert, " AND NOT EXISTS (SELECT WorkCalendars.wcalDay FROM WorkCalendars "
                                     "WHERE WorkCalendars.wcalCalendarID = ",
                             vintEmployeeMasterCalendarID);
        insert.sql += " AND WorkCalendars.wcalDay = WorkCalendarsEmployeeOverrides.wceoDate);";
        SetSQL(std::move(insert));
        return modDataAccessHandler::ExecuteSQL(ThisComponent(), mstrSQL, mvarSQLValues);
    }, false);
}

// Sets sixteen columns, each from its own subquery on the day's override, and leaves wcalCompanyID
// as it is. This relies on at most one override for an employee, base calendar and date, since a
// subquery used as a value should give a single row.
bool clsAvailability::pUpdateEmployeeOverrideEmployeeMasterCalendarDays(std::int32_t vintEmployeeMasterCalendarID,
                                                                        std::int32_t vintCalendarID,
                                                                        orlan::Date vdteHireDate,
                                                                        orlan::Date vdteTerminationDate,
                                                                        const std::string& vstrEmployeeNumber) {
    return Trapped("-022", messages::kErrorUpdatingOverrideDays, false, [&] {
        // The override of the day being updated; the portable form of an update over a join.
        Statement update{"UPDATE WorkCalendars SET ", {}};
        // The subqueries and the closing EXISTS share this condition, so a day is updated only
        // when its subqueries have a row to read. It binds four values on each use: 64 for the
        // sixteen columns, one for the calendar and four for EXISTS make 69.
        auto appendOverrideOfDay = [&] {
            update.sql += " FROM WorkCalendarsEmployeeOverrides WHERE ";
            AppendOverridesOf(update, vintCalendarID, vdteHireDate, vdteTerminationDate, vstrEmployeeNumber);
            update.sql += " AND WorkCalendarsEmployeeOverrides.wceoDate = WorkCalendars.wcalDay";
        };
        auto fromOverride = [&](const std::string& column, const std::string& value) {
            // The text ends in a space only before the first column, after SET. Later it ends in
            // the closing bracket of the previous subquery, and a comma is needed.
            if (update.sql.back() != ' ') update.sql += ", ";
            update.sql += column + " = (SELECT " + value;
            appendOverrideOfDay();
            update.sql += ")";
        };
        // A flag of 0 gives working day 1, and a flag of 1 or -1 gives 0. A Null flag gives 1,
        // because its comparison is not true and the ELSE applies.
        fromOverride("wcalWorkingDay", kOverrideWorkingDay);
        fromOverride("wcalHours", "WorkCalendarsEmployeeOverrides.wceoDailyAvailableHours");
        fromOverride("wcalUseDefaultTimes", "WorkCalendarsEmployeeOverrides.wceoUseDefaultTimes");
        fromOverride("wcalNonWorkingTime", "WorkCalendarsEmployeeOverrides.wceoNonWorkingTime");
        for (const char* shift : kShiftColumns)
            fromOverride("wcal" + std::string(shift), "WorkCalendarsEmployeeOverrides.wceo" + std::string(shift));
        support::AppendBound(update, " WHERE WorkCalendars.wcalCalendarID = ", vintEmployeeMasterCalendarID);
        // Without this test, days that have no override would be updated as well, and their empty
        // subqueries would set the columns to Null.
        update.sql += " AND EXISTS (SELECT WorkCalendarsEmployeeOverrides.wceoDate";
        appendOverrideOfDay();
        update.sql += ");";
        SetSQL(std::move(update));
        return modDataAccessHandler::ExecuteSQL(ThisComponent(), mstrSQL, mvarSQLValues);
    });
}

}  // namespace CapacityPlanner
