/*
 * Implements the handles through which callers read and change the tasks and assignments of an
 * open plan. A handle holds the plan and a unique id, not a pointer to the record, so each call
 * finds the record afresh. Reads pass through ReadTask or ReadAssignment, and computed values such
 * as dates, work and cost come from model::ScheduleOf. Single values are set by field name, while
 * indenting, adding and deleting edit the plan directly and then call Touch. A task lists its
 * assignments' ids and the plan holds the records, so both sides have to change together.
 */
#include <algorithm>
#include <cmath>

#include "AppState.h"
#include "ItemAccess.h"
#include "PlanAccess.h"
#include "TimeScaledRequest.h"
#include "model/Fields.h"
#include "model/Schedule.h"
#include "model/ValueText.h"
#include "orlan/project/Plan.h"

namespace orlan::project {

using detail::ArgumentText;
using detail::Call;
using detail::Live;
using detail::NoArguments;

namespace {

// Runs read with the plan's data and the task. The plain auto return type yields a value, so a
// caller gets a copy of a string such as the name and not a reference into the plan.
template <typename F>
auto ReadTask(const std::shared_ptr<detail::OpenPlan>& plan, long uid, const char* operation, F&& read) {
    return detail::ReadItem<detail::TaskKind>(plan, uid, operation, std::forward<F>(read));
}

// Unlike ReadTask, this works out the schedule before every read and passes it as the third
// argument, even to readers that use only the stored record.
template <typename F>
auto ReadAssignment(const std::shared_ptr<detail::OpenPlan>& plan, long uid, const char* operation, F&& read) {
    return Call(operation, 0, NoArguments(), [&] {
        detail::OpenPlan& open = Live(plan);
        const model::AssignmentData& a = detail::AssignmentOf(open, uid);
        return read(open.data, a, model::ScheduleOf(open.data, a));
    });
}

// The task setters below all come through here with a field name, so Task.SetStart and
// Task.SetField with "Start" take the same path and differ only in the operation name they report.
void SetTaskValue(const std::shared_ptr<detail::OpenPlan>& plan, long uid, const char* operation,
                  const std::string& field, const Variant& value) {
    detail::SetItemValue<detail::TaskKind>(plan, uid, operation, field, value);
}

void SetAssignmentValue(const std::shared_ptr<detail::OpenPlan>& plan, long uid, const char* operation,
                        const std::string& field, const Variant& value) {
    // The argument text is passed as a callable, which leaves it to Call whether and when to build
    // it.
    Call(operation, 0, [&] { return ArgumentText(field) + ", " + ArgumentText(value); }, [&] {
        detail::OpenPlan& open = Live(plan);
        model::AssignmentData& a = detail::AssignmentOf(open, uid);
        // Runs while the old value is still in place; if it raises an error, the field is left as
        // it was.
        detail::BeforeAssignmentChange(plan, uid, field, value);
        model::SetAssignmentField(open.data, a, field, value);
    });
}

// Removes both halves of an assignment: the id in its task's list and the record in the plan. It
// neither asks the event handler nor calls Touch; both are up to the caller, so deleting a task
// with many assignments is announced and touched once.
void RemoveAssignment(model::PlanData& plan, long uid) {
    const auto it = plan.assignments.find(uid);
    if (it == plan.assignments.end()) return;
    // Comes before the erase below, because the task is found through the record that is about to
    // go.
    if (model::TaskData* task = plan.tasks.ByUid(it->second.taskUid)) std::erase(task->assignments, uid);
    plan.assignments.erase(it);
}

}  // namespace

std::string Task::Name() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.Name", [](const auto&, const model::TaskData& t) { return t.name; });
}
// The id is the task's position in the sheet, which OutlineIndent relies on when it looks upward
// from it. The handle itself is tied to the unique id.
long Task::ID() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.ID", [](const auto&, const model::TaskData& t) { return static_cast<long>(t.id); });
}
long Task::UniqueID() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.UniqueID", [](const auto&, const model::TaskData& t) { return t.uid; });
}
long Task::OutlineLevel() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.OutlineLevel",
                    [](const auto&, const model::TaskData& t) { return static_cast<long>(t.outlineLevel); });
}
bool Task::Summary() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.Summary", [](const auto& p, const model::TaskData& t) { return model::IsSummary(p, t); });
}
// The start is taken from the schedule worked out for the task, not from a field of the task
// record.
Variant Task::Start() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.Start",
                    [](const auto& p, const model::TaskData& t) { return Variant(model::ScheduleOf(p, t).start); });
}
Variant Task::Finish() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.Finish",
                    [](const auto& p, const model::TaskData& t) { return Variant(model::ScheduleOf(p, t).finish); });
}
double Task::Duration() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.Duration",
                    [](const auto& p, const model::TaskData& t) { return model::ScheduleOf(p, t).duration; });
}
double Task::Work() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.Work", [](const auto& p, const model::TaskData& t) { return model::ScheduleOf(p, t).work; });
}
double Task::ActualWork() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.ActualWork",
                    [](const auto& p, const model::TaskData& t) { return model::ScheduleOf(p, t).actualWork; });
}
// Derived on each read, not stored: work of 960 with 240 actual gives 720.
double Task::RemainingWork() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.RemainingWork", [](const auto& p, const model::TaskData& t) {
        const auto& s = model::ScheduleOf(p, t);
        return s.work - s.actualWork;
    });
}
// Reads the first entry of the stored baselines, so the current schedule plays no part in it.
double Task::BaselineWork() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.BaselineWork", [](const auto&, const model::TaskData& t) { return t.baselines[0].work; });
}
double Task::Cost() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.Cost", [](const auto& p, const model::TaskData& t) { return model::ScheduleOf(p, t).cost; });
}
double Task::PercentComplete() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.PercentComplete",
                    [](const auto& p, const model::TaskData& t) { return model::PercentComplete(p, t); });
}
// Needs the schedule alone, whereas PercentComplete above is given the plan and the task.
double Task::PercentWorkComplete() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.PercentWorkComplete", [](const auto& p, const model::TaskData& t) {
        return model::PercentWorkComplete(model::ScheduleOf(p, t));
    });
}
Variant Task::ActualStart() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.ActualStart",
                    [](const auto& p, const model::TaskData& t) { return model::DateValue(model::ScheduleOf(p, t).actualStart); });
}
Variant Task::ActualFinish() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.ActualFinish",
                    [](const auto& p, const model::TaskData& t) { return model::DateValue(model::ScheduleOf(p, t).actualFinish); });
}
Variant Task::ConstraintDate() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.ConstraintDate",
                    [](const auto&, const model::TaskData& t) { return model::DateValue(t.constraintDate); });
}
Variant Task::Deadline() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.Deadline", [](const auto&, const model::TaskData& t) { return model::DateValue(t.deadline); });
}
// This and the other enumerated properties go out as the plain number behind the model's value, so
// renumbering the model's enumeration would change what callers see.
long Task::ConstraintType() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.ConstraintType",
                    [](const auto&, const model::TaskData& t) { return static_cast<long>(t.constraintType); });
}
long Task::Priority() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.Priority", [](const auto&, const model::TaskData& t) { return static_cast<long>(t.priority); });
}
long Task::Type() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.Type", [](const auto&, const model::TaskData& t) { return static_cast<long>(t.type); });
}
bool Task::EffortDriven() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.EffortDriven", [](const auto&, const model::TaskData& t) { return t.effortDriven; });
}
bool Task::Estimated() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.Estimated", [](const auto&, const model::TaskData& t) { return t.estimated; });
}
bool Task::IgnoreResourceCalendar() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.IgnoreResourceCalendar",
                    [](const auto&, const model::TaskData& t) { return t.ignoresResourceCalendar; });
}
std::string Task::Notes() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.Notes", [](const auto&, const model::TaskData& t) { return t.notes; });
}
// An empty calendar name means that the task has no calendar of its own; callers see the word None
// instead.
std::string Task::CalendarName() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.CalendarName",
                    [](const auto&, const model::TaskData& t) { return t.calendar.empty() ? std::string("None") : t.calendar; });
}

