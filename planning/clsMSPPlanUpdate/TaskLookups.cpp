// Finding tasks and assignments in the active plan: a task by name, by
// unique ID or by ID, the highest task ID, and the assignment of a named
// resource.
// Names compare exactly; every access reaches the plan afresh.
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/messages.h"
#include "orlan/project/Errors.h"
#include "orlan/project/Plan.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

namespace project = orlan::project;

namespace {

// A start the plan does not hold reads as a text ("NA"): the zero date.
orlan::Date TaskStartOf(const orlan::Variant& start) {
    return start.IsString() ? orlan::Date() : orlan::CDate(start);
}

}  // namespace

bool clsMSPPlanUpdate::CheckTaskExists(const std::string& taskName, std::int32_t& taskID, std::int32_t& taskUID,
                                       std::int32_t& nextTaskID, orlan::Date& start) {
    bool found = false;
    taskID = 0;
    nextTaskID = 0;
    start = orlan::Date();
    try {
        project::Application& app = ApplicationOf(mobjMSProject);
        int count = 0;
        Retrying([&] { count = app.ActivePlan().Tasks().Count(); });
        for (int position = 1; position <= count && !found; ++position)
            Retrying([&] {
                const project::Task task = app.ActivePlan().Tasks().Item(position);
                const auto id = static_cast<std::int32_t>(task.ID());
                if (id > nextTaskID) nextTaskID = id;
                if (task.Name() != taskName) return;
                taskID = id;
                taskUID = static_cast<std::int32_t>(task.UniqueID());
                start = TaskStartOf(task.Start());
                found = true;
            });
        ++nextTaskID;
    } catch (...) {
        ReportFailure("-F03", messages::kCheckTaskError);
    }
    return found;
}

clsMSPPlanUpdate::TaskLookup clsMSPPlanUpdate::CheckTaskExistsByID(std::int32_t taskUID, std::string& taskName,
                                                                   std::int32_t& taskID, orlan::Date& start) {
    taskName.clear();
    taskID = 0;
    start = orlan::Date();
    try {
        project::Application& app = ApplicationOf(mobjMSProject);
        try {
            Retrying([&] { taskID = static_cast<std::int32_t>(app.ActivePlan().Tasks().UniqueID(taskUID).ID()); });
        } catch (const orlan::RuntimeError& error) {
            // The plan holds no task of that unique ID; anything else is a failure.
            if (error.Number() != project::err::MethodFailed) throw;
            taskID = 0;
            return TaskLookup::Missing;
        }
        Retrying([&] {
            const project::Task task = app.ActivePlan().Tasks().UniqueID(taskUID);
            taskName = task.Name();
            start = TaskStartOf(task.Start());
        });
        return TaskLookup::Found;
    } catch (...) {
        ReportFailure("-F04", messages::kCheckTaskByIDError);
        return TaskLookup::Failed;
    }
}

std::int32_t clsMSPPlanUpdate::GetNextTaskID() {
    std::int32_t highest = 0;
    try {
        project::Application& app = ApplicationOf(mobjMSProject);
        int count = 0;
        Retrying([&] { count = app.ActivePlan().Tasks().Count(); });
        for (int position = 1; position <= count; ++position)
            Retrying([&] {
                highest = std::max(highest, static_cast<std::int32_t>(app.ActivePlan().Tasks().Item(position).ID()));
            });
    } catch (...) {
        ReportFailure("-T10", messages::kNextTaskIDError);
    }
    return highest;
}

project::Task clsMSPPlanUpdate::TaskWithID(project::Application& app, std::int32_t taskID) {
    project::Task task = app.ActivePlan().Tasks().Item(taskID);
    if (task.IsNothing()) orlan::Raise(91, "There is no task " + std::to_string(taskID) + " in the plan.");
    return task;
}

bool clsMSPPlanUpdate::CheckAssignmentExists(std::int32_t taskID, const std::string& resourceName,
                                             std::int32_t& resourceID, std::int32_t& assignmentUID) {
    bool found = false;
    try {
        project::Application& app = ApplicationOf(mobjMSProject);
        int count = 0;
        Retrying([&] { count = app.ActivePlan().Tasks().Item(taskID).Assignments().Count(); });
        for (int position = 1; position <= count && !found; ++position)
            Retrying([&] {
                const project::Assignment assignment = app.ActivePlan().Tasks().Item(taskID).Assignments().Item(position);
                if (assignment.ResourceName() != resourceName) return;
                resourceID = static_cast<std::int32_t>(assignment.ResourceID());
                assignmentUID = static_cast<std::int32_t>(assignment.UniqueID());
                found = true;
            });
    } catch (...) {
        ReportFailure("-F05", messages::kCheckAssignmentError);
    }
    return found;
}

}  // namespace ProjectScheduler
