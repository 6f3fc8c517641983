#include "model/Schedule.h"

#include <algorithm>
#include <cmath>

namespace orlan::project::model {
namespace {

const TaskData* TaskOf(const PlanData& plan, const AssignmentData& assignment) {
    return plan.tasks.ByUid(assignment.taskUid);
}

// Where a task may start: its start date constraint, or the plan's start.
Moment TaskEarliestStart(const PlanData& plan, const TaskData& task) {
    Date from = plan.startDate;
    if ((task.constraintType == kMustStartOn || task.constraintType == kStartNoEarlierThan) && task.constraintDate)
        from = *task.constraintDate;
    return MomentOf(from);
}

Moment TaskStartMoment(const PlanData& plan, const TaskData& task) {
    return TaskWorkingTime(plan, task).NextWorking(TaskEarliestStart(plan, task));
}

// Spreads work from a moment over working time at the given units; adds the
// minutes of each day to the series and answers where the work ends.
Moment Spread(const WorkingTime& time, Moment from, double work, double units, DaySeries& series) {
    Moment at = time.NextWorking(from);
    double left = work;
    Moment end = at;
    long guard = 0;
    while (left > 1e-9 && guard++ < 40000) {
        double taken = 0;
        for (const Shift& s : time.On(at.day).shifts) {
            if (s.to <= at.minute || left <= 1e-9) continue;
            const double begin = std::max<double>(s.from, at.minute);
            const double available = (s.to - begin) * units;
            const double take = std::min(left, available);
            taken += take;
            left -= take;
            end = {at.day, begin + take / units};
        }
        if (taken > 0) series.Set(at.day, series.Get(at.day).value_or(0) + taken);
        if (left <= 1e-9) break;
        const Moment next = time.NextWorking({at.day + 1, 0});
        if (next.day <= at.day) break;  // no working time ahead
        at = next;
    }
    return end;
}

double CostOf(const DaySeries& work, const ResourceData* resource) {
    if (resource == nullptr) return 0;
    double cost = 0;
    for (const auto& [day, minutes] : work.Entries()) cost += minutes / 60.0 * RateOn(*resource, 0, day);
    return cost;
}

void Compute(const PlanData& plan, const AssignmentData& a, AssignmentSchedule& out) {
    out.work.Clear();
    out.actualStart.reset();
    out.actualFinish.reset();
    const WorkingTime time = AssignmentWorkingTime(plan, a);
    const ResourceData* resource = plan.resources.ByUid(a.resourceUid);
    const TaskData* task = TaskOf(plan, a);
    const DaySeries* actual = a.series.Find({SeriesKind::ActualWork, 0});
    const DaySeries* written = a.series.Find({SeriesKind::Work, 0});
    out.actual = actual ? actual->Total() : 0;

    // An assigned task's work begins at the first minute its resource works.
    Moment start = a.start ? time.NextWorking(MomentOf(*a.start))
                           : time.NextWorking(task ? TaskEarliestStart(plan, *task) : MomentOf(plan.startDate));
    Moment finish = start;
    if (written && !written->Empty()) {
        out.work = *written;
        out.totalWork = std::max(written->Total(), out.actual);
        const long first = written->FirstDay();
        const long last = written->LastDay();
        start = {first, static_cast<double>(time.On(first).NextWorkingMinute(0).value_or(0))};
        finish = {last, static_cast<double>(time.DayEnd(last) == 0 ? kMinutesPerDay : time.DayEnd(last))};
    } else {
        out.totalWork = std::max(a.work, out.actual);
        double remaining = out.totalWork - out.actual;
        Moment spreadFrom = start;
        if (actual && !actual->Empty()) {
            out.work = *actual;
            spreadFrom = std::max(start, Moment{actual->LastDay() + 1, 0});
            start = std::min(start, Moment{actual->FirstDay(), static_cast<double>(
                                                                   time.On(actual->FirstDay()).NextWorkingMinute(0).value_or(0))});
            const long last = actual->LastDay();
            finish = {last, static_cast<double>(time.DayEnd(last) == 0 ? kMinutesPerDay : time.DayEnd(last))};
        }
        if (remaining > 1e-9) finish = Spread(time, spreadFrom, remaining, a.units > 0 ? a.units : 1.0, out.work);
    }
    out.start = DateOf(start);
    out.finish = DateOf(finish);
    if (actual && !actual->Empty() && out.actual > 0) {
        out.actualStart = DateOf({actual->FirstDay(), static_cast<double>(time.On(actual->FirstDay()).NextWorkingMinute(0).value_or(0))});
        if (out.totalWork - out.actual <= 1e-9) out.actualFinish = out.finish;
    }
    out.cost = CostOf(out.work, resource);
    out.actualCost = actual ? CostOf(*actual, resource) : 0;
}

void ComputeLeaf(const PlanData& plan, const TaskData& task, TaskSchedule& out) {
    const WorkingTime time = TaskWorkingTime(plan, task);
    out = TaskSchedule{};
    bool any = false;
    bool allFinished = true;
    for (long uid : task.assignments) {
        const auto it = plan.assignments.find(uid);
        if (it == plan.assignments.end()) continue;
        const AssignmentSchedule& s = ScheduleOf(plan, it->second);
        out.start = any ? std::min(out.start, s.start) : s.start;
        out.finish = any ? std::max(out.finish, s.finish) : s.finish;
        out.work += s.totalWork;
        out.actualWork += s.actual;
        out.cost += s.cost;
        out.actualCost += s.actualCost;
        if (s.actualStart) out.actualStart = out.actualStart ? std::min(*out.actualStart, *s.actualStart) : *s.actualStart;
        allFinished = allFinished && s.actualFinish.has_value();
        any = true;
    }
    if (any) {
        out.duration = time.MinutesBetween(MomentOf(out.start), MomentOf(out.finish));
        if (allFinished && out.actualStart) out.actualFinish = out.finish;
        return;
    }
    const Moment start = TaskStartMoment(plan, task);
    out.start = DateOf(start);
    out.finish = DateOf(task.duration > 0 ? time.Advance(start, task.duration) : start);
    out.duration = task.duration;
    out.work = task.work;
}

}  // namespace

WorkingTime TaskWorkingTime(const PlanData& plan, const TaskData& task) {
    return WorkingTime(&CalendarOrStandard(plan, task.calendar.empty() ? plan.calendarName : task.calendar));
}

WorkingTime AssignmentWorkingTime(const PlanData& plan, const AssignmentData& assignment) {
    if (const ResourceData* resource = plan.resources.ByUid(assignment.resourceUid))
        return ResourceWorkingTime(plan, *resource);
    if (const TaskData* task = TaskOf(plan, assignment)) return TaskWorkingTime(plan, *task);
    return PlanWorkingTime(plan);
}

const AssignmentSchedule& ScheduleOf(const PlanData& plan, const AssignmentData& assignment) {
    if (assignment.schedule.version != plan.version) {
        Compute(plan, assignment, assignment.schedule);
        assignment.schedule.version = plan.version;
    }
    return assignment.schedule;
}

bool IsSummary(const PlanData& plan, const TaskData& task) {
    for (int position = task.id + 1; position <= plan.tasks.Count(); ++position)
        if (const TaskData* next = plan.tasks.AtPosition(position)) return next->outlineLevel > task.outlineLevel;
    return false;
}

std::vector<const TaskData*> TasksUnder(const PlanData& plan, const TaskData& summary) {
    std::vector<const TaskData*> under;
    for (int position = summary.id + 1; position <= plan.tasks.Count(); ++position) {
        const TaskData* next = plan.tasks.AtPosition(position);
        if (next == nullptr) continue;
        if (next->outlineLevel <= summary.outlineLevel) break;
        under.push_back(next);
    }
    return under;
}

const TaskSchedule& ScheduleOf(const PlanData& plan, const TaskData& task) {
    if (task.schedule.version == plan.version) return task.schedule;
    const std::vector<const TaskData*> under = TasksUnder(plan, task);
    if (under.empty()) {
        ComputeLeaf(plan, task, task.schedule);
    } else {
        TaskSchedule out;
        bool any = false;
        bool allFinished = true;
        for (const TaskData* t : under) {
            if (IsSummary(plan, *t)) continue;
            const TaskSchedule& s = ScheduleOf(plan, *t);
            out.start = any ? std::min(out.start, s.start) : s.start;
            out.finish = any ? std::max(out.finish, s.finish) : s.finish;
            out.work += s.work;
            out.actualWork += s.actualWork;
            out.cost += s.cost;
            out.actualCost += s.actualCost;
            if (s.actualStart) out.actualStart = out.actualStart ? std::min(*out.actualStart, *s.actualStart) : *s.actualStart;
            allFinished = allFinished && s.actualFinish.has_value();
            any = true;
        }
        out.duration = TaskWorkingTime(plan, task).MinutesBetween(MomentOf(out.start), MomentOf(out.finish));
        if (allFinished && out.actualStart) out.actualFinish = out.finish;
        task.schedule = out;
    }
    task.schedule.version = plan.version;
    return task.schedule;
}

double RateOn(const ResourceData& resource, int table, long day) {
    const CostRateTable& rates = resource.rates.at(static_cast<std::size_t>(table));
    double rate = 0;
    for (const PayRate& entry : rates.entries) {
        if (entry.effectiveDay > day && &entry != &rates.entries.front()) break;
        rate = entry.standardPerHour;
    }
    return rate;
}

Date PlanFinish(const PlanData& plan) {
    Date finish = plan.startDate;
    plan.tasks.ForEach([&](const TaskData& task) {
        if (!IsSummary(plan, task)) finish = std::max(finish, ScheduleOf(plan, task).finish);
    });
    return finish;
}

double PercentComplete(const PlanData& plan, const TaskData& task) {
    const TaskSchedule& s = ScheduleOf(plan, task);
    if (s.work > 0) return std::round(s.actualWork / s.work * 100.0);
    return task.percentComplete;
}

}  // namespace orlan::project::model
