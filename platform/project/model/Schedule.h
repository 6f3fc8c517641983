#pragma once

#include <vector>

#include "model/PlanData.h"
#include "model/WorkingTime.h"

namespace orlan::project::model {

// The schedule of a plan, worked out when it is read and kept until the plan
// changes. No links, no levelling: a task starts on its start date
// constraint or the plan's start, at the next working minute of its
// calendar; an assignment's work runs from there over its resource's
// working time at the assignment's units, after the days of actual work;
// a task without assignments lasts its duration. Summary tasks span their
// subtasks and add up their work and cost.

const AssignmentSchedule& ScheduleOf(const PlanData& plan, const AssignmentData& assignment);
const TaskSchedule& ScheduleOf(const PlanData& plan, const TaskData& task);

// The working time that an assignment's work runs over.
WorkingTime AssignmentWorkingTime(const PlanData& plan, const AssignmentData& assignment);
WorkingTime TaskWorkingTime(const PlanData& plan, const TaskData& task);

// A task with deeper tasks right under it in the sheet.
bool IsSummary(const PlanData& plan, const TaskData& task);
// The tasks under a summary task, at every depth, in sheet order.
std::vector<const TaskData*> TasksUnder(const PlanData& plan, const TaskData& summary);

// The hourly rate of table A (0 to 4: A to E) on a day.
double RateOn(const ResourceData& resource, int table, long day);

Date PlanFinish(const PlanData& plan);
double PercentComplete(const PlanData& plan, const TaskData& task);

}  // namespace orlan::project::model
