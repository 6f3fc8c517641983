// A resource's own calendar day by day: the master calendar's days before
// the employee's latest hire date, where they differ from what the resource
// shows, and the employee's own overrides from that date on, every one.
#include "OrlanShared/ModuleSupport.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/messages.h"
#include <array>

#include "ShiftTimes.h"
#include "orlan/project/Plan.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
namespace project = orlan::project;

namespace {

// A working day of a calendar row (prefix "wcal" or "wceo"): its shifts and
// their times as the edits take them.
struct RowWorkingDay {
    int shifts = 1;
    std::array<std::string, shift_times::kDayShifts> starts{}, ends{};
};

orlan::Variant RowTimeColumn(orlan::data::Recordset& rows, const std::string& prefix, const char* kind, int shift) {
    return rows[prefix + kind + std::to_string(shift)].Value();
}

RowWorkingDay ReadRowWorkingDay(orlan::data::Recordset& rows, const std::string& prefix) {
    RowWorkingDay day;
    day.shifts = shift_times::CountShifts([&](int shift) { return RowTimeColumn(rows, prefix, "StartTime", shift); });
    for (int shift = 1; shift <= day.shifts; ++shift) {
        const auto index = static_cast<std::size_t>(shift - 1);
        day.starts[index] = shift_times::ShiftText(RowTimeColumn(rows, prefix, "StartTime", shift));
        day.ends[index] = shift_times::ShiftText(RowTimeColumn(rows, prefix, "EndTime", shift));
    }
    return day;
}

// Null counts as a working day.
bool RowNonWorking(orlan::data::Recordset& rows, const std::string& column) {
    const orlan::Variant value = rows[column].Value();
    return !value.IsNull() && orlan::CBool(value);
}

project::CalendarDaysEdit OneDayEdit(const std::string& dayText, const RowWorkingDay* working) {
    project::CalendarDaysEdit edit;
    edit.firstDay = orlan::Variant(dayText);
    edit.lastDay = edit.firstDay;
    edit.working = working != nullptr;
    if (working != nullptr) {
        edit.setDefault = false;
        for (std::size_t index = 0; index < edit.shiftStart.size(); ++index) {
            edit.shiftStart[index] = working->starts[index];
            edit.shiftFinish[index] = working->ends[index];
        }
    }
    return edit;
}

}  // namespace

void clsMSPPlanUpdate::SetResourceCalendarWorkingTimes(const std::string& planName, const std::string& resourceName,
                                                       std::int16_t calendarID, orlan::Date hireDate) {
    Component& component = ThisComponent();
    support::ScopedRecordset rows(component);
    try {
        mstatement.sql =
            "SELECT WorkCalendars.wcalCalendarID, WorkCalendars.wcalDay, "
            "WorkCalendars.wcalUseDefaultTimes, WorkCalendars.wcalNonWorkingTime, "
            "WorkCalendars.wcalStartTime1, WorkCalendars.wcalEndTime1, "
            "WorkCalendars.wcalStartTime2, WorkCalendars.wcalEndTime2, "
            "WorkCalendars.wcalStartTime3, WorkCalendars.wcalEndTime3, "
            "WorkCalendars.wcalStartTime4, WorkCalendars.wcalEndTime4, "
            "WorkCalendars.wcalStartTime5, WorkCalendars.wcalEndTime5 "
            "From WorkCalendars "
            "WHERE WorkCalendars.wcalCalendarID=? AND WorkCalendars.wcalDay < ? ";
        mstatement.parameters = {calendarID, orlan::Variant(hireDate.DatePart())};
        Retrying([&] { rows.OpenReadOnly(mstatement); });
        if (rows.Empty()) return;
        project::Application& app = ApplicationOf(mobjMSProject);
        Retrying([&] { app.ApplyView("Resource Sheet", true); });
        const CalendarTarget target = ResourceCalendarOf(planName, resourceName);
        // Each read goes to the resource afresh, as the application may have moved on.
        const auto period = [&](const orlan::Variant& day) {
            return app.ActivePlan().Resources().Item(resourceName).Calendar().Period(day, day);
        };
        for (; !rows->IsEOF(); rows->MoveNext()) {
            const std::string day = DayText(orlan::CDate((*rows)["wcalDay"].Value()));
            const orlan::Variant dayValue(day);
            if (RowNonWorking(*rows, "wcalNonWorkingTime")) {
                bool working = false;
                Retrying([&] { working = period(dayValue).Working(); });
                if (working) SendCalendarEdit(target, OneDayEdit(day, nullptr));
                continue;
            }
            const RowWorkingDay times = ReadRowWorkingDay(*rows, "wcal");
            bool differs = times.shifts > 3;
            if (!differs)
                Retrying([&] {
                    differs = false;
                    for (int shift = 1; shift <= times.shifts && !differs; ++shift) {
                        const auto index = static_cast<std::size_t>(shift - 1);
                        differs = shift_times::ShiftText(period(dayValue).ShiftStart(shift)) != times.starts[index] ||
                                  shift_times::ShiftText(period(dayValue).ShiftFinish(shift)) != times.ends[index];
                    }
                });
            if (differs) SendCalendarEdit(target, OneDayEdit(day, &times));
        }
    } catch (...) {
        ReportFailure("-R96", messages::kResourceWorkingTimesError, mstatement);
    }
}

