#include "model/Fields.h"

#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <vector>

#include "model/Schedule.h"
#include "model/ValueText.h"
#include "orlan/project/Errors.h"
#include "orlan/value/Text.h"

namespace orlan::project::model {
namespace {

constexpr std::array<const char*, 8> kConstraintNames = {
    "As Soon As Possible",    "As Late As Possible",    "Must Start On",          "Must Finish On",
    "Start No Earlier Than",  "Start No Later Than",    "Finish No Earlier Than", "Finish No Later Than"};
constexpr std::array<const char*, 3> kTaskTypeNames = {"Fixed Units", "Fixed Duration", "Fixed Work"};
constexpr std::array<const char*, 3> kResourceTypeNames = {"Work", "Material", "Cost"};
constexpr std::array<const char*, 3> kAccrueNames = {"Start", "End", "Prorated"};

template <std::size_t N>
int IndexOfName(const std::array<const char*, N>& names, const Variant& value, int base, const char* what) {
    if (value.IsNumber()) {
        const int n = static_cast<int>(NumberOf(value));
        if (n >= base && n < base + static_cast<int>(N)) return n;
    } else if (value.IsString()) {
        for (std::size_t i = 0; i < N; ++i)
            if (EqualsNoCase(Trim(value.AsString()), names[i])) return static_cast<int>(i) + base;
    }
    RaiseProjectError(err::InvalidArgument, "The value \"" + (value.IsString() ? value.AsString() : std::string()) +
                                                "\" is not " + what + ".");
}

[[noreturn]] void UnknownField(std::string_view name) {
    RaiseProjectError(err::InvalidArgument, "The field \"" + std::string(name) + "\" is not a field of the item.");
}

[[noreturn]] void ReadOnlyField(std::string_view name) {
    RaiseProjectError(err::InvalidArgument, "The field \"" + std::string(name) + "\" is worked out and cannot be set.");
}

// "Baseline Work" is baseline 0; "Baseline7 Cost" baseline 7.
struct BaselineField {
    int number = 0;
    bool cost = false;
};
std::optional<BaselineField> BaselineFieldOf(std::string_view name) {
    const std::string n = LCase(Trim(name));
    if (!n.starts_with("baseline")) return std::nullopt;
    std::string rest = n.substr(8);
    int number = 0;
    std::size_t digits = 0;
    while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits])))
        number = number * 10 + (rest[digits++] - '0');
    if (digits > 0 && (number < 1 || number > 10)) return std::nullopt;
    rest = Trim(rest.substr(digits));
    if (rest == "work") return BaselineField{number, false};
    if (rest == "cost") return BaselineField{number, true};
    return std::nullopt;
}

double& BaselineValue(Baselines& baselines, BaselineField field) {
    Baseline& b = baselines[static_cast<std::size_t>(field.number)];
    return field.cost ? b.cost : b.work;
}

bool Is(std::string_view name, const char* field) { return EqualsNoCase(Trim(name), field); }

std::optional<Variant> GetCustom(const PlanData& plan, const std::map<long, Variant>& custom, std::string_view name) {
    const long id = CustomFieldByTitle(plan, name);
    if (id == 0) return std::nullopt;
    const auto it = custom.find(id);
    return it == custom.end() ? Variant() : it->second;
}

bool SetCustom(PlanData& plan, std::map<long, Variant>& custom, std::string_view name, const Variant& value) {
    const long id = CustomFieldByTitle(plan, name);
    if (id == 0) return false;
    custom[id] = value;
    return true;
}

int IntOf(const Variant& value, int low, int high, const char* what) {
    const double n = NumberOf(value);
    if (n < low || n > high || n != std::floor(n))
        RaiseProjectError(err::InvalidArgument, std::string("The value is not ") + what + ".");
    return static_cast<int>(n);
}

}  // namespace

std::string ConstraintName(int type) {
    return type >= 0 && type < static_cast<int>(kConstraintNames.size()) ? kConstraintNames[static_cast<std::size_t>(type)] : "";
}

std::string TaskTypeName(int type) {
    return type >= 0 && type < static_cast<int>(kTaskTypeNames.size()) ? kTaskTypeNames[static_cast<std::size_t>(type)] : "";
}