void Task::SetStart(const Variant& start) { SetTaskValue(OpenPlanOf(), uid_, "Task.SetStart", "Start", start); }
void Task::SetFinish(const Variant& finish) { SetTaskValue(OpenPlanOf(), uid_, "Task.SetFinish", "Finish", finish); }
void Task::SetName(const std::string& name) { SetTaskValue(OpenPlanOf(), uid_, "Task.SetName", "Name", Variant(name)); }
// The minutes are passed on unconverted as a number, not as text with a unit.
void Task::SetRemainingWork(double minutes) {
    SetTaskValue(OpenPlanOf(), uid_, "Task.SetRemainingWork", "Remaining Work", Variant(minutes));
}

// Overloaded on the argument: a name goes through the general field lookup, while a numeric id
// goes through the custom field functions.
Variant Task::GetField(const std::string& name) const {
    return detail::ItemField<detail::TaskKind>(OpenPlanOf(), uid_, name);
}

void Task::SetField(const std::string& name, const Variant& value) {
    SetTaskValue(OpenPlanOf(), uid_, "Task.SetField", name, value);
}

Variant Task::GetField(long fieldID) const {
    return detail::ItemCustomField<detail::TaskKind>(OpenPlanOf(), uid_, fieldID);
}

void Task::SetField(long fieldID, const Variant& value) {
    detail::SetItemCustomField<detail::TaskKind>(OpenPlanOf(), uid_, fieldID, value);
}

