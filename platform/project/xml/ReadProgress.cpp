#include <algorithm>

#include "model/Schedule.h"
#include "xml/PlanReading.h"

namespace orlan::project::xml {

using namespace model;

namespace {

bool HasActualDays(const AssignmentData& a) {
    const DaySeries* days = a.series.Find({SeriesKind::ActualWork, 0});
    return days != nullptr && !days->Empty();
}

// The share of a task's work done, as its percentages give it.
double ShareDone(const TaskProgressAsWritten& p) {
    return std::clamp(p.percentWorkComplete.value_or(p.percentComplete.value_or(0)), 0.0, 100.0) / 100.0;
}

}  // namespace

void SettleProgress(ReadingContext& c) {
    PlanData& plan = c.plan;
    plan.tasks.ForEach([&](TaskData& task) {
        const TaskProgressAsWritten& progress = c.taskProgress[task.uid];
        if (task.assignments.empty()) {
            // A task of its own work: done as written, or its percentage of it.
            task.actualWork = progress.actualWork ? *progress.actualWork : task.work * ShareDone(progress);
            return;
        }
        // Work done written only on the task goes to its assignments by their share of its work.
        double total = 0;
        for (long uid : task.assignments) {
            const AssignmentData& a = plan.assignments.at(uid);
            if (HasActualDays(a) || c.assignmentProgress[uid].actualWork.value_or(0) > 0) return;
            total += a.work;
        }
        const double done = progress.actualWork ? *progress.actualWork : total * ShareDone(progress);
        if (done <= 0) return;
        for (long uid : task.assignments) {
            const double share = total > 0 ? plan.assignments.at(uid).work / total : 1.0 / static_cast<double>(task.assignments.size());
            c.assignmentProgress[uid].actualWork = done * share;
        }
    });

    for (auto& [uid, a] : plan.assignments) {
        const AssignmentProgressAsWritten& progress = c.assignmentProgress[uid];
        if (!HasActualDays(a) && progress.actualWork.value_or(0) > 0) {
            // Work done as a total ran from its actual start over the resource's working time.
            const TaskProgressAsWritten& task = c.taskProgress[a.taskUid];
            const Date from = a.actualStart ? *a.actualStart : progress.start ? *progress.start : task.start ? *task.start : plan.startDate;
            DaySeries done;
            SpreadWork(AssignmentWorkingTime(plan, a), MomentOf(from), *progress.actualWork, a.units > 0 ? a.units : 1.0, done);
            if (!done.Empty()) a.series.Get({SeriesKind::ActualWork, 0}) = std::move(done);
        }
        const DaySeries* actual = a.series.Find({SeriesKind::ActualWork, 0});
        const double actualTotal = actual != nullptr ? actual->Total() : 0;
        if (!progress.remaining.Empty()) {
            // Planned work by day is what is still to do plus what was done.
            DaySeries planned = progress.remaining;
            if (actual != nullptr)
                for (const auto& [day, minutes] : actual->Entries()) planned.Set(day, planned.Get(day).value_or(0) + minutes);
            a.series.Get({SeriesKind::Work, 0}) = std::move(planned);
        }
        a.work = std::max(a.work, actualTotal);
    }
}

}  // namespace orlan::project::xml
