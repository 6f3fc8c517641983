// A plan's own properties: summary information, calendar options, title and
// the titles of the custom fields that carry the system's values.
#include <functional>

#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/messages.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

namespace project = orlan::project;
namespace plan = ProjectScheduler::modProjectResourcePlanning;

namespace {

// Pairs a custom field's ID with the title it is to show.
struct CustomFieldTitle {
    long fieldID;
    const char* title;
};

// The IDs have gaps, for instance from 205521125 to 205521130, so each is written out.
// SetCustomResourceFields walks the whole table, and a new row takes effect without any other
// change.
constexpr CustomFieldTitle kResourceFieldTitles[] = {
    {205521091, "Active Employee"}, {205521092, "Role Employee"}, {205521121, "Country"},
    {205521122, "Supervisor"},      {205521123, "Employ. Basis"}, {205521124, "Supplier"},
    {205521125, "Skills"},          {205521130, "Anal. 1"},       {205521131, "Anal. 2"},
    {205521132, "Anal. 3"},         {205521133, "Anal. 4"},       {205521134, "Anal. 5"},
    {205521135, "Anal. 6"},         {205521136, "Anal. 7"},       {205521137, "Anal. 8"},
    {205521138, "Anal. 9"}};

// Read by SetCustomTaskFields in the same way. The numbering skips 188744005, so an ID cannot be
// worked out from a row's place in the table.
constexpr CustomFieldTitle kTaskFieldTitles[] = {
    {188743972, "Project Open?"},           {188743997, "Customer"},
    {188743998, "Project Category"},        {188743999, "Project Profit Centre"},
    {188744000, "Project Line of Business"}, {188744001, "Project Status"},
    {188744002, "Project Budget Work Hours"}, {188744003, "Project Budget Work Days"},
    {188744004, "Project Term"},            {188744006, "Project Anal. 1"},
    {188744007, "Project Anal. 2"},         {188744008, "Project Anal. 3"},
    {188744009, "Project Anal. 4"},         {188744010, "Project Anal. 5"},
    {188744011, "Project Anal. 6"},         {188744012, "Project Anal. 7"},
    {188744013, "Project Anal. 8"},         {188744014, "Project Anal. 9"}};

// A date as the workstation writes it, with the time of day when it is not midnight.
std::string SummaryDateText(orlan::Date date) { return orlan::CStr(orlan::Variant(date)); }

}  // namespace

// The shared frame of the update methods: gets the application, opens the plan for writing without
// its pool, runs the change, saves and closes, then releases the handle. The step code and text
// belong to the calling method, so an error raised by the change is reported under that method's
// name. The change is not run if the plan cannot be opened.
bool clsMSPPlanUpdate::UpdateOpenedPlan(const char* step, const char* text, const std::string& code,
                                        const std::string& title, const std::function<bool()>& change) {
    bool done = false;
    try {
        GetMSProjectApplication();
        if (OpenExistingPlan(code, title, false, project::pjDoNotOpenPool)) {
            done = change();
            // ClosePlan stands first so that it runs even after a change that returned false.
            // Whatever part of the change did work is therefore saved.
            done = ClosePlan(true, false) && done;
        }
    } catch (...) {
        ReportFailure(step, text);
        done = false;
    }
    mobjMSProject.reset();
    return done;
}

