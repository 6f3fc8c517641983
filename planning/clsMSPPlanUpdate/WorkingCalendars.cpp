// Keeping a base calendar of the plan this instance opened in step with one
// of the system's work calendars: the six calendar steps, deletion, and the
// base-calendar primitives.
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/messages.h"
#include "orlan/project/Plan.h"
#include "orlan/value/Format.h"

namespace ProjectScheduler {

namespace project = orlan::project;
namespace plan = ProjectScheduler::modProjectResourcePlanning;

// The project code and title are ignored: the calendar is changed in the plan this instance
// already has open. The plan is neither opened nor closed here, so it must be open and active
// before the call; otherwise the check throws and is reported as step -C01.
bool clsMSPPlanUpdate::pUPDATE_MPP_WorkingCalendar(const std::string&, const std::string&, std::int16_t vintCalendarID,
                                                   const std::string& vstrCalendarName) {
    try {
        RequireOwnPlanActive();
        return RunCalendarSteps(vintCalendarID, vstrCalendarName);
    } catch (...) {
        ReportFailure("-C01", messages::kUpdateCalendarsError);
        return false;
    }
}

// The order matters. The calendar must exist before the other steps address it by name, and the
// reset to defaults must come before the week days, non-working days and 24-hour control, because
// it would wipe out what they set.
bool clsMSPPlanUpdate::RunCalendarSteps(std::int16_t calendarID, const std::string& calendarName) {
    // Each step logs its own failure; the later steps run all the same.
    bool done = CreateWorkingCalendar(calendarName);
    // The call stands to the left of && on purpose. Written as "done && step", a failed earlier
    // step would skip all the later ones; this way each runs and one failure still makes the total
    // false.
    done = ResetBaseCalendarToDefaults(calendarName) && done;
    done = ResetBaseCalendarWeekDaysAndShifts(calendarID, calendarName) && done;
    done = SetBaseCalendarNonWorking(calendarID, calendarName) && done;
    done = SetBaseCalendar24HourControl(calendarID, calendarName) && done;
    done = SetResourcePoolWorkingTimes(calendarID, calendarName) && done;
    return done;
}

// Goes by the calendar's name alone; the calendar ID is ignored along with the project code and
// title.
bool clsMSPPlanUpdate::pDELETE_MPP_WorkingCalendar(const std::string&, const std::string&, std::int16_t,
                                                   const std::string& vstrCalendarName) {
    try {
        RequireOwnPlanActive();
        return DeleteWorkingCalendar(vstrCalendarName);
    } catch (...) {
        ReportFailure("-C02", messages::kDeleteCalendarError);
        return false;
    }
}

bool clsMSPPlanUpdate::pGetResourceBaseWorkingCalendar(const std::string& vstrEmployeeNumber,
                                                       std::string& rstrWorkingCalendarName,
                                                       std::int16_t& rintWorkingCalendarID) {
    try {
        // The lookup takes a 32-bit ID by reference while the caller holds a 16-bit one, so the
        // value goes in and out through this local. If the lookup throws, the caller's ID is
        // unchanged. True says only that the lookup did not throw.
        std::int32_t calendarID = rintWorkingCalendarID;
        plan::FindResourceWorkingCalendar(ThisComponent(), vstrEmployeeNumber, rstrWorkingCalendarName, calendarID);
        rintWorkingCalendarID = static_cast<std::int16_t>(calendarID);
        return true;
    } catch (...) {
        ReportFailure("-C05", messages::kFindResourceCalendarStepError);
        return false;
    }
}

namespace {
// Whether the active plan has a base calendar of exactly that name, looked
// up position by position as the plan lists them.
template <class Retry>
bool PlanHasBaseCalendar(project::Application& app, const std::string& calendarName, Retry&& retrying) {
    // The count is read once, so the calendars must not change during the walk; positions run from
    // 1 to the count inclusive. Each step fetches the active plan anew, so that a repeated attempt
    // does not rest on an object from the failed one. Retrying is handed in as a callable because
    // it belongs to the class and this is a free function.
    int count = 0;
    retrying([&] { count = app.ActivePlan().BaseCalendars().Count(); });
    for (int position = 1; position <= count; ++position) {
        bool same = false;
        retrying([&] { same = app.ActivePlan().BaseCalendars().Item(position).Name() == calendarName; });
        if (same) return true;
    }
    return false;
}
}  // namespace

// An existing calendar of that name counts as success and is left alone, so the method can be run
// repeatedly on the same plan.
bool clsMSPPlanUpdate::CreateWorkingCalendar(const std::string& calendarName) {
    try {
        Retrying([&] { RequireOwnPlanActive(); });
        project::Application& app = ApplicationOf(mobjMSProject);
        if (!PlanHasBaseCalendar(app, calendarName, [&](auto&& step) { Retrying(step); }))
            Retrying([&] { app.CreateBaseCalendar(calendarName); });
        return true;
    } catch (...) {
        ReportFailure("-C03", messages::kCreateCalendarError);
        return false;
    }
}

// A calendar that is not in the plan is already as good as deleted, so the result is true without
// a call to the application.
bool clsMSPPlanUpdate::DeleteWorkingCalendar(const std::string& calendarName) {
    try {
        Retrying([&] { RequireOwnPlanActive(); });
        project::Application& app = ApplicationOf(mobjMSProject);
        if (PlanHasBaseCalendar(app, calendarName, [&](auto&& step) { Retrying(step); }))
            Retrying([&] { app.DeleteBaseCalendar(calendarName); });
        return true;
    } catch (...) {
        ReportFailure("-C04", messages::kDeleteWorkingCalendarError);
        return false;
    }
}

// Works by name without looking the calendar up first, and so relies on CreateWorkingCalendar
// having run before it in RunCalendarSteps.
bool clsMSPPlanUpdate::ResetBaseCalendarToDefaults(const std::string& calendarName) {
    try {
        Retrying([&] { RequireOwnPlanActive(); });
        Retrying([&] { ApplicationOf(mobjMSProject).ResetBaseCalendar(calendarName); });
        return true;
    } catch (...) {
        ReportFailure("-C07", messages::kResetCalendarError);
        return false;
    }
}

std::string clsMSPPlanUpdate::DayText(orlan::Date day) const {
    return orlan::Format(orlan::Variant(day), ThisComponent().vstrOrlanDateEntryFormat);
}

}  // namespace ProjectScheduler