// The reader ignores both of its arguments; the lookup is made for its check that the task is
// there. The list returned keeps just the plan and the task's id, so it also shows assignments
// added or removed later.
AssignmentList Task::Assignments() const {
    return ReadTask(OpenPlanOf(), uid_, "Task.Assignments",
                    [&](const auto&, const model::TaskData&) { return AssignmentList(OpenPlanOf(), uid_); });
}

TimeScaledValues Task::TimeScaleData(const Variant& start, const Variant& end, int series, int unit, int count) const {
    return Call("Task.TimeScaleData", 0, [&] { return detail::TimeScaleArguments(start, end, series, unit, count); }, [&] {
        detail::OpenPlan& open = Live(OpenPlanOf());
        // The result is dropped on purpose: the lookup makes a handle whose task is gone fail
        // here, before the request is built.
        detail::TaskOf(open, uid_);
        return detail::TimeScaleRequest(OpenPlanOf(), model::SeriesOwner::Task, uid_, start, end, series, unit, count);
    });
}

// Moves the task one level down, at most to one below the nearest task above it. With that task at
// level 2, a task at level 2 may go to 3, but one already at 3 is refused.
void Task::OutlineIndent() {
    Call("Task.OutlineIndent", 0, NoArguments(), [&] {
        detail::OpenPlan& open = Live(OpenPlanOf());
        model::TaskData& task = detail::TaskOf(open, uid_);
        int above = 0;
        // Blank rows give null and are passed over; the first real task sets above and ends the
        // loop. above stays 0 when there is no task higher up, so the first task of a plan cannot
        // be indented.
        for (int position = task.id - 1; position >= 1 && above == 0; --position)
            if (const model::TaskData* t = open.data.tasks.AtPosition(position)) above = t->outlineLevel;
        if (above == 0 || task.outlineLevel > above)
            RaiseProjectError(err::MethodFailed, "The task cannot go deeper than one level below the task above it.");
        ++task.outlineLevel;
        open.data.Touch();
    });
}

void Task::OutlineOutdent() {
    Call("Task.OutlineOutdent", 0, NoArguments(), [&] {
        detail::OpenPlan& open = Live(OpenPlanOf());
        model::TaskData& task = detail::TaskOf(open, uid_);
        // Levels start at 1, and OutlineIndent depends on that: it reads 0 as no task found.
        if (task.outlineLevel <= 1) RaiseProjectError(err::MethodFailed, "The task is at the top level already.");
        --task.outlineLevel;
        open.data.Touch();
    });
}

