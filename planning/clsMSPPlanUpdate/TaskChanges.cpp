// Changes to one task of the active plan given by its ID: its remaining
// work, or the task itself deleted. Work goes to the plan in minutes.
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/messages.h"
#include "orlan/project/Plan.h"

namespace ProjectScheduler {

namespace project = orlan::project;

bool clsMSPPlanUpdate::UpdateTaskRemainingWork(std::int32_t taskID, double hours) {
    const double minutes = hours * 60;
    try {
        project::Application& app = ApplicationOf(mobjMSProject);
        Retrying([&] { app.SetPlanDisplay(false); });
        Retrying([&] { TaskWithID(app, taskID).SetRemainingWork(minutes); });
    } catch (...) {
        ReportFailure("-F08", messages::kTaskRemainingWorkError);
    }
    return false;
}

void clsMSPPlanUpdate::DeleteTask(std::int32_t taskID) {
    try {
        project::Application& app = ApplicationOf(mobjMSProject);
        Retrying([&] { TaskWithID(app, taskID).Delete(); });
    } catch (...) {
        ReportFailure("-F09", messages::kDeleteTaskError);
    }
}

}  // namespace ProjectScheduler