long CustomFieldByTitle(const PlanData& plan, std::string_view title) {
    for (const auto& [id, name] : plan.customFieldTitles)
        if (EqualsNoCase(name, Trim(title))) return id;
    return 0;
}

bool IsTaskFieldName(std::string_view name) {
    static const std::array<const char*, 20> known = {
        "Name",     "ID",       "Unique ID", "Start",          "Finish",          "Duration",   "Work",
        "Cost",     "Priority", "% Complete", "Constraint Type", "Constraint Date", "Deadline",   "Type",
        "Actual Work", "Remaining Work", "Outline Level", "Actual Start", "Actual Finish", "Notes"};
    for (const char* field : known)
        if (Is(name, field)) return true;
    return BaselineFieldOf(name).has_value();
}

Variant GetTaskField(const PlanData& plan, const TaskData& task, std::string_view name) {
    if (Is(name, "Name")) return Variant(task.name);
    if (Is(name, "ID")) return Variant(task.id);
    if (Is(name, "Unique ID")) return Variant(task.uid);
    if (Is(name, "Outline Level")) return Variant(task.outlineLevel);
    const TaskSchedule& s = ScheduleOf(plan, task);
    if (Is(name, "Start")) return Variant(s.start);
    if (Is(name, "Finish")) return Variant(s.finish);
    if (Is(name, "Duration")) return Variant(s.duration);
    if (Is(name, "Work")) return Variant(s.work);
    if (Is(name, "Actual Work")) return Variant(s.actualWork);
    if (Is(name, "Remaining Work")) return Variant(s.work - s.actualWork);
    if (Is(name, "Cost")) return Variant(s.cost);
    if (Is(name, "Actual Cost")) return Variant(s.actualCost);
    if (Is(name, "Actual Start")) return DateValue(s.actualStart);
    if (Is(name, "Actual Finish")) return DateValue(s.actualFinish);
    if (Is(name, "% Complete")) return Variant(PercentComplete(plan, task));
    if (Is(name, "% Work Complete")) return Variant(PercentWorkComplete(s));
    if (Is(name, "Priority")) return Variant(task.priority);
    if (Is(name, "Constraint Type")) return Variant(ConstraintName(task.constraintType));
    if (Is(name, "Constraint Date")) return DateValue(task.constraintDate);
    if (Is(name, "Deadline")) return DateValue(task.deadline);
    if (Is(name, "Type")) return Variant(TaskTypeName(task.type));
    if (Is(name, "Effort Driven")) return Variant(task.effortDriven);
    if (Is(name, "Estimated")) return Variant(task.estimated);
    if (Is(name, "Task Mode")) return Variant(task.manual);
    if (Is(name, "Notes")) return Variant(task.notes);
    if (Is(name, "Calendar")) return Variant(task.calendar.empty() ? std::string("None") : task.calendar);
    if (Is(name, "Ignore Resource Calendar")) return Variant(task.ignoresResourceCalendar);
    if (Is(name, "Summary")) return Variant(IsSummary(plan, task));
    if (Is(name, "Milestone")) return Variant(s.duration == 0);
    if (const auto b = BaselineFieldOf(name)) return Variant(BaselineValue(const_cast<Baselines&>(task.baselines), *b));
    if (auto custom = GetCustom(plan, task.custom, name)) return *custom;
    UnknownField(name);
}