// Updates the summary of an existing plan and, for a calendar ID above zero, rebuilds its calendar
// as well. The unnamed text parameters are ignored. The change captures its arguments by
// reference, which holds because it runs before UpdateOpenedPlan returns.
bool clsMSPPlanUpdate::pUPDATE_MPP_ProjectSummaryInfo(
    const std::string& vstrProjectCode, const std::string& vstrProjectTitle, const std::string&, const std::string&,
    const std::string&, const std::string&, const std::string&, const std::string&, const std::string&,
    orlan::Date vdteStartDate, orlan::Date vdteFinishDate, std::int32_t vlngScheduleFrom, orlan::Date vdteCurrentDate,
    std::int16_t vintPlanCalendarID, const std::string& vstrPlanCalendarName, orlan::Date vdteStatusDate,
    std::int16_t vintPlanPriority) {
    return UpdateOpenedPlan("-P05", messages::kUpdateSummaryError, vstrProjectCode, vstrProjectTitle, [&] {
        const bool hasCalendar = vintPlanCalendarID > 0;
        // Without a calendar this counts as done. With one, the calendar is created before the
        // summary information refers to it by name.
        bool done = !hasCalendar || CreateWorkingCalendar(vstrPlanCalendarName);
        done = SetProjectSummaryInfo(vstrProjectCode, vstrProjectTitle, vdteStartDate, vdteFinishDate, vlngScheduleFrom,
                                     vdteCurrentDate, vstrPlanCalendarName, vdteStatusDate, vintPlanPriority) &&
               done;
        if (hasCalendar) {
            // The order goes from general to particular: defaults, then the working week, then the
            // dated stretches before and after the generated days, and last the resource pool's
            // working times. Each step runs even if an earlier one failed, and one failure makes
            // the whole result false.
            done = ResetBaseCalendarToDefaults(vstrPlanCalendarName) && done;
            done = ResetBaseCalendarWeekDaysAndShifts(vintPlanCalendarID, vstrPlanCalendarName) && done;
            done = SetBaseCalendarNonWorking(vintPlanCalendarID, vstrPlanCalendarName) && done;
            done = SetBaseCalendar24HourControl(vintPlanCalendarID, vstrPlanCalendarName) && done;
            done = SetResourcePoolWorkingTimes(vintPlanCalendarID, vstrPlanCalendarName) && done;
        }
        return done;
    });
}

// Sends name, dates, scheduling direction, calendar, status date and priority in one call. The
// plan's title is not among them; SetProjectTitle sends it separately.
bool clsMSPPlanUpdate::SetProjectSummaryInfo(const std::string& code, const std::string& title, orlan::Date startDate,
                                             orlan::Date finishDate, std::int32_t scheduleFrom, orlan::Date currentDate,
                                             const std::string& calendarName, orlan::Date statusDate,
                                             std::int16_t priority) {
    try {
        Retrying([&] { RequireOwnPlanActive(); });
        project::SummaryInfoArgs info;
        // The name the plan was saved under, as its file and mirrored row carry it.
        info.name = plan::PlanBaseName(code, title);
        // All four dates are passed as text in the workstation's own form, so that the application
        // on the same machine reads them by the same settings.
        info.start = orlan::Variant(SummaryDateText(startDate));
        info.finish = orlan::Variant(SummaryDateText(finishDate));
        info.scheduleFrom = scheduleFrom;
        info.currentDate = orlan::Variant(SummaryDateText(currentDate));
        info.calendar = calendarName;
        info.statusDate = orlan::Variant(SummaryDateText(statusDate));
        info.priority = priority;
        Retrying([&] { ApplicationOf(mobjMSProject).SetSummaryInfo(info); });
        return true;
    } catch (...) {
        ReportFailure("-P06", messages::kSetSummaryError);
        return false;
    }
}

// Fills in the title alone. Full creation calls it after SetProjectSummaryInfo, and
// pUPDATE_MPP_ProjectTitle calls it by itself.
bool clsMSPPlanUpdate::SetProjectTitle(const std::string& title) {
    try {
        Retrying([&] { RequireOwnPlanActive(); });
        project::SummaryInfoArgs info;
        info.title = title;
        Retrying([&] { ApplicationOf(mobjMSProject).SetSummaryInfo(info); });
        return true;
    } catch (...) {
        ReportFailure("-P79", messages::kSetTitleError);
        return false;
    }
}

bool clsMSPPlanUpdate::pUPDATE_MPP_ProjectOptions_Calendar(const std::string& vstrProjectCode,
                                                           const std::string& vstrProjectTitle) {
    return UpdateOpenedPlan("-P07", messages::kUpdateCalendarOptionsError, vstrProjectCode, vstrProjectTitle,
                            [&] { return Set_MPP_ProjectOptions_Calendar(); });
}

