#include <filesystem>

#include "AppState.h"
#include "PlanAccess.h"
#include "model/Schedule.h"
#include "model/ValueText.h"
#include "model/Views.h"
#include "orlan/project/Plan.h"

namespace orlan::project {

using detail::ArgumentText;
using detail::Call;
using detail::Live;
using detail::NoArguments;

namespace {

template <typename F>
auto Read(const std::shared_ptr<detail::OpenPlan>& plan, const char* operation, long dispatchID, F&& read) {
    return Call(operation, dispatchID, NoArguments(), [&] { return read(Live(plan).data); });
}

[[noreturn]] void NotFound(const std::string& what) { RaiseProjectError(err::MethodFailed, "The plan has no " + what + "."); }

}  // namespace

std::string Plan::Name() const {
    return Read(OpenPlanOf(), "Plan.Name", 0, [](const model::PlanData& p) { return p.name; });
}
std::string Plan::FullName() const {
    return Read(OpenPlanOf(), "Plan.FullName", 0, [](const model::PlanData& p) { return p.path.empty() ? p.name : p.path; });
}
std::string Plan::Title() const {
    return Read(OpenPlanOf(), "Plan.Title", 0, [](const model::PlanData& p) { return p.title; });
}
std::string Plan::TemplateName() const {
    return Read(OpenPlanOf(), "Plan.TemplateName", 29, [](const model::PlanData& p) { return p.templateName; });
}
bool Plan::ReadOnly() const {
    return Read(OpenPlanOf(), "Plan.ReadOnly", 5104, [](const model::PlanData& p) { return p.readOnly; });
}
bool Plan::Saved() const {
    return Read(OpenPlanOf(), "Plan.Saved", 0, [](const model::PlanData& p) { return !p.changed; });
}
std::string Plan::DatabaseProjectUniqueID() const {
    return Read(OpenPlanOf(), "Plan.DatabaseProjectUniqueID", 6019, [](const model::PlanData& p) { return p.guid; });
}
Variant Plan::StartDate() const {
    return Read(OpenPlanOf(), "Plan.StartDate", 7, [](const model::PlanData& p) { return Variant(p.startDate); });
}
Variant Plan::FinishDate() const {
    return Read(OpenPlanOf(), "Plan.FinishDate", 8, [](const model::PlanData& p) { return Variant(model::PlanFinish(p)); });
}
Variant Plan::CurrentDate() const {
    return Read(OpenPlanOf(), "Plan.CurrentDate", 9, [](const model::PlanData& p) { return Variant(p.currentDate); });
}
Variant Plan::StatusDate() const {
    return Read(OpenPlanOf(), "Plan.StatusDate", 75, [](const model::PlanData& p) { return model::DateValue(p.statusDate); });
}
Variant Plan::LastSaved() const {
    return Read(OpenPlanOf(), "Plan.LastSaved", 24, [](const model::PlanData& p) {
        return p.lastSaved.IsZero() ? Variant("NA") : Variant(p.lastSaved);
    });
}
bool Plan::ScheduleFromStart() const {
    return Read(OpenPlanOf(), "Plan.ScheduleFromStart", 12, [](const model::PlanData& p) { return p.scheduleFromStart; });
}
long Plan::Priority() const {
    return Read(OpenPlanOf(), "Plan.Priority", 0, [](const model::PlanData& p) { return static_cast<long>(p.priority); });
}
long Plan::MinutesPerDay() const {
    return Read(OpenPlanOf(), "Plan.MinutesPerDay", 0,
                [](const model::PlanData& p) { return static_cast<long>(p.calendarOptions.minutesPerDay); });
}
long Plan::MinutesPerWeek() const {
    return Read(OpenPlanOf(), "Plan.MinutesPerWeek", 0,
                [](const model::PlanData& p) { return static_cast<long>(p.calendarOptions.minutesPerWeek); });
}
std::string Plan::PoolAttachment() const {
    return Read(OpenPlanOf(), "Plan.PoolAttachment", 43, [](const model::PlanData& p) {
        if (!p.poolPath.empty()) return p.poolPath;
        if (!p.sharers.empty()) return p.path;
        return std::string();
    });
}
bool Plan::IsResourcePool() const {
    return Read(OpenPlanOf(), "Plan.IsResourcePool", 0, [](const model::PlanData& p) { return !p.sharers.empty(); });
}

BaseCalendar Plan::ProjectCalendar() const {
    return Read(OpenPlanOf(), "Plan.ProjectCalendar", 51,
                [&](const model::PlanData& p) { return BaseCalendar(OpenPlanOf(), p.calendarName); });
}
CalendarList Plan::BaseCalendars() const {
    return Read(OpenPlanOf(), "Plan.BaseCalendars", 10, [&](const model::PlanData&) { return CalendarList(OpenPlanOf()); });
}
TaskList Plan::Tasks() const {
    return Read(OpenPlanOf(), "Plan.Tasks", 0, [&](const model::PlanData&) { return TaskList(OpenPlanOf()); });
}
ResourceList Plan::Resources() const {
    return Read(OpenPlanOf(), "Plan.Resources", 2, [&](const model::PlanData&) { return ResourceList(OpenPlanOf()); });
}

std::vector<std::string> Plan::ViewNames() const {
    return Read(OpenPlanOf(), "Plan.ViewNames", 31, [](const model::PlanData&) { return model::ViewNames(); });
}
std::vector<std::string> Plan::FilterNames() const {
    return Read(OpenPlanOf(), "Plan.FilterNames", 33, [](const model::PlanData&) { return model::FilterNames(); });
}
std::vector<std::string> Plan::GroupNames() const {
    return Read(OpenPlanOf(), "Plan.GroupNames", 6009, [](const model::PlanData&) { return model::GroupNames(); });
}
std::string Plan::CurrentView() const {
    return Read(OpenPlanOf(), "Plan.CurrentView", 37, [](const model::PlanData& p) { return p.currentView; });
}
std::string Plan::CurrentTable() const {
    return Read(OpenPlanOf(), "Plan.CurrentTable", 38, [](const model::PlanData& p) { return model::TableOfView(p.currentView); });
}
std::string Plan::CurrentFilter() const {
    return Read(OpenPlanOf(), "Plan.CurrentFilter", 39, [](const model::PlanData& p) { return p.currentFilter; });
}
std::string Plan::CurrentGroup() const {
    return Read(OpenPlanOf(), "Plan.CurrentGroup", 6008, [](const model::PlanData& p) { return p.currentGroup; });
}

Variant Plan::DocumentProperty(const std::string& name) const {
    return Call("Plan.DocumentProperty", 54, [&] { return ArgumentText(name); }, [&] {
        const auto& properties = Live(OpenPlanOf()).data.documentProperties;
        const auto it = properties.find(name);
        if (it == properties.end()) RaiseProjectError(err::InvalidArgument, "The plan has no document property \"" + name + "\".");
        return Variant(it->second);
    });
}

void Plan::SetDocumentProperty(const std::string& name, const std::string& value) {
    Call("Plan.SetDocumentProperty", 54, [&] { return ArgumentText(name) + ", " + ArgumentText(value); }, [&] {
        auto& plan = Live(OpenPlanOf()).data;
        plan.documentProperties[name] = value;
        plan.Touch();
    });
}

Variant Plan::OptionValue(int call, int position) const {
    return Call("Plan.OptionValue", 0, [&] { return std::to_string(call) + ", " + std::to_string(position); }, [&] {
        const auto& options = Live(OpenPlanOf()).data.options;
        const auto it = options.find({call, position});
        return it == options.end() ? Variant() : it->second;
    });
}

std::string Plan::CustomFieldTitle(long fieldID) const {
    return Call("Plan.CustomFieldTitle", 0, [&] { return std::to_string(fieldID); }, [&] {
        const auto& titles = Live(OpenPlanOf()).data.customFieldTitles;
        const auto it = titles.find(fieldID);
        return it == titles.end() ? std::string() : it->second;
    });
}

int TaskList::Count() const {
    return Read(OpenPlanOf(), "Tasks.Count", 0, [](const model::PlanData& p) { return p.tasks.Count(); });
}

Task TaskList::Item(int position) const {
    return Call("Tasks.Item", 0, [&] { return std::to_string(position); }, [&] {
        const auto& plan = Live(OpenPlanOf()).data;
        if (position < 1 || position > plan.tasks.Count()) NotFound("task at line " + std::to_string(position));
        const model::TaskData* task = plan.tasks.AtPosition(position);
        return task ? Task(OpenPlanOf(), task->uid) : Task();
    });
}

Task TaskList::Item(const std::string& name) const {
    return Call("Tasks.Item", 0, [&] { return ArgumentText(name); }, [&] {
        const auto& plan = Live(OpenPlanOf()).data;
        long uid = 0;
        plan.tasks.ForEach([&](const model::TaskData& t) {
            if (uid == 0 && t.name == name) uid = t.uid;
        });
        if (uid == 0) NotFound("task named " + name);
        return Task(OpenPlanOf(), uid);
    });
}

Task TaskList::UniqueID(long uid) const {
    return Call("Tasks.UniqueID", 0, [&] { return std::to_string(uid); }, [&] {
        if (Live(OpenPlanOf()).data.tasks.ByUid(uid) == nullptr) NotFound("task of unique ID " + std::to_string(uid));
        return Task(OpenPlanOf(), uid);
    });
}

int ResourceList::Count() const {
    return Read(OpenPlanOf(), "Resources.Count", 0, [](const model::PlanData& p) { return p.resources.Count(); });
}

Resource ResourceList::Item(int position) const {
    return Call("Resources.Item", 0, [&] { return std::to_string(position); }, [&] {
        const auto& plan = Live(OpenPlanOf()).data;
        if (position < 1 || position > plan.resources.Count()) NotFound("resource at line " + std::to_string(position));
        const model::ResourceData* resource = plan.resources.AtPosition(position);
        return resource ? Resource(OpenPlanOf(), resource->uid) : Resource();
    });
}

Resource ResourceList::Item(const std::string& name) const {
    return Call("Resources.Item", 0, [&] { return ArgumentText(name); }, [&] {
        const auto& plan = Live(OpenPlanOf()).data;
        long uid = 0;
        plan.resources.ForEach([&](const model::ResourceData& r) {
            if (uid == 0 && r.name == name) uid = r.uid;
        });
        if (uid == 0) NotFound("resource named " + name);
        return Resource(OpenPlanOf(), uid);
    });
}

Resource ResourceList::UniqueID(long uid) const {
    return Call("Resources.UniqueID", 0, [&] { return std::to_string(uid); }, [&] {
        if (Live(OpenPlanOf()).data.resources.ByUid(uid) == nullptr) NotFound("resource of unique ID " + std::to_string(uid));
        return Resource(OpenPlanOf(), uid);
    });
}

int CalendarList::Count() const {
    return Read(OpenPlanOf(), "BaseCalendars.Count", 0, [](const model::PlanData& p) { return static_cast<int>(p.calendars.size()); });
}

BaseCalendar CalendarList::Item(int position) const {
    return Call("BaseCalendars.Item", 0, [&] { return std::to_string(position); }, [&] {
        const auto& plan = Live(OpenPlanOf()).data;
        if (position < 1 || position > static_cast<int>(plan.calendars.size()))
            NotFound("base calendar at position " + std::to_string(position));
        return BaseCalendar(OpenPlanOf(), plan.calendars[static_cast<std::size_t>(position - 1)].name);
    });
}

BaseCalendar CalendarList::Item(const std::string& name) const {
    return Call("BaseCalendars.Item", 0, [&] { return ArgumentText(name); }, [&] {
        if (Live(OpenPlanOf()).data.FindCalendar(name) == nullptr) NotFound("base calendar \"" + name + "\"");
        return BaseCalendar(OpenPlanOf(), name);
    });
}

}  // namespace orlan::project