void SetTaskField(PlanData& plan, TaskData& task, std::string_view name, const Variant& value) {
    if (Is(name, "Name")) task.name = TextOf(value);
    else if (Is(name, "Outline Level")) task.outlineLevel = IntOf(value, 1, 100, "an outline level");
    else if (Is(name, "Start")) {
        task.constraintType = kStartNoEarlierThan;
        task.constraintDate = DateOf(value);
    } else if (Is(name, "Finish")) {
        const Date finish = DateOf(value);
        const TaskSchedule& s = ScheduleOf(plan, task);
        if (finish < s.start) RaiseProjectError(err::InvalidArgument, "The finish is before the task's start.");
        task.duration = TaskWorkingTime(plan, task).MinutesBetween(MomentOf(s.start), MomentOf(finish));
    } else if (Is(name, "Duration")) {
        task.duration = DurationOf(value, plan.calendarOptions);
        if (task.duration < 0) RaiseProjectError(err::InvalidArgument, "A duration cannot be negative.");
    } else if (Is(name, "Work")) {
        const double work = DurationOf(value, plan.calendarOptions);
        if (task.assignments.empty()) {
            task.work = work;
        } else {
            // The task's work goes to its assignments in the shares they hold.
            const double before = ScheduleOf(plan, task).work;
            for (long uid : task.assignments) {
                AssignmentData& a = plan.assignments.at(uid);
                const double share = before > 0 ? ScheduleOf(plan, a).totalWork / before
                                                 : 1.0 / static_cast<double>(task.assignments.size());
                a.work = work * share;
                a.series.Remove({SeriesKind::Work, 0});
            }
        }
    } else if (Is(name, "Remaining Work")) {
        const double remaining = DurationOf(value, plan.calendarOptions);
        if (remaining < 0) RaiseProjectError(err::InvalidArgument, "Remaining work cannot be negative.");
        if (task.assignments.empty()) {
            task.work = task.actualWork + remaining;
        } else {
            // The work still to do goes to the assignments in the shares they hold of it.
            const TaskSchedule& before = ScheduleOf(plan, task);
            const double left = before.work - before.actualWork;
            std::vector<std::pair<AssignmentData*, double>> shares;
            for (long uid : task.assignments) {
                AssignmentData& a = plan.assignments.at(uid);
                const AssignmentSchedule& s = ScheduleOf(plan, a);
                shares.emplace_back(&a, left > 0 ? (s.totalWork - s.actual) / left : 1.0 / static_cast<double>(task.assignments.size()));
            }
            for (auto& [a, share] : shares) {
                a->work = ScheduleOf(plan, *a).actual + remaining * share;
                a->series.Remove({SeriesKind::Work, 0});
            }
        }
    } else if (Is(name, "% Complete")) {
        task.percentComplete = IntOf(value, 0, 100, "a percentage from 0 to 100");
        // A task of its own work has that share of it done.
        if (task.assignments.empty()) task.actualWork = task.work * task.percentComplete / 100.0;
    }
    else if (Is(name, "Priority")) task.priority = IntOf(value, 0, 1000, "a priority from 0 to 1000");
    else if (Is(name, "Constraint Type")) task.constraintType = IndexOfName(kConstraintNames, value, 0, "a constraint type");
    else if (Is(name, "Constraint Date")) task.constraintDate = OptionalDateOf(value);
    else if (Is(name, "Deadline")) task.deadline = OptionalDateOf(value);
    else if (Is(name, "Type")) task.type = IndexOfName(kTaskTypeNames, value, 0, "a task type");
    else if (Is(name, "Effort Driven")) task.effortDriven = FlagOf(value);
    else if (Is(name, "Estimated")) task.estimated = FlagOf(value);
    else if (Is(name, "Task Mode")) {
        if (value.IsString() && EqualsNoCase(Trim(value.AsString()), "Manually Scheduled")) task.manual = true;
        else if (value.IsString() && EqualsNoCase(Trim(value.AsString()), "Auto Scheduled")) task.manual = false;
        else task.manual = FlagOf(value);
    } else if (Is(name, "Notes")) task.notes = TextOf(value);
    else if (Is(name, "Calendar")) {
        const std::string calendar = TextOf(value);
        if (EqualsNoCase(calendar, "None") || calendar.empty()) task.calendar.clear();
        else if (plan.FindCalendar(calendar) == nullptr)
            RaiseProjectError(err::InvalidArgument, "The plan has no base calendar \"" + calendar + "\".");
        else task.calendar = calendar;
    } else if (Is(name, "Ignore Resource Calendar")) task.ignoresResourceCalendar = FlagOf(value);
    else if (const auto b = BaselineFieldOf(name)) BaselineValue(task.baselines, *b) = NumberOf(value);
    else if (SetCustom(plan, task.custom, name, value)) {
    } else if (IsTaskFieldName(name) || Is(name, "Summary") || Is(name, "Milestone") || Is(name, "% Work Complete") ||
               Is(name, "Actual Cost"))
        ReadOnlyField(name);
    else UnknownField(name);
    plan.Touch();
}