void clsMSPPlanUpdate::SetResourceCalendarOverrideWorkingTimes(const std::string& planName,
                                                               const std::string& employeeNumber,
                                                               const std::string& resourceName, std::int16_t calendarID,
                                                               orlan::Date hireDate) {
    Component& component = ThisComponent();
    support::ScopedRecordset rows(component);
    try {
        mstatement.sql =
            "SELECT WorkCalendarsEmployeeOverrides.wceoCalendarID, WorkCalendarsEmployeeOverrides.wceoDate, "
            "WorkCalendarsEmployeeOverrides.wceoUseDefaultTimes, WorkCalendarsEmployeeOverrides.wceoNonWorkingTime, "
            "WorkCalendarsEmployeeOverrides.wceoStartTime1, WorkCalendarsEmployeeOverrides.wceoEndTime1, "
            "WorkCalendarsEmployeeOverrides.wceoStartTime2, WorkCalendarsEmployeeOverrides.wceoEndTime2, "
            "WorkCalendarsEmployeeOverrides.wceoStartTime3, WorkCalendarsEmployeeOverrides.wceoEndTime3, "
            "WorkCalendarsEmployeeOverrides.wceoStartTime4, WorkCalendarsEmployeeOverrides.wceoEndTime4, "
            "WorkCalendarsEmployeeOverrides.wceoStartTime5, WorkCalendarsEmployeeOverrides.wceoEndTime5 "
            "FROM WorkCalendarsEmployeeOverrides "
            "WHERE WorkCalendarsEmployeeOverrides.wceoCalendarID=? "
            "AND WorkCalendarsEmployeeOverrides.wceoEmployeeNumber = ? AND WorkCalendarsEmployeeOverrides.wceoDate >= ? ";
        mstatement.parameters = {calendarID, employeeNumber, orlan::Variant(hireDate.DatePart())};
        Retrying([&] { rows.OpenReadOnly(mstatement); });

        if (rows.Empty()) return;
        project::Application& app = ApplicationOf(mobjMSProject);
        Retrying([&] { app.ApplyView("Resource Sheet", true); });
        const CalendarTarget target = ResourceCalendarOf(planName, resourceName);
        for (; !rows->IsEOF(); rows->MoveNext()) {
            const std::string day = DayText(orlan::CDate((*rows)["wceoDate"].Value()));
            if (RowNonWorking(*rows, "wceoNonWorkingTime")) {
                SendCalendarEdit(target, OneDayEdit(day, nullptr));
                continue;
            }
            const RowWorkingDay times = ReadRowWorkingDay(*rows, "wceo");
            SendCalendarEdit(target, OneDayEdit(day, &times));
        }
    } catch (...) {
        ReportFailure("-R97", messages::kResourceOverrideTimesError, mstatement);
    }
}

}  // namespace ProjectScheduler
