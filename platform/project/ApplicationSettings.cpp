#include <algorithm>
#include <cmath>

#include "AppState.h"
#include "PlanAccess.h"
#include "model/Fields.h"
#include "model/Schedule.h"
#include "model/ValueText.h"
#include "model/Views.h"
#include "orlan/project/Application.h"
#include "orlan/ui/MsgBox.h"
#include "orlan/value/Text.h"

namespace orlan::project {

using detail::AddArgument;
using detail::ArgumentText;
using detail::Call;
using detail::State;

namespace {

int WholeMinutes(double hours, const char* what) {
    if (!(hours > 0) || hours > 168) RaiseProjectError(err::InvalidArgument, std::string("The ") + what + " is out of range.");
    return static_cast<int>(std::lround(hours * 60));
}

// Asks the user for one of the names; answers the name picked, or none.
std::optional<std::string> Choose(const std::string& prompt, const std::string& title, const std::vector<std::string>& names,
                                  const std::string& current) {
    const auto at = std::find(names.begin(), names.end(), current);
    const auto picked = ui::PickFromList(prompt, names, static_cast<std::size_t>(at - names.begin()), title);
    if (!picked || *picked >= names.size()) return std::nullopt;
    return names[*picked];
}

}  // namespace

void Application::SetPlanOption(int call, int position, const Variant& value) {
    Call("SetPlanOption", call, [&] { return std::to_string(position) + "=" + ArgumentText(value); },
         [&] {
             auto& plan = detail::ActiveOpenPlan()->data;
             plan.options[{call, position}] = value;
             plan.Touch();
         });
}

void Application::SetCalendarOptions(const CalendarOptionsArgs& a) {
    Call("SetCalendarOptions", 649,
         [&] {
             std::string args;
             AddArgument(args, 1, a.position1);
             AddArgument(args, 2, a.defaultStartTime);
             AddArgument(args, 3, a.defaultEndTime);
             AddArgument(args, 4, a.hoursPerDay);
             AddArgument(args, 5, a.hoursPerWeek);
             AddArgument(args, 7, a.startWeekOn);
             AddArgument(args, 9, a.daysPerMonth);
             return args;
         },
         [&] {
             auto& plan = detail::ActiveOpenPlan()->data;
             model::CalendarOptions options = plan.calendarOptions;
             if (a.defaultStartTime) options.defaultStart = model::MinuteOfTimeText(*a.defaultStartTime);
             if (a.defaultEndTime) options.defaultFinish = model::MinuteOfTimeText(*a.defaultEndTime);
             if (a.hoursPerDay) options.minutesPerDay = WholeMinutes(*a.hoursPerDay, "hours per day");
             if (a.hoursPerWeek) options.minutesPerWeek = WholeMinutes(*a.hoursPerWeek, "hours per week");
             if (a.startWeekOn) {
                 if (*a.startWeekOn < 1 || *a.startWeekOn > 7)
                     RaiseProjectError(err::InvalidArgument, "The week starts on a day from 1 (Sunday) to 7 (Saturday).");
                 options.weekStartDay = static_cast<int>(*a.startWeekOn);
             }
             if (a.daysPerMonth) {
                 if (!(*a.daysPerMonth >= 1 && *a.daysPerMonth <= 31))
                     RaiseProjectError(err::InvalidArgument, "The days per month are out of range.");
                 options.daysPerMonth = static_cast<int>(std::lround(*a.daysPerMonth));
             }
             plan.calendarOptions = options;
             if (a.position1) plan.options[{649, 1}] = Variant(*a.position1);
             plan.Touch();
         });
}

void Application::SetSummaryInfo(const SummaryInfoArgs& a) {
    Call("SetSummaryInfo", 601,
         [&] {
             std::string args;
             AddArgument(args, 0, a.name);
             AddArgument(args, 1, a.title);
             AddArgument(args, 2, a.subject);
             AddArgument(args, 3, a.author);
             AddArgument(args, 4, a.company);
             AddArgument(args, 5, a.manager);
             AddArgument(args, 6, a.keywords);
             AddArgument(args, 7, a.comments);
             AddArgument(args, 8, a.start);
             AddArgument(args, 9, a.finish);
             AddArgument(args, 10, a.scheduleFrom);
             AddArgument(args, 11, a.currentDate);
             AddArgument(args, 12, a.calendar);
             AddArgument(args, 13, a.statusDate);
             AddArgument(args, 14, a.priority);
             return args;
         },
         [&] {
             std::shared_ptr<detail::OpenPlan> target = detail::ActiveOpenPlan();
             if (a.name) {
                 target = detail::FindOpenPlanByName(*a.name);
                 if (!target) RaiseProjectError(err::MethodFailed, "No open plan is named " + *a.name + ".");
             }
             model::PlanData& plan = target->data;
             // Every value is read before any is set: a refused call changes nothing.
             const auto start = a.start ? std::optional<Date>(model::DateOf(*a.start)) : std::nullopt;
             const auto finish = a.finish ? std::optional<std::optional<Date>>(model::OptionalDateOf(*a.finish)) : std::nullopt;
             const auto current = a.currentDate ? std::optional<Date>(model::DateOf(*a.currentDate)) : std::nullopt;
             const auto status =
                 a.statusDate ? std::optional<std::optional<Date>>(model::OptionalDateOf(*a.statusDate)) : std::nullopt;
             if (a.calendar && plan.FindCalendar(*a.calendar) == nullptr)
                 RaiseProjectError(err::MethodFailed, "The plan has no base calendar \"" + *a.calendar + "\".");
             if (a.priority && (*a.priority < 0 || *a.priority > 1000))
                 RaiseProjectError(err::InvalidArgument, "A plan's priority runs from 0 to 1000.");
             if (a.title) plan.title = *a.title;
             if (a.subject) plan.subject = *a.subject;
             if (a.author) plan.author = *a.author;
             if (a.company) plan.company = *a.company;
             if (a.manager) plan.manager = *a.manager;
             if (a.keywords) plan.keywords = *a.keywords;
             if (a.comments) plan.comments = *a.comments;
             if (start) plan.startDate = *start;
             if (finish) plan.finishDate = *finish;
             if (a.scheduleFrom) plan.scheduleFromStart = *a.scheduleFrom != 0;
             if (current) plan.currentDate = *current;
             if (a.calendar) plan.calendarName = *a.calendar;
             if (status) plan.statusDate = *status;
             if (a.priority) plan.priority = static_cast<int>(*a.priority);
             plan.Touch();
         });
}

void Application::SetCustomFieldTitle(long fieldID, const std::string& title) {
    Call("SetCustomFieldTitle", 2378, [&] { return "0=" + std::to_string(fieldID) + ", 1=" + ArgumentText(title); },
         [&] {
             auto& plan = detail::ActiveOpenPlan()->data;
             if (fieldID <= 0) RaiseProjectError(err::InvalidArgument, "A custom field id is above 0.");
             for (const auto& [id, existing] : plan.customFieldTitles)
                 if (id != fieldID && EqualsNoCase(existing, title) && !title.empty())
                     RaiseProjectError(err::MethodFailed, "Another custom field already has the title \"" + title + "\".");
             plan.customFieldTitles[fieldID] = title;
             plan.Touch();
         });
}

void Application::ApplyView(const std::string& name, bool singlePane) {
    Call("ApplyView", 302,
         [&] { return "0=" + ArgumentText(name) + (singlePane ? std::string(", 1=True") : std::string()); },
         [&] {
             auto& plan = detail::ActiveOpenPlan()->data;
             if (!model::IsView(name)) RaiseProjectError(err::InvalidArgument, "The plan has no view \"" + name + "\".");
             if (model::IsResourceView(name) != model::IsResourceView(plan.currentView))
                 plan.currentFilter = model::IsResourceView(name) ? "All Resources" : "All Tasks";
             plan.currentView = name;
         });
}

void Application::SortPlan(const std::string& key, bool ascending, bool renumber) {
    Call("SortPlan", 903,
         [&] {
             return "0=" + ArgumentText(key) + ", 1=" + (ascending ? "True" : "False") + ", 6=" + (renumber ? "True" : "False");
         },
         [&] {
             auto& plan = detail::ActiveOpenPlan()->data;
             if (!model::IsTaskFieldName(key)) RaiseProjectError(err::InvalidArgument, "Plans cannot be sorted by \"" + key + "\".");
             // The sheet is shown in that order; the IDs stay as they are.
             plan.sortKey = key;
             plan.sortAscending = ascending;
         });
}

void Application::ChooseView() {
    Call("ChooseView", 301, detail::NoArguments(), [&] {
        auto& plan = detail::ActiveOpenPlan()->data;
        if (const auto view = Choose("Select a view:", "More Views", model::ViewNames(), plan.currentView)) {
            if (model::IsResourceView(*view) != model::IsResourceView(plan.currentView))
                plan.currentFilter = model::IsResourceView(*view) ? "All Resources" : "All Tasks";
            plan.currentView = *view;
        }
    });
}

void Application::ChooseFilter() {
    Call("ChooseFilter", 501, detail::NoArguments(), [&] {
        auto& plan = detail::ActiveOpenPlan()->data;
        if (const auto filter = Choose("Select a filter:", "More Filters", model::FilterNames(), plan.currentFilter))
            plan.currentFilter = *filter;
    });
}

void Application::ChooseGroup() {
    Call("ChooseGroup", 511, detail::NoArguments(), [&] {
        auto& plan = detail::ActiveOpenPlan()->data;
        if (const auto group = Choose("Select a group:", "More Groups", model::GroupNames(), plan.currentGroup))
            plan.currentGroup = *group;
    });
}

void Application::CalculateProject() {
    Call("CalculateProject", 0, detail::NoArguments(), [&] {
        const auto& plan = detail::ActiveOpenPlan()->data;
        model::PlanFinish(plan);
    });
}

}  // namespace orlan::project