// Asks the handler first, then takes away what refers to the task, and the task itself last. Up to
// the cancel check nothing in the plan has been changed by this method, so a refusal needs no
// undoing.
void Task::Delete() {
    Call("Task.Delete", 0, NoArguments(), [&] {
        detail::OpenPlan& open = Live(OpenPlanOf());
        model::TaskData& task = detail::TaskOf(open, uid_);
        if (open.handler) {
            EventInfo info;
            open.handler->ProjectBeforeTaskDelete2(*this, info);
            if (info.Cancel) detail::RaiseCancelled("deletion of task " + task.name);
        }
        // Loops over a copy, because RemoveAssignment erases from task.assignments and would
        // otherwise invalidate the loop's iterators.
        for (long a : std::vector<long>(task.assignments)) RemoveAssignment(open.data, a);
        // The links that followed it go with it.
        open.data.tasks.ForEach([&](model::TaskData& t) {
            // A cross-project link stays even if its predecessorUid equals this task's id, since
            // that number does not refer to a task of this plan.
            std::erase_if(t.predecessors, [&](const model::TaskLink& link) { return link.predecessorUid == uid_ && !link.crossProject; });
        });
        // The task reference taken above must not be used after this.
        open.data.tasks.Remove(uid_);
        open.data.Touch();
    });
}

int AssignmentList::Count() const {
    return ReadTask(OpenPlanOf(), taskUid_, "Assignments.Count",
                    [](const auto&, const model::TaskData& t) { return static_cast<int>(t.assignments.size()); });
}

// Positions count from 1 in the order of the task's own list: with three assignments, 1 to 3 are
// accepted and 3 reads index 2.
Assignment AssignmentList::Item(int position) const {
    return Call("Assignments.Item", 0, [&] { return std::to_string(position); }, [&] {
        detail::OpenPlan& open = Live(OpenPlanOf());
        const model::TaskData& task = detail::TaskOf(open, taskUid_);
        if (position < 1 || position > static_cast<int>(task.assignments.size()))
            RaiseProjectError(err::MethodFailed, "The task has no assignment " + std::to_string(position) + ".");
        return Assignment(OpenPlanOf(), task.assignments[static_cast<std::size_t>(position - 1)]);
    });
}

// Searches this task's list and not the whole plan, so the id of an assignment that belongs to
// another task is refused.
Assignment AssignmentList::UniqueID(long uid) const {
    return Call("Assignments.UniqueID", 0, [&] { return std::to_string(uid); }, [&] {
        detail::OpenPlan& open = Live(OpenPlanOf());
        const model::TaskData& task = detail::TaskOf(open, taskUid_);
        if (std::find(task.assignments.begin(), task.assignments.end(), uid) == task.assignments.end())
            RaiseProjectError(err::MethodFailed, "The task has no assignment of unique ID " + std::to_string(uid) + ".");
        return Assignment(OpenPlanOf(), uid);
    });
}

// Creates the record, enters it on both the task and the plan, and then tells the handler. All
// checks come before the first change, so a refused call uses up no assignment id and leaves the
// plan as it was.
Assignment AssignmentList::Add(long resourceID, double units) {
    return Call("Assignments.Add", 0, [&] { return std::to_string(resourceID) + ", " + ArgumentText(Variant(units)); }, [&] {
        const auto& plan = OpenPlanOf();
        detail::OpenPlan& open = Live(plan);
        model::TaskData& task = detail::TaskOf(open, taskUid_);
        // resourceID is a position in the resource sheet, not a unique id. A blank row gives null
        // and is refused like a missing resource.
        const model::ResourceData* resource = open.data.resources.AtPosition(static_cast<int>(resourceID));
        if (resource == nullptr) RaiseProjectError(err::MethodFailed, "There is no resource with ID " + std::to_string(resourceID) + ".");
        // Zero units are accepted; only values below zero are refused.
        if (units < 0) RaiseProjectError(err::InvalidArgument, "Units cannot be negative.");
        // A resource may be on a task only once. at() counts on every id in the task's list having
        // a record in the plan and throws if one does not.
        for (long uid : task.assignments)
            if (open.data.assignments.at(uid).resourceUid == resource->uid)
                RaiseProjectError(err::MethodFailed, "The resource " + resource->name + " is assigned to the task already.");
        model::AssignmentData a;
        a.uid = open.data.nextAssignmentUid++;
        a.taskUid = task.uid;
        a.resourceUid = resource->uid;
        a.units = units;
        task.assignments.push_back(a.uid);
        // Kept in a variable of its own because a is moved from on the next line, while the id is
        // still needed for the event and the returned handle.
        const long uid = a.uid;
        open.data.assignments.emplace(uid, std::move(a));
        open.data.Touch();
        // Sent only once the assignment is fully entered, so the handler can already look it up by
        // this id. Unlike the delete events, this one offers no way to cancel.
        if (open.handler) open.handler->ProjectAssignmentNew(Plan(plan), uid);
        return Assignment(plan, uid);
    });
}