Variant GetResourceField(const PlanData& plan, const ResourceData& resource, std::string_view name) {
    if (Is(name, "Name")) return Variant(resource.name);
    if (Is(name, "ID")) return Variant(resource.id);
    if (Is(name, "Unique ID")) return Variant(resource.uid);
    if (Is(name, "Initials")) return Variant(resource.initials);
    if (Is(name, "Email Address")) return Variant(resource.email);
    if (Is(name, "Group")) return Variant(resource.group);
    if (Is(name, "Code")) return Variant(resource.code);
    if (Is(name, "Workgroup")) return Variant(resource.workgroup);
    if (Is(name, "Type")) return Variant(std::string(kResourceTypeNames.at(static_cast<std::size_t>(resource.type))));
    if (Is(name, "Max Units")) return Variant(resource.maxUnits);
    if (Is(name, "Accrue At")) return Variant(std::string(kAccrueNames.at(static_cast<std::size_t>(resource.accrueAt - 1))));
    if (Is(name, "Base Calendar")) return Variant(resource.baseCalendar);
    if (Is(name, "Notes")) return Variant(resource.notes);
    if (Is(name, "Standard Rate") || Is(name, "Overtime Rate") || Is(name, "Cost Per Use")) {
        const PayRate* current = &resource.rates[0].entries.front();
        for (const PayRate& entry : resource.rates[0].entries)
            if (entry.effectiveDay <= DayOf(plan.currentDate)) current = &entry;
        if (Is(name, "Cost Per Use")) return Variant(current->costPerUse);
        return Is(name, "Standard Rate")
                   ? Variant(RateText(current->standardPerHour, current->standardUnit, plan.calendarOptions))
                   : Variant(RateText(current->overtimePerHour, current->overtimeUnit, plan.calendarOptions));
    }
    if (Is(name, "Work") || Is(name, "Cost") || Is(name, "Actual Work")) {
        double total = 0;
        for (const auto& [uid, a] : plan.assignments) {
            if (a.resourceUid != resource.uid) continue;
            const AssignmentSchedule& s = ScheduleOf(plan, a);
            total += Is(name, "Work") ? s.totalWork : Is(name, "Cost") ? s.cost : s.actual;
        }
        return Variant(total);
    }
    if (const auto b = BaselineFieldOf(name)) return Variant(BaselineValue(const_cast<Baselines&>(resource.baselines), *b));
    if (auto custom = GetCustom(plan, resource.custom, name)) return *custom;
    UnknownField(name);
}

void SetResourceField(PlanData& plan, ResourceData& resource, std::string_view name, const Variant& value) {
    if (Is(name, "Name")) resource.name = TextOf(value);
    else if (Is(name, "Initials")) resource.initials = TextOf(value);
    else if (Is(name, "Email Address")) resource.email = TextOf(value);
    else if (Is(name, "Group")) resource.group = TextOf(value);
    else if (Is(name, "Code")) resource.code = TextOf(value);
    else if (Is(name, "Workgroup")) resource.workgroup = static_cast<long>(NumberOf(value));
    else if (Is(name, "Type")) resource.type = IndexOfName(kResourceTypeNames, value, 0, "a resource type");
    else if (Is(name, "Max Units")) {
        resource.maxUnits = NumberOf(value);
        if (resource.maxUnits < 0) RaiseProjectError(err::InvalidArgument, "Max units cannot be negative.");
    } else if (Is(name, "Accrue At")) resource.accrueAt = IndexOfName(kAccrueNames, value, 1, "Start, End or Prorated");
    else if (Is(name, "Base Calendar")) {
        const std::string calendar = TextOf(value);
        if (plan.FindCalendar(calendar) == nullptr)
            RaiseProjectError(err::InvalidArgument, "The plan has no base calendar \"" + calendar + "\".");
        resource.baseCalendar = calendar;
    } else if (Is(name, "Notes")) resource.notes = TextOf(value);
    else if (Is(name, "Standard Rate") || Is(name, "Overtime Rate") || Is(name, "Cost Per Use")) {
        PayRate* current = &resource.rates[0].entries.front();
        for (PayRate& entry : resource.rates[0].entries)
            if (entry.effectiveDay <= DayOf(plan.currentDate)) current = &entry;
        if (Is(name, "Cost Per Use")) current->costPerUse = NumberOf(value);
        else {
            const RateValue rate = RateOf(value, plan.calendarOptions);
            (Is(name, "Standard Rate") ? current->standardPerHour : current->overtimePerHour) = rate.perHour;
            (Is(name, "Standard Rate") ? current->standardUnit : current->overtimeUnit) = rate.unit;
        }
    } else if (const auto b = BaselineFieldOf(name)) BaselineValue(resource.baselines, *b) = NumberOf(value);
    else if (SetCustom(plan, resource.custom, name, value)) {
    } else if (Is(name, "ID") || Is(name, "Unique ID") || Is(name, "Work") || Is(name, "Cost") || Is(name, "Actual Work"))
        ReadOnlyField(name);
    else UnknownField(name);
    plan.Touch();
}

