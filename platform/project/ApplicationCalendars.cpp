#include <algorithm>

#include "AppState.h"
#include "PlanAccess.h"
#include "model/Fields.h"
#include "model/ValueText.h"
#include "orlan/project/Application.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Text.h"

namespace orlan::project {

using detail::ArgumentText;
using detail::Call;
using detail::State;

namespace {

// What an edit of days does: their working time, or none to give them back
// to the calendar's week.
struct DaysChange {
    long first = 0;
    long last = 0;
    std::optional<model::DayWork> work;
};

DaysChange ReadEdit(const CalendarDaysEdit& edit) {
    DaysChange change;
    change.first = model::DayOf(model::DateOf(edit.firstDay));
    change.last = model::DayOf(model::DateOf(edit.lastDay));
    if (change.last < change.first) RaiseProjectError(err::InvalidArgument, "The last day is before the first day.");
    if (change.first < DaysFromCivil(1984, 1, 1) || change.last > DaysFromCivil(2049, 12, 31))
        RaiseProjectError(err::InvalidArgument, "Calendars hold the days from 1 January 1984 to 31 December 2049.");
    if (edit.setDefault.value_or(false)) return change;
    if (edit.working == false) {
        change.work = model::NonWorkingDay();
        return change;
    }
    model::DayWork work;
    for (std::size_t k = 0; k < 5; ++k) {
        const std::string start = Trim(edit.shiftStart[k].value_or(""));
        const std::string finish = Trim(edit.shiftFinish[k].value_or(""));
        if (start.empty() && finish.empty()) continue;
        if (start.empty() || finish.empty())
            RaiseProjectError(err::InvalidArgument, "Shift " + std::to_string(k + 1) + " needs a start and a finish.");
        const int from = model::MinuteOfTimeText(start);
        int to = model::MinuteOfTimeText(finish);
        if (to == 0) to = model::kMinutesPerDay;
        if (to <= from) RaiseProjectError(err::InvalidArgument, "Shift " + std::to_string(k + 1) + " ends before it starts.");
        work.shifts.push_back({from, to});
    }
    std::sort(work.shifts.begin(), work.shifts.end(), [](const auto& a, const auto& b) { return a.from < b.from; });
    for (std::size_t i = 1; i < work.shifts.size(); ++i)
        if (work.shifts[i].from < work.shifts[i - 1].to) RaiseProjectError(err::InvalidArgument, "The shifts overlap.");
    if (work.shifts.empty()) {
        if (!edit.working) RaiseProjectError(err::InvalidArgument, "The edit says nothing about the days.");
        work = model::DefaultWorkingDay();
    }
    change.work = work;
    return change;
}

void Apply(model::ExceptionRanges& ranges, const DaysChange& change) {
    if (change.work) ranges.Set(change.first, change.last, *change.work);
    else ranges.Clear(change.first, change.last);
}

std::string EditArguments(const CalendarDaysEdit& edit) {
    std::string args = ArgumentText(edit.firstDay) + ", " + ArgumentText(edit.lastDay);
    if (edit.working) args += std::string(", working=") + (*edit.working ? "True" : "False");
    for (std::size_t k = 0; k < 5; ++k)
        if (edit.shiftStart[k] || edit.shiftFinish[k])
            args += ", shift" + std::to_string(k + 1) + "=" + ArgumentText(edit.shiftStart[k].value_or("")) + "-" +
                    ArgumentText(edit.shiftFinish[k].value_or(""));
    if (edit.setDefault) args += std::string(", default=") + (*edit.setDefault ? "True" : "False");
    return args;
}

model::BaseCalendar& CalendarNamed(model::PlanData& plan, const std::string& name) {
    model::BaseCalendar* calendar = plan.FindCalendar(name);
    if (calendar == nullptr) RaiseProjectError(err::MethodFailed, "The plan has no base calendar \"" + name + "\".");
    return *calendar;
}

// The plan and resource a resource calendar edit names.
std::pair<std::shared_ptr<detail::OpenPlan>, model::ResourceData*> ResourceNamed(const std::string& planName,
                                                                                const std::string& resourceName) {
    detail::RequireRunning();
    const auto plan = detail::FindOpenPlanByName(planName);
    if (!plan) RaiseProjectError(err::MethodFailed, "No open plan is named " + planName + ".");
    model::ResourceData* found = nullptr;
    plan->data.resources.ForEach([&](model::ResourceData& r) {
        if (found == nullptr && r.name == resourceName) found = &r;
    });
    if (found == nullptr) RaiseProjectError(err::MethodFailed, "The plan " + planName + " has no resource " + resourceName + ".");
    return {plan, found};
}

}  // namespace

void Application::CreateBaseCalendar(const std::string& name) {
    Call("CreateBaseCalendar", 0, [&] { return ArgumentText(name); }, [&] {
        auto& plan = detail::ActiveOpenPlan()->data;
        if (Trim(name).empty()) RaiseProjectError(err::InvalidArgument, "A calendar needs a name.");
        if (plan.FindCalendar(name) != nullptr)
            RaiseProjectError(err::MethodFailed, "The plan already has a base calendar \"" + name + "\".");
        plan.calendars.push_back(model::StandardCalendar(name));
        plan.Touch();
    });
}

void Application::DeleteBaseCalendar(const std::string& name) {
    Call("DeleteBaseCalendar", 0, [&] { return ArgumentText(name); }, [&] {
        auto& plan = detail::ActiveOpenPlan()->data;
        CalendarNamed(plan, name);
        if (plan.calendarName == name)
            RaiseProjectError(err::MethodFailed, "The calendar \"" + name + "\" is the plan's own calendar.");
        // Resources and tasks on it go over to the plan's calendar.
        plan.resources.ForEach([&](model::ResourceData& r) {
            if (r.baseCalendar == name) r.baseCalendar = plan.calendarName;
        });
        plan.tasks.ForEach([&](model::TaskData& t) {
            if (t.calendar == name) t.calendar.clear();
        });
        std::erase_if(plan.calendars, [&](const model::BaseCalendar& c) { return c.name == name; });
        plan.Touch();
    });
}

void Application::ResetBaseCalendar(const std::string& name) {
    Call("ResetBaseCalendar", 0, [&] { return ArgumentText(name); }, [&] {
        auto& plan = detail::ActiveOpenPlan()->data;
        model::BaseCalendar& calendar = CalendarNamed(plan, name);
        const long uid = calendar.uid;
        calendar = model::StandardCalendar(name);
        calendar.uid = uid;
        plan.Touch();
    });
}

void Application::EditBaseCalendarDays(const std::string& calendar, const CalendarDaysEdit& edit) {
    Call("EditBaseCalendarDays", 0, [&] { return ArgumentText(calendar) + ", " + EditArguments(edit); }, [&] {
        auto& plan = detail::ActiveOpenPlan()->data;
        model::BaseCalendar& target = CalendarNamed(plan, calendar);
        Apply(target.exceptions, ReadEdit(edit));
        plan.Touch();
    });
}

void Application::EditResourceCalendarDays(const std::string& plan, const std::string& resource,
                                           const CalendarDaysEdit& edit) {
    Call("EditResourceCalendarDays", 0,
         [&] { return ArgumentText(plan) + ", " + ArgumentText(resource) + ", " + EditArguments(edit); },
         [&] {
             const DaysChange change = ReadEdit(edit);
             auto [open, target] = ResourceNamed(plan, resource);
             Apply(target->exceptions, change);
             open->data.Touch();
         });
}

void Application::ResetResourceCalendar(const std::string& plan, const std::string& resource,
                                        const std::string& baseCalendar) {
    Call("ResetResourceCalendar", 0,
         [&] { return ArgumentText(plan) + ", " + ArgumentText(resource) + ", " + ArgumentText(baseCalendar); },
         [&] {
             auto [open, target] = ResourceNamed(plan, resource);
             CalendarNamed(open->data, baseCalendar);
             target->baseCalendar = baseCalendar;
             target->exceptions.ClearAll();
             open->data.Touch();
         });
}

void Application::SetTaskField(const std::string& field, const Variant& value, long taskID) {
    Call("SetTaskField", 0, [&] { return ArgumentText(field) + ", " + ArgumentText(value) + ", " + std::to_string(taskID); },
         [&] {
             const auto open = detail::ActiveOpenPlan();
             model::PlanData& plan = open->data;
             if (taskID < 1 || taskID > 1000000) RaiseProjectError(err::InvalidArgument, "There is no task ID " + std::to_string(taskID) + ".");
             model::TaskData* task = plan.tasks.AtPosition(static_cast<int>(taskID));
             if (task != nullptr) {
                 detail::BeforeTaskChange(open, task->uid, field, value);
                 model::SetTaskField(plan, *task, field, value);
                 return;
             }
             if (!EqualsNoCase(Trim(field), "Name"))
                 RaiseProjectError(err::MethodFailed, "There is no task with ID " + std::to_string(taskID) + ".");
             model::TaskData created;
             created.uid = plan.nextTaskUid;
             created.name = model::TextOf(value);
             created.created = Now();
             // A new task takes the outline level of the task above it.
             for (int above = static_cast<int>(taskID) - 1; above >= 1; --above)
                 if (const model::TaskData* t = plan.tasks.AtPosition(above)) {
                     created.outlineLevel = t->outlineLevel;
                     break;
                 }
             ++plan.nextTaskUid;
             plan.tasks.Place(static_cast<int>(taskID), std::move(created));
             plan.Touch();
             if (open->handler) open->handler->ProjectTaskNew(Plan(open), taskID);
         });
}

void Application::SetResourceField(const std::string& field, const Variant& value, long resourceID) {
    Call("SetResourceField", 0,
         [&] { return ArgumentText(field) + ", " + ArgumentText(value) + ", " + std::to_string(resourceID); },
         [&] {
             const auto open = detail::ActiveOpenPlan();
             model::PlanData& plan = open->data;
             if (resourceID < 1 || resourceID > 1000000)
                 RaiseProjectError(err::InvalidArgument, "There is no resource ID " + std::to_string(resourceID) + ".");
             model::ResourceData* resource = plan.resources.AtPosition(static_cast<int>(resourceID));
             if (resource != nullptr) {
                 detail::BeforeResourceChange(open, resource->uid, field, value);
                 model::SetResourceField(plan, *resource, field, value);
                 return;
             }
             if (!EqualsNoCase(Trim(field), "Name"))
                 RaiseProjectError(err::MethodFailed, "There is no resource with ID " + std::to_string(resourceID) + ".");
             model::ResourceData created;
             created.uid = plan.nextResourceUid++;
             created.name = model::TextOf(value);
             created.baseCalendar = plan.calendarName;
             plan.resources.Place(static_cast<int>(resourceID), std::move(created));
             plan.Touch();
             if (open->handler) open->handler->ProjectResourceNew(Plan(open), resourceID);
         });
}

}  // namespace orlan::project