// Sends fixed calendar options that do not depend on the project's work calendar. The figures fit
// together: 8 hours a day gives 40 for a five-day week, and 20 days a month gives 160 hours. The
// span from 08:00 to 17:00 is nine hours, one more than the hours counted per day.
bool clsMSPPlanUpdate::Set_MPP_ProjectOptions_Calendar() {
    try {
        Retrying([&] { RequireOwnPlanActive(); });
        project::CalendarOptionsArgs options;
        options.position1 = 1;
        options.defaultStartTime = "08:00 AM";
        options.defaultEndTime = "05:00 PM";
        options.hoursPerDay = 8;
        options.hoursPerWeek = 40;
        options.startWeekOn = 2;
        options.daysPerMonth = 20;
        Retrying([&] { ApplicationOf(mobjMSProject).SetCalendarOptions(options); });
        Retrying([&] { ApplicationOf(mobjMSProject).SetPlanOption(914, 1, orlan::Variant("Standard")); });
        return true;
    } catch (...) {
        ReportFailure("-P08", messages::kSetCalendarOptionsError);
        return false;
    }
}

// The title serves twice: it locates the plan file and is then written into the plan. The last
// parameter is not used.
bool clsMSPPlanUpdate::pUPDATE_MPP_ProjectTitle(const std::string& vstrProjectCode, const std::string& vstrProjectTitle,
                                                const std::string&) {
    // The plan's title always follows the project's title.
    return UpdateOpenedPlan("-P09", messages::kUpdateTitleError, vstrProjectCode, vstrProjectTitle,
                            [&] { return SetProjectTitle(vstrProjectTitle); });
}

// Sets the resource field titles in a plan that already exists; full creation calls
// SetCustomResourceFields directly on the plan it has open.
bool clsMSPPlanUpdate::pUPDATE_MPP_CustomResourceFields(const std::string& vstrProjectCode,
                                                        const std::string& vstrProjectTitle) {
    return UpdateOpenedPlan("-P10", messages::kUpdateResourceFieldsError, vstrProjectCode, vstrProjectTitle,
                            [&] { return SetCustomResourceFields(); });
}

bool clsMSPPlanUpdate::pUPDATE_MPP_CustomTaskFields(const std::string& vstrProjectCode,
                                                    const std::string& vstrProjectTitle) {
    return UpdateOpenedPlan("-P12", messages::kUpdateTaskFieldsError, vstrProjectCode, vstrProjectTitle,
                            [&] { return SetCustomTaskFields(); });
}

// Writes the titles one at a time, each with its own retries. An error that outlasts them ends the
// loop, so titles already written stay and the rest are not attempted. Running it again simply
// writes the same titles once more.
bool clsMSPPlanUpdate::SetCustomResourceFields() {
    try {
        Retrying([&] { RequireOwnPlanActive(); });
        for (const CustomFieldTitle& field : kResourceFieldTitles)
            Retrying([&] { ApplicationOf(mobjMSProject).SetCustomFieldTitle(field.fieldID, field.title); });
        return true;
    } catch (...) {
        ReportFailure("-P11", messages::kSetResourceFieldsError);
        return false;
    }
}

// Needs the own plan to be active, as the resource fields do, and checks this once before the
// loop. A false result can therefore mean that no title was set or that only the first ones were.
bool clsMSPPlanUpdate::SetCustomTaskFields() {
    try {
        Retrying([&] { RequireOwnPlanActive(); });
        for (const CustomFieldTitle& field : kTaskFieldTitles)
            Retrying([&] { ApplicationOf(mobjMSProject).SetCustomFieldTitle(field.fieldID, field.title); });
        return true;
    } catch (...) {
        ReportFailure("-P13", messages::kSetTaskFieldsError);
        return false;
    }
}

}  // namespace ProjectScheduler