Variant GetAssignmentField(const PlanData& plan, const AssignmentData& a, std::string_view name) {
    const AssignmentSchedule& s = ScheduleOf(plan, a);
    if (Is(name, "Unique ID")) return Variant(a.uid);
    if (Is(name, "Units")) return Variant(a.units);
    if (Is(name, "Work")) return Variant(s.totalWork);
    if (Is(name, "Actual Work")) return Variant(s.actual);
    if (Is(name, "Remaining Work")) return Variant(s.totalWork - s.actual);
    if (Is(name, "Start")) return Variant(s.start);
    if (Is(name, "Finish")) return Variant(s.finish);
    if (Is(name, "Actual Start")) return DateValue(s.actualStart);
    if (Is(name, "Actual Finish")) return DateValue(s.actualFinish);
    if (Is(name, "Cost")) return Variant(s.cost);
    if (Is(name, "Actual Cost")) return Variant(s.actualCost);
    if (Is(name, "Notes")) return Variant(a.notes);
    if (Is(name, "Resource Name")) {
        const ResourceData* r = plan.resources.ByUid(a.resourceUid);
        return Variant(r ? r->name : std::string());
    }
    if (Is(name, "Task Name")) {
        const TaskData* t = plan.tasks.ByUid(a.taskUid);
        return Variant(t ? t->name : std::string());
    }
    if (const auto b = BaselineFieldOf(name)) return Variant(BaselineValue(const_cast<Baselines&>(a.baselines), *b));
    UnknownField(name);
}

void SetAssignmentField(PlanData& plan, AssignmentData& a, std::string_view name, const Variant& value) {
    if (Is(name, "Units")) {
        a.units = NumberOf(value);
        if (a.units < 0) RaiseProjectError(err::InvalidArgument, "Units cannot be negative.");
    } else if (Is(name, "Work")) {
        a.work = DurationOf(value, plan.calendarOptions);
        a.series.Remove({SeriesKind::Work, 0});
    } else if (Is(name, "Remaining Work")) {
        const double remaining = DurationOf(value, plan.calendarOptions);
        if (remaining < 0) RaiseProjectError(err::InvalidArgument, "Remaining work cannot be negative.");
        a.work = ScheduleOf(plan, a).actual + remaining;
        a.series.Remove({SeriesKind::Work, 0});
    } else if (Is(name, "Start")) a.start = DateOf(value);
    else if (Is(name, "Notes")) a.notes = TextOf(value);
    else if (const auto b = BaselineFieldOf(name)) BaselineValue(a.baselines, *b) = NumberOf(value);
    else if (Is(name, "Unique ID") || Is(name, "Actual Work") || Is(name, "Finish") || Is(name, "Cost") ||
             Is(name, "Resource Name") || Is(name, "Task Name") || Is(name, "Actual Start") || Is(name, "Actual Finish"))
        ReadOnlyField(name);
    else UnknownField(name);
    plan.Touch();
}

}  // namespace orlan::project::model
