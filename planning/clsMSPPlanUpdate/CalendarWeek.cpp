// A base calendar's working week from a work calendar's working days and
// default shifts.
#include <array>

#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/messages.h"
#include "orlan/project/Calendar.h"
#include "orlan/project/Plan.h"
#include "orlan/value/Format.h"
#include "orlan/ui/EventLog.h"

namespace ProjectScheduler {

namespace project = orlan::project;
namespace plan = ProjectScheduler::modProjectResourcePlanning;

namespace {

// All five shifts are cleared on each day, although at most three are written back, so times left
// in the fourth and fifth do not linger.
constexpr int kShiftsPerDay = 5;

std::string ShiftTimeText(orlan::Date time) { return orlan::Format(orlan::Variant(time), "hh:nn AM/PM"); }
// Compares hours and minutes only, so the date part and any seconds have no effect on the answer.
bool AtMidnight(orlan::Date time) { return orlan::Format(orlan::Variant(time), "hh:nn") == "00:00"; }

// Walks from the active plan down to the day on each call. The edits call it inside their retried
// step, so a repeat looks the day up afresh instead of using an object from the failed attempt.
project::CalendarWeekDay WeekDayOf(project::Application& app, const std::string& calendarName, int weekDay) {
    return app.ActivePlan().BaseCalendars().Item(calendarName).WeekDay(weekDay);
}

}  // namespace

// Rebuilds the week in two passes: first every shift of all seven days is cleared, then each day
// is given its shifts or marked non-working. The same shift times serve every working day.
bool clsMSPPlanUpdate::ResetBaseCalendarWeekDaysAndShifts(std::int16_t calendarID, const std::string& calendarName) {
    plan::WorkCalendarDaysAndTimes week;
    plan::DetermineWorkCalendarDaysAndTimes(ThisComponent(), calendarID, week);
    // Sunday comes first because week days are numbered from 1 for Sunday: week day 2 reads entry
    // 1, which is Monday.
    const std::array<bool, 7> working{week.sunday,   week.monday, week.tuesday, week.wednesday,
                                      week.thursday, week.friday, week.saturday};
    try {
        Retrying([&] { RequireOwnPlanActive(); });
        project::Application& app = ApplicationOf(mobjMSProject);
        // Every shift cleared first; a clear the plan refuses leaves that shift as it was.
        for (int weekDay = 1; weekDay <= 7; ++weekDay)
            for (int shift = 1; shift <= kShiftsPerDay; ++shift) try {
                    // Each clear has its own catch and is tried once, so one refusal is logged and
                    // the remaining shifts are still cleared.
                    WeekDayOf(app, calendarName, weekDay).Shift(shift).Clear();
                } catch (...) {
                    orlan::ui::WriteCaughtFailure("ProjectScheduler: a shift of calendar " + calendarName +
                                                  " could not be cleared");
                }
        const auto setShift = [&](int weekDay, int shift, orlan::Date start, orlan::Date finish) {
            Retrying([&] { WeekDayOf(app, calendarName, weekDay).Shift(shift).SetStart(ShiftTimeText(start)); });
            Retrying([&] { WeekDayOf(app, calendarName, weekDay).Shift(shift).SetFinish(ShiftTimeText(finish)); });
        };
        for (int weekDay = 1; weekDay <= 7; ++weekDay) {
            if (working[static_cast<std::size_t>(weekDay - 1)]) {
                setShift(weekDay, 1, week.start1, week.end1);
                // A second or third shift that starts at midnight counts as absent and stays
                // cleared. The first shift has no such test, so a working day may begin at 00:00.
                if (!AtMidnight(week.start2)) setShift(weekDay, 2, week.start2, week.end2);
                if (!AtMidnight(week.start3)) setShift(weekDay, 3, week.start3, week.end3);
            } else {
                // Only days off are marked here; a working day gets its state from the shifts
                // written to it.
                Retrying([&] { WeekDayOf(app, calendarName, weekDay).SetWorking(false); });
            }
        }
        return true;
    } catch (...) {
        ReportFailure("-C57", messages::kResetWeekDaysError);
        return false;
    }
}

}  // namespace ProjectScheduler
