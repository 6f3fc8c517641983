#include "model/TimePhased.h"

#include <cmath>

#include "model/Schedule.h"
#include "orlan/project/Errors.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/Text.h"

namespace orlan::project::model {
namespace {

int WeekdayNumber(long day) { return static_cast<int>(((day % 7) + 7 + 6) % 7) + 1; }  // 1 Sunday .. 7 Saturday

long PeriodStart(const PlanData& plan, long day, TimeUnit unit) {
    if (unit == TimeUnit::Days) return day;
    const int back = (WeekdayNumber(day) - plan.calendarOptions.weekStartDay + 7) % 7;
    return day - back;
}

WorkingTime OwnerTime(const PlanData& plan, SeriesOwnerRef owner) {
    switch (owner.kind) {
        case SeriesOwner::Task:
            if (const TaskData* t = plan.tasks.ByUid(owner.uid)) return TaskWorkingTime(plan, *t);
            break;
        case SeriesOwner::Resource:
            if (const ResourceData* r = plan.resources.ByUid(owner.uid)) return ResourceWorkingTime(plan, *r);
            break;
        case SeriesOwner::Assignment: {
            const auto it = plan.assignments.find(owner.uid);
            if (it != plan.assignments.end()) return AssignmentWorkingTime(plan, it->second);
            break;
        }
    }
    return PlanWorkingTime(plan);
}

SeriesSet& StoredSeries(PlanData& plan, SeriesOwnerRef owner) {
    switch (owner.kind) {
        case SeriesOwner::Task:
            if (TaskData* t = plan.tasks.ByUid(owner.uid)) return t->series;
            break;
        case SeriesOwner::Resource:
            if (ResourceData* r = plan.resources.ByUid(owner.uid)) return r->series;
            break;
        case SeriesOwner::Assignment: {
            const auto it = plan.assignments.find(owner.uid);
            if (it != plan.assignments.end()) return it->second.series;
            break;
        }
    }
    RaiseProjectError(err::ObjectNotSet, "Object variable or With block variable not set");
}

// The planned work of a task without assignments, evenly over its working time.
std::pair<double, bool> TaskOwnWork(const PlanData& plan, const TaskData& task, Period period) {
    const TaskSchedule& s = ScheduleOf(plan, task);
    if (s.work <= 0 || s.duration <= 0) return {0, false};
    const WorkingTime time = TaskWorkingTime(plan, task);
    const Moment from = std::max(MomentOf(s.start), Moment{period.firstDay, 0});
    const Moment to = std::min(MomentOf(s.finish), Moment{period.lastDay, static_cast<double>(kMinutesPerDay)});
    const double minutes = time.MinutesBetween(from, to);
    return {minutes * s.work / s.duration, minutes > 0};
}

std::pair<double, bool> Sum(const PlanData& plan, SeriesOwnerRef owner, SeriesId series, Period period) {
    if (series.kind == SeriesKind::Work && owner.kind == SeriesOwner::Assignment) {
        const auto it = plan.assignments.find(owner.uid);
        if (it == plan.assignments.end()) RaiseProjectError(err::ObjectNotSet, "Object variable or With block variable not set");
        // Day values written by hand are the planned work as they stand.
        if (const DaySeries* written = it->second.series.Find(series); written && !written->Empty())
            return written->Sum(period.firstDay, period.lastDay);
        return ScheduleOf(plan, it->second).work.Sum(period.firstDay, period.lastDay);
    }
    if (series.kind == SeriesKind::Work && owner.kind == SeriesOwner::Task) {
        const TaskData* task = plan.tasks.ByUid(owner.uid);
        if (task == nullptr) RaiseProjectError(err::ObjectNotSet, "Object variable or With block variable not set");
        if (IsSummary(plan, *task)) {
            double sum = 0;
            bool any = false;
            for (const TaskData* t : TasksUnder(plan, *task)) {
                if (IsSummary(plan, *t)) continue;
                const auto [s, a] = Sum(plan, {SeriesOwner::Task, t->uid}, series, period);
                sum += s;
                any = any || a;
            }
            return {sum, any};
        }
        if (task->assignments.empty()) return TaskOwnWork(plan, *task, period);
        double sum = 0;
        bool any = false;
        for (long uid : task->assignments) {
            const auto [s, a] = Sum(plan, {SeriesOwner::Assignment, uid}, series, period);
            sum += s;
            any = any || a;
        }
        return {sum, any};
    }
    const DaySeries* stored = StoredSeries(const_cast<PlanData&>(plan), owner).Find(series);
    if (stored == nullptr) return {0, false};
    return stored->Sum(period.firstDay, period.lastDay);
}

double TimePhasedNumber(const Variant& value) {
    if (value.IsString()) {
        const std::string text = Trim(value.AsString());
        if (!IsNumeric(Variant(text))) RaiseProjectError(err::InvalidArgument, "The value \"" + text + "\" is not a number.");
        return CDbl(Variant(text));
    }
    if (!value.IsNumber()) RaiseProjectError(err::InvalidArgument, "The value is not a number.");
    return CDbl(value);
}

bool IsBlank(const Variant& value) {
    return value.IsEmpty() || value.IsNull() || (value.IsString() && Trim(value.AsString()).empty());
}

// Spreads a change over the days of a period by their working minutes;
// answers false when the period has no working time.
bool AddOverWorkingDays(DaySeries& series, const WorkingTime& time, Period period, double change) {
    double minutes = 0;
    for (long day = period.firstDay; day <= period.lastDay; ++day) minutes += time.On(day).Minutes();
    if (minutes <= 0) return false;
    for (long day = period.firstDay; day <= period.lastDay; ++day) {
        const int m = time.On(day).Minutes();
        if (m > 0) series.Set(day, series.Get(day).value_or(0) + change * m / minutes);
    }
    return true;
}

}  // namespace

std::vector<Period> PeriodsOf(const PlanData& plan, Date start, Date end, TimeUnit unit, int count) {
    if (count < 1) RaiseProjectError(err::InvalidArgument, "The count of units must be 1 or more.");
    if (end < start) RaiseProjectError(err::InvalidArgument, "The end of the time-scaled values is before their start.");
    const int length = (unit == TimeUnit::Weeks ? 7 : 1) * count;
    std::vector<Period> periods;
    const long lastDay = DayOf(end);
    for (long first = PeriodStart(plan, DayOf(start), unit); first <= lastDay; first += length) {
        periods.push_back({first, first + length - 1});
        if (periods.size() > 200000) RaiseProjectError(err::InvalidArgument, "Too many periods were asked for.");
    }
    if (periods.empty()) {
        const long first = PeriodStart(plan, DayOf(start), unit);
        periods.push_back({first, first + length - 1});
    }
    return periods;
}

Variant ReadPeriod(const PlanData& plan, SeriesOwnerRef owner, SeriesId series, Period period) {
    const auto [sum, any] = Sum(plan, owner, series, period);
    if (!any) return Variant();
    return Variant(sum);
}

void WritePeriod(PlanData& plan, SeriesOwnerRef owner, SeriesId series, Period period, const Variant& value) {
    if (series.kind == SeriesKind::Work && owner.kind != SeriesOwner::Assignment)
        RaiseProjectError(err::NotAvailable, "The work of a task is the work of its assignments; write it on an assignment.");
    SeriesSet& set = StoredSeries(plan, owner);
    const WorkingTime time = OwnerTime(plan, owner);
    if (series.kind == SeriesKind::Work) {
        if (!IsBlank(value)) {
            double working = 0;
            for (long day = period.firstDay; day <= period.lastDay; ++day) working += time.On(day).Minutes();
            if (working <= 0)
                RaiseProjectError(err::InvalidArgument,
                                  "The period is non-working time for the assignment's resource: no work can go on it.");
        }
        // The first day written by hand keeps the rest of the spread as it was.
        const auto& a = plan.assignments.at(owner.uid);
        if (set.Find(series) == nullptr || set.Find(series)->Empty()) {
            DaySeries planned = ScheduleOf(plan, a).work;
            set.Get(series) = std::move(planned);
        }
    }
    DaySeries& days = set.Get(series);
    if (IsBlank(value)) {
        days.Erase(period.firstDay, period.lastDay);
    } else {
        const double target = TimePhasedNumber(value);
        if (period.firstDay == period.lastDay) {
            days.Set(period.firstDay, target);
        } else {
            const double change = target - days.Sum(period.firstDay, period.lastDay).first;
            if (!AddOverWorkingDays(days, time, period, change))
                days.Set(period.firstDay, days.Get(period.firstDay).value_or(0) + change);
        }
    }
    if (days.Empty()) set.Remove(series);
    plan.Touch();
}

}  // namespace orlan::project::model
