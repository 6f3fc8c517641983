// The day-by-day working times of a work calendar written into the base
// calendar of the same name: only the days that differ from its default week.
#include <array>

#include "OrlanShared/ModuleSupport.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/messages.h"
#include "ShiftTimes.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Format.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
namespace project = orlan::project;
namespace plan = ProjectScheduler::modProjectResourcePlanning;

namespace {

using shift_times::kDayShifts;
using shift_times::ShiftText;

// A time as the default week is compared: a missing one stands at midnight, as the week's unused shifts do.
std::string ComparedShiftText(const orlan::Variant& time) {
    return modStringHandler::IsNullOrEmpty(time) ? ShiftText(orlan::Variant(orlan::Date())) : ShiftText(time);
}

orlan::Variant DayColumn(orlan::data::Recordset& rows, const std::string& name) { return rows[name].Value(); }

}  // namespace

// Loads the calendar's default week, then walks its day rows and edits the base calendar for each
// day that departs from that week. True also covers a calendar without day rows. A failure ends
// the walk with false, and days edited before it stay edited in the plan.
bool clsMSPPlanUpdate::SetResourcePoolWorkingTimes(std::int16_t calendarID, const std::string& calendarName,
                                                   const std::optional<orlan::Date>& firstDay,
                                                   const std::optional<orlan::Date>& lastDay) {
    Component& component = ThisComponent();
    plan::WorkCalendarDaysAndTimes week;
    plan::DetermineWorkCalendarDaysAndTimes(component, calendarID, week);
    // Sunday comes first to match the day numbers used as an index below, so the order must not
    // change.
    const std::array<bool, 7> defaultWorking{week.sunday,   week.monday, week.tuesday, week.wednesday,
                                             week.thursday, week.friday, week.saturday};
    // The default week has one set of three shifts for all its working days, so every working day
    // is compared with the same times.
    const std::array<orlan::Date, 3> defaultStarts{week.start1, week.start2, week.start3};
    const std::array<orlan::Date, 3> defaultEnds{week.end1, week.end2, week.end3};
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
            "WHERE WorkCalendars.wcalCalendarID=? ";
        mstatement.parameters = {calendarID};
        // The limits apply only when both are given; with just one, all days of the calendar are
        // read. Both ends are included, and DatePart drops the time of day, which could otherwise
        // cut off the first day.
        if (firstDay && lastDay) {
            mstatement.sql += "AND WorkCalendars.wcalDay >= ? AND WorkCalendars.wcalDay <= ? ";
            mstatement.parameters.insert(mstatement.parameters.end(),
                                         {orlan::Variant(firstDay->DatePart()), orlan::Variant(lastDay->DatePart())});
        }
        rows.OpenReadOnly(mstatement);

        // Nothing to write counts as success, and returning here means that no plan has to be
        // active for it.
        if (rows.Empty()) return true;
        // Checked before the first edit, so that the calendar changes go into this instance's own
        // plan.
        Retrying([&] { RequireOwnPlanActive(); });
        project::Application& app = ApplicationOf(mobjMSProject);
        Retrying([&] { app.ApplyView("Resource Sheet", true); });
        for (; !rows->IsEOF(); rows->MoveNext()) {
            const orlan::Variant nonWorking = DayColumn(*rows, "wcalNonWorkingTime");
            // Null says neither working nor free, so the day is passed over and the base calendar
            // keeps what it has.
            if (nonWorking.IsNull()) continue;
            const orlan::Date day = orlan::CDate(DayColumn(*rows, "wcalDay"));
            // Weekday counts from 1 for Sunday: a Wednesday is 4 and reads index 3.
            const bool weekDayWorks = defaultWorking[static_cast<std::size_t>(orlan::Weekday(day) - 1)];
            const bool dayOff = orlan::CBool(nonWorking);
            // True when one side works and the other does not. A worked Saturday in a Monday to
            // Friday week compares false with true and differs; a free Saturday compares false
            // with false and does not.
            bool differs = weekDayWorks != !dayOff;
            // Times matter only if both the week and the day work. The loop ends at the first
            // shift that differs.
            if (weekDayWorks && !dayOff)
                for (int shift = 1; shift <= 3 && !differs; ++shift) {
                    const std::string n = std::to_string(shift);
                    // Compared as formatted text, with a missing time read as midnight, so an
                    // empty third shift equals the default week's unused one and causes no edit.
                    differs = ComparedShiftText(DayColumn(*rows, "wcalStartTime" + n)) !=
                                  ComparedShiftText(orlan::Variant(defaultStarts[static_cast<std::size_t>(shift - 1)])) ||
                              ComparedShiftText(DayColumn(*rows, "wcalEndTime" + n)) !=
                                  ComparedShiftText(orlan::Variant(defaultEnds[static_cast<std::size_t>(shift - 1)]));
                }
            if (!differs) continue;
            project::CalendarDaysEdit edit;
            // First and last day are the same, so each edit covers a single date.
            edit.firstDay = orlan::Variant(DayText(day));
            edit.lastDay = edit.firstDay;
            edit.working = !dayOff;
            // A day off needs no times; its edit carries only the date and working set to false.
            if (!dayOff) {
                const int shifts = shift_times::CountShifts(
                    [&](int shift) { return DayColumn(*rows, "wcalStartTime" + std::to_string(shift)); });
                // Every slot is filled, those past the counted shifts with empty text. With two
                // shifts, slots 1 and 2 get their times and the rest are blank.
                for (int shift = 1; shift <= kDayShifts; ++shift) {
                    const std::string n = std::to_string(shift);
                    const auto index = static_cast<std::size_t>(shift - 1);
                    edit.shiftStart[index] = shift <= shifts ? ShiftText(DayColumn(*rows, "wcalStartTime" + n)) : "";
                    edit.shiftFinish[index] = shift <= shifts ? ShiftText(DayColumn(*rows, "wcalEndTime" + n)) : "";
                }
                edit.setDefault = false;
            }
            Retrying([&] { app.EditBaseCalendarDays(calendarName, edit); });
        }
        return true;
    } catch (...) {
        ReportFailure("-C06", messages::kPoolWorkingTimesError, mstatement);
        return false;
    }
}

}  // namespace ProjectScheduler