long Assignment::UniqueID() const {
    return ReadAssignment(OpenPlanOf(), uid_, "Assignment.UniqueID", [](const auto&, const auto& a, const auto&) { return a.uid; });
}
long Assignment::TaskUniqueID() const {
    return ReadAssignment(OpenPlanOf(), uid_, "Assignment.TaskUniqueID", [](const auto&, const auto& a, const auto&) { return a.taskUid; });
}
// Gives the stored id without looking the resource up, so it still answers where ResourceID and
// ResourceName below find no resource.
long Assignment::ResourceUniqueID() const {
    return ReadAssignment(OpenPlanOf(), uid_, "Assignment.ResourceUniqueID",
                          [](const auto&, const auto& a, const auto&) { return a.resourceUid; });
}
// The assignment stores the resource's unique id, so its position in the sheet has to be looked
// up. An assignment whose resource is not found reads as 0, not as an error.
long Assignment::ResourceID() const {
    return ReadAssignment(OpenPlanOf(), uid_, "Assignment.ResourceID", [](const model::PlanData& p, const auto& a, const auto&) {
        const model::ResourceData* r = p.resources.ByUid(a.resourceUid);
        return r ? static_cast<long>(r->id) : 0L;
    });
}
// An empty name stands for a resource that is not found.
std::string Assignment::ResourceName() const {
    return ReadAssignment(OpenPlanOf(), uid_, "Assignment.ResourceName", [](const model::PlanData& p, const auto& a, const auto&) {
        const model::ResourceData* r = p.resources.ByUid(a.resourceUid);
        return r ? r->name : std::string();
    });
}
long Assignment::ResourceType() const {
    return ReadAssignment(OpenPlanOf(), uid_, "Assignment.ResourceType", [](const model::PlanData& p, const auto& a, const auto&) {
        const model::ResourceData* r = p.resources.ByUid(a.resourceUid);
        return r ? static_cast<long>(r->type) : 0L;
    });
}
// Units come from the stored record, whereas dates, work and cost below are taken from the
// computed schedule.
double Assignment::Units() const {
    return ReadAssignment(OpenPlanOf(), uid_, "Assignment.Units", [](const auto&, const auto& a, const auto&) { return a.units; });
}
Variant Assignment::Start() const {
    return ReadAssignment(OpenPlanOf(), uid_, "Assignment.Start", [](const auto&, const auto&, const auto& s) { return Variant(s.start); });
}
Variant Assignment::Finish() const {
    return ReadAssignment(OpenPlanOf(), uid_, "Assignment.Finish", [](const auto&, const auto&, const auto& s) { return Variant(s.finish); });
}
Variant Assignment::ActualStart() const {
    return ReadAssignment(OpenPlanOf(), uid_, "Assignment.ActualStart",
                          [](const auto&, const auto&, const auto& s) { return model::DateValue(s.actualStart); });
}
Variant Assignment::ActualFinish() const {
    return ReadAssignment(OpenPlanOf(), uid_, "Assignment.ActualFinish",
                          [](const auto&, const auto&, const auto& s) { return model::DateValue(s.actualFinish); });
}
double Assignment::Work() const {
    return ReadAssignment(OpenPlanOf(), uid_, "Assignment.Work", [](const auto&, const auto&, const auto& s) { return s.totalWork; });
}
double Assignment::ActualWork() const {
    return ReadAssignment(OpenPlanOf(), uid_, "Assignment.ActualWork", [](const auto&, const auto&, const auto& s) { return s.actual; });
}
// Total work less the actual part: 480 with 120 done leaves 360.
double Assignment::RemainingWork() const {
    return ReadAssignment(OpenPlanOf(), uid_, "Assignment.RemainingWork",
                          [](const auto&, const auto&, const auto& s) { return s.totalWork - s.actual; });
}
// As for a task, the first stored baseline is read and the schedule is not used.
double Assignment::BaselineWork() const {
    return ReadAssignment(OpenPlanOf(), uid_, "Assignment.BaselineWork",
                          [](const auto&, const auto& a, const auto&) { return a.baselines[0].work; });
}
double Assignment::Cost() const {
    return ReadAssignment(OpenPlanOf(), uid_, "Assignment.Cost", [](const auto&, const auto&, const auto& s) { return s.cost; });
}
std::string Assignment::Notes() const {
    return ReadAssignment(OpenPlanOf(), uid_, "Assignment.Notes", [](const auto&, const auto& a, const auto&) { return a.notes; });
}

