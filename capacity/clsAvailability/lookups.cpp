// The day look-ups: an employee's hours from the master calendar, the base
// calendar in force, whether the employee is outside every period, and the
// calendars themselves.
#include "CapacityPlanner/CapacityPlanner.h"
#include "CapacityPlanner/clsAvailability.h"
#include "CapacityPlanner/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "Trapped.h"
#include "orlan/value/Value.h"

namespace CapacityPlanner {

using namespace availability;
using OrlanShared::support::ScopedRecordset;

// Gives 0.0 alike for an employee without a master calendar, a day the calendar does not hold and
// a failure. The two steps called trap their own errors under -017 and -004, so this outer trap
// sees only what escapes them.
double clsAvailability::pGetEmployeeAvailableHoursForADay(const std::string& vstrEmployeeNumber,
                                                          orlan::Date vdatTodaysDate) {
    return Trapped("-002", messages::kErrorGettingAvailableHours, 0.0, [&] {
        // Without a master calendar the look-up goes on with calendar 0, which holds no day.
        std::int32_t masterCalendarID = 0;
        pGetEmployeeMasterCalendarID(vstrEmployeeNumber, masterCalendarID);
        return GetMasterCalendarWorkingHours(masterCalendarID, vdatTodaysDate);
    });
}

// Reads in one query what the single day's look-up reads day by day, with both ends of the span
// included. A day the calendar does not hold has no entry here, where the single look-up answers
// 0.0.
std::map<double, double> clsAvailability::EmployeeAvailableHoursOfDays(const std::string& vstrEmployeeNumber,
                                                                       orlan::Date first, orlan::Date last) {
    std::map<double, double> hours;
    Trapped("-002", messages::kErrorGettingAvailableHours, false, [&] {
        std::int32_t masterCalendarID = 0;
        pGetEmployeeMasterCalendarID(vstrEmployeeNumber, masterCalendarID);
        ScopedRecordset days(ThisComponent());
        SetSQL({"SELECT WorkCalendars.wcalDay, WorkCalendars.wcalHours "
                "FROM WorkCalendars "
                "WHERE WorkCalendars.wcalCalendarID = ? AND WorkCalendars.wcalDay >= ? AND WorkCalendars.wcalDay <= ?;",
                {masterCalendarID, first.DatePart(), last.DatePart()}});
        days.OpenReadOnly(mstrSQL, mvarSQLValues);
        for (; !days->IsEOF(); days->MoveNext()) {
            // The single day's look-up matches a day held at midnight alone.
            const orlan::Date day = orlan::CDate((*days)["wcalDay"].Value());
            // A day stored as 45000.5 has the date part 45000 and is passed over; one stored as
            // 45000.0 is kept. Without this test the map would show hours the single look-up does
            // not find.
            if (day.DatePart().Serial() != day.Serial()) continue;
            hours[day.Serial()] = OrlanShared::modStringHandler::NzDouble((*days)["wcalHours"].Value());
        }
        return true;
    });
    return hours;
}

// True when no period holds the day, which covers a day before the first hire and a gap between
// two periods as well as one after termination. Nothing is trapped here, so an error goes on to
// the caller.
bool clsAvailability::pEmployeeWasTerminated(const std::string& vstrEmployeeNumber, orlan::Date vdatTodaysDate) {
    ScopedRecordset period(ThisComponent());
    SetSQL(PeriodOnDayStatement(vstrEmployeeNumber, vdatTodaysDate));
    period.OpenReadOnly(mstrSQL, mvarSQLValues);
    return period.Empty();
}

std::int32_t clsAvailability::pGetEmployeeCalendarID(const std::string& strEmployee, orlan::Date datTodaysDate) {
    ScopedRecordset period(ThisComponent());
    return Trapped("-015", messages::kErrorGettingCalendarID, std::int32_t{0}, [&] {
        SetSQL(PeriodOnDayStatement(strEmployee, datTodaysDate));
        period.OpenReadOnly(mstrSQL, mvarSQLValues);
        // 0 stands for no period as well as for a failure, but a failure also raises
        // mlngFailuresReported.
        if (period.Empty()) return std::int32_t{0};
        return OrlanShared::modStringHandler::NzLong((*period)["CalendarID"].Value());
    });
}

// Reads the employee's periods once, so that CalendarIDOn can answer for many days without a
// further query.
EmployeeCalendarPeriods clsAvailability::EmployeeCalendarPeriodsOf(const std::string& vstrEmployeeNumber) {
    EmployeeCalendarPeriods read;
    ScopedRecordset periods(ThisComponent());
    const bool complete = Trapped("-015", messages::kErrorGettingCalendarID, false, [&] {
        // The day's look-up meets the periods in the order of the key, by hire date.
        SetSQL({"SELECT EmployeeAvailability.CalendarID, EmployeeAvailability.HireDate, "
                "EmployeeAvailability.TerminationDate "
                "FROM EmployeeAvailability "
                "WHERE EmployeeAvailability.EmployeeNumber = ? ORDER BY EmployeeAvailability.HireDate",
                {vstrEmployeeNumber}});
        periods.OpenReadOnly(mstrSQL, mvarSQLValues);
        for (; !periods->IsEOF(); periods->MoveNext()) {
            EmployeeCalendarPeriods::Period period;
            period.calendarID = OrlanShared::modStringHandler::NzLong((*periods)["CalendarID"].Value());
            period.hireDate = orlan::CDate((*periods)["HireDate"].Value()).Serial();
            const orlan::Variant termination = (*periods)["TerminationDate"].Value();
            // A Null termination stays unset and CalendarIDOn passes the period over, just as the
            // comparison with Null does in PeriodOnDayStatement.
            if (!termination.IsNull()) period.terminationDate = orlan::CDate(termination).Serial();
            read.periods_.push_back(period);
        }
        return true;
    });
    // A list cut short by an error could name the wrong calendar. Emptied, it makes CalendarIDOn
    // give 0 for each day, as pGetEmployeeCalendarID does on failure.
    if (!complete) read.periods_.clear();
    return read;
}

// The first period that holds the day wins, both ends included. With periods 100 to 200 on
// calendar 7 and 150 to 300 on calendar 8, day 160 gives 7, day 250 gives 8 and day 350 gives 0.
std::int32_t EmployeeCalendarPeriods::CalendarIDOn(orlan::Date day) const {
    // The day's look-up compares the periods' dates with the day alone.
    const double serial = day.DatePart().Serial();
    for (const Period& period : periods_)
        if (period.hireDate <= serial && period.terminationDate && *period.terminationDate >= serial)
            return period.calendarID;
    return 0;
}

// False covers both not found and failed; FindMasterCalendarID keeps the two apart.
bool clsAvailability::pGetEmployeeMasterCalendarID(const std::string& vstrEmployeeNumber,
                                                   std::int32_t& rintEmployeeMasterCalendarID) {
    return FindMasterCalendarID(vstrEmployeeNumber, rintEmployeeMasterCalendarID) == Lookup::Found;
}

// Writes calendarID only when a calendar is found, so the caller's starting value survives the
// other two results.
clsAvailability::Lookup clsAvailability::FindMasterCalendarID(const std::string& employeeNumber,
                                                              std::int32_t& calendarID) {
    ScopedRecordset calendar(ThisComponent());
    return Trapped("-017", messages::kErrorFindingMasterCalendarID, Lookup::Failed, [&] {
        // Employee and calendar are tied by name alone: the name stored by
        // pCreateEmployeeMasterCalendarName must equal the one in the view, or the calendar is not
        // found.
        SetSQL({"SELECT WorkCalendarNames.wcnmCalendarID "
                "FROM WorkCalendarNames "
                "INNER JOIN vwORLANEMPLOYEE "
                "ON WorkCalendarNames.wcnmCalendarName = vwORLANEMPLOYEE.\"Employee Master Calendar Name\" "
                "WHERE vwORLANEMPLOYEE.\"Employee Number\" = ?;",
                {employeeNumber}});
        calendar.OpenLookUp(mstrSQL, mvarSQLValues);
        if (calendar.Empty()) return Lookup::NotFound;
        calendarID = orlan::CLng((*calendar)["wcnmCalendarID"].Value());
        return Lookup::Found;
    });
}

// Asks only whether the row exists, so a day held with zero hours still counts. A failure answers
// False too.
bool clsAvailability::pCheckWorkingCalendarExistsForDay(std::int32_t vintCalendarID, orlan::Date vdatTodaysDate) {
    ScopedRecordset day(ThisComponent());
    return Trapped("-044", messages::kErrorCheckingCalendarDay, false, [&] {
        SetSQL(CalendarDayStatement(vintCalendarID, vdatTodaysDate));
        day.OpenReadOnly(mstrSQL, mvarSQLValues);
        return !day.Empty();
    });
}

// True says that the routine returned without throwing, not that it found a base calendar.
bool clsAvailability::pGetEmployeeBaseCalendar_From_EmployeeAvailability(
    const std::string& vstrEmployeeNumber, std::string& rstrBaseCalendarName, std::int32_t& rintBaseCalendarID,
    orlan::Date& rdteBaseCalendarStartDate, orlan::Date& rdteBaseCalendarEndDate,
    std::int32_t& rintBaseCalendarRecordCount) {
    return Trapped("-197", messages::kErrorGettingBaseCalendar, false, [&] {
        // The routine reports its own failure; the outputs keep what it set.
        OrlanShared::modProjectResourcePlanning::FindResourceBaseCalendar(
            ThisComponent(), vstrEmployeeNumber, rstrBaseCalendarName, rintBaseCalendarID, rdteBaseCalendarStartDate,
            rdteBaseCalendarEndDate, rintBaseCalendarRecordCount);
        return true;
    });
}

double clsAvailability::GetMasterCalendarWorkingHours(std::int32_t calendarID, orlan::Date day) {
    ScopedRecordset calendarDay(ThisComponent());
    return Trapped("-004", messages::kErrorGettingMasterCalendarHours, 0.0, [&] {
        SetSQL(CalendarDayStatement(calendarID, day));
        calendarDay.OpenReadOnly(mstrSQL, mvarSQLValues);
        if (calendarDay.Empty()) return 0.0;
        return OrlanShared::modStringHandler::NzDouble((*calendarDay)["wcalHours"].Value());
    });
}

// Binds the date part, so a time in day is ignored, while a row stored with a time of its own is
// not matched. The hours look-up and the existence check share this statement and so agree on
// which days exist.
orlan::data::Statement clsAvailability::CalendarDayStatement(std::int32_t calendarID, orlan::Date day) {
    return {"SELECT WorkCalendars.wcalHours FROM WorkCalendars "
            "WHERE WorkCalendars.wcalCalendarID = ? AND WorkCalendars.wcalDay = ?;",
            {calendarID, day.DatePart()}};
}

// Both ends of a period count, and the day is bound twice, once for each end. CalendarIDOn repeats
// this condition in code, so a change to one must be made in the other.
orlan::data::Statement clsAvailability::PeriodOnDayStatement(const std::string& employeeNumber, orlan::Date day) {
    return {"SELECT EmployeeAvailability.CalendarID FROM EmployeeAvailability "
            "WHERE EmployeeAvailability.EmployeeNumber = ? AND EmployeeAvailability.HireDate <= ? "
            "AND EmployeeAvailability.TerminationDate >= ?",
            {employeeNumber, day.DatePart(), day.DatePart()}};
}

}  // namespace CapacityPlanner