// These setters share one path with SetField, so BeforeAssignmentChange runs ahead of each of
// them.
void Assignment::SetStart(const Variant& start) { SetAssignmentValue(OpenPlanOf(), uid_, "Assignment.SetStart", "Start", start); }
void Assignment::SetUnits(double units) { SetAssignmentValue(OpenPlanOf(), uid_, "Assignment.SetUnits", "Units", Variant(units)); }
void Assignment::SetRemainingWork(double minutes) {
    SetAssignmentValue(OpenPlanOf(), uid_, "Assignment.SetRemainingWork", "Remaining Work", Variant(minutes));
}

// Calls Call directly instead of ReadAssignment, which reports no arguments and would work out a
// schedule first; here the field name is reported with the operation.
Variant Assignment::GetField(const std::string& name) const {
    return Call("Assignment.GetField", 0, [&] { return ArgumentText(name); }, [&] {
        detail::OpenPlan& open = Live(OpenPlanOf());
        return model::GetAssignmentField(open.data, detail::AssignmentOf(open, uid_), name);
    });
}

void Assignment::SetField(const std::string& name, const Variant& value) {
    SetAssignmentValue(OpenPlanOf(), uid_, "Assignment.SetField", name, value);
}

TimeScaledValues Assignment::TimeScaleData(const Variant& start, const Variant& end, int series, int unit, int count) const {
    return Call("Assignment.TimeScaleData", 0, [&] { return detail::TimeScaleArguments(start, end, series, unit, count); }, [&] {
        // Looked up only so that an assignment no longer in the plan is reported before the
        // request is made.
        detail::AssignmentOf(Live(OpenPlanOf()), uid_);
        return detail::TimeScaleRequest(OpenPlanOf(), model::SeriesOwner::Assignment, uid_, start, end, series, unit, count);
    });
}

// Follows the order of Task::Delete: find the record, let the handler refuse, then change the
// plan.
void Assignment::Delete() {
    Call("Assignment.Delete", 0, NoArguments(), [&] {
        detail::OpenPlan& open = Live(OpenPlanOf());
        // Needed although the result is unused: RemoveAssignment returns silently for an unknown
        // id, so without this lookup deleting twice would look like a success.
        detail::AssignmentOf(open, uid_);
        if (open.handler) {
            EventInfo info;
            open.handler->ProjectBeforeAssignmentDelete2(*this, info);
            if (info.Cancel) detail::RaiseCancelled("deletion of the assignment");
        }
        // Also takes the id out of the task's list, so Count and Item on that task no longer
        // include it.
        RemoveAssignment(open.data, uid_);
        open.data.Touch();
    });
}

}  // namespace orlan::project
