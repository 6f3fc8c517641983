// The closing step of the analysis plan: every project task gets the start
// and finish of its project's work, and the baselines of the project's
// detail tasks added into it; then the detail tasks are indented under
// their project task and the plan recalculated, so that it reads as an
// outline of projects and their tasks.
#include "AnalysisPlanSeries.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/messages.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "orlan/project/Plan.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
namespace project = orlan::project;
namespace plan = ProjectScheduler::modProjectResourcePlanning;

namespace {

// Two passes over the plan, in position order, turn a flat list of tasks into an outline. The
// first treats neighbouring tasks with the same project code as one group, gathers the detail
// tasks' baselines in mdblTaskSummaryTotals and adds them to the group's first task when the code
// changes. It also dates the tasks that are not details. The second pass indents the details,
// after which the plan is recalculated. This relies on each project task standing directly before
// its own details.
bool EndsWithText(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A detail task of the analysis plan: its work or its actual work.
bool IsAnalysisDetailTask(const std::string& name) {
    // Both endings are needed: "-Actual Work" has a space before its last word, so it does not end
    // with "-Work".
    return EndsWithText(name, "-Work") || EndsWithText(name, "-Actual Work");
}

}  // namespace

void clsMSPPlanUpdate::UpdateTaskProjectStartDate(std::int32_t analysisID, const std::string& timescale) {
    try {
        // An empty current code means that no group is open yet, so nothing is written at the
        // first change of code and position 0 is never used as a target.
        mstrCurrentProjectCode.clear();
        ClearTotalTaskSummary();
        project::Application& app = ApplicationOf(mobjMSProject);
        const auto taskAt = [&](std::int32_t position) {
            project::Task task = app.ActivePlan().Tasks().Item(position);
            if (task.IsNothing()) orlan::Raise(91, "There is no task at line " + std::to_string(position) + ".");
            return task;
        };
        const auto writeSummary = [&](std::int32_t position) {
            AddToBaselineFields(
                [&](const std::string& field, const orlan::Variant* write) {
                    project::Task task = taskAt(position);
                    if (write) task.SetField(field, *write);
                    return write ? orlan::Variant() : task.GetField(field);
                },
                mdblTaskSummaryTotals, true);
        };

        std::int32_t count = 0;
        Retrying([&] { count = app.ActivePlan().Tasks().Count(); });
        std::int32_t summaryPosition = 0;
        for (std::int32_t position = 1; position <= count; ++position) {
            std::string name;
            Retrying([&] { name = taskAt(position).Name(); });
            const bool detail = IsAnalysisDetailTask(name);
            const std::string projectCode = plan::TranslatePlanNameToProjectCode(ThisComponent(), name);
            // If positions 1 to 3 share a code and 4 brings another, reaching 4 adds the totals of
            // the details among 1 to 3 into task 1, clears them and makes 4 the next target.
            if (projectCode != mstrCurrentProjectCode) {
                if (!modStringHandler::IsNullOrEmpty(orlan::Variant(mstrCurrentProjectCode))) {
                    writeSummary(summaryPosition);
                    ClearTotalTaskSummary();
                }
                mstrCurrentProjectCode = projectCode;
                summaryPosition = position;
            }
            if (!detail) {
                // A look-up that fails writes no date rather than another task's.
                orlan::Date start, finish;
                // The same look-up serves both ends: ascending order finds the first day with
                // work, descending the last.
                const bool startFound = DetermineProjectTaskStartDate(analysisID, projectCode, timescale, "ASC", start);
                const bool finishFound = DetermineProjectTaskStartDate(analysisID, projectCode, timescale, "DESC", finish);
                if (startFound && !start.IsZero())
                    Retrying([&] { taskAt(position).SetStart(orlan::Variant(PlanDateText(start))); });
                if (finishFound && !finish.IsZero())
                    Retrying([&] { taskAt(position).SetFinish(orlan::Variant(PlanDateText(finish, " 05:00 PM"))); });
                // The project task's own baselines stay out of the totals; as writeSummary adds to
                // what its fields already hold, they would otherwise count twice.
                continue;
            }
            for (int figure = 0; figure < kBaselineFigureCount; ++figure) {
                const std::string field = AnalysisBaselineField(figure);
                // The field is read and converted before the sum changes, so an attempt that fails
                // there adds nothing and can be repeated.
                Retrying([&] { mdblTaskSummaryTotals[figure] += orlan::CDbl(taskAt(position).GetField(field)); });
            }
        }
        // The last group has no following change of code to trigger its write.
        if (!modStringHandler::IsNullOrEmpty(orlan::Variant(mstrCurrentProjectCode))) writeSummary(summaryPosition);

        Retrying([&] { count = app.ActivePlan().Tasks().Count(); });
        // Indenting waits until all dates and baselines are written, because a task with subtasks
        // becomes a summary task, whose dates Project derives from those subtasks.
        for (std::int32_t position = 1; position <= count; ++position) {
            std::string name;
            Retrying([&] { name = taskAt(position).Name(); });
            if (IsAnalysisDetailTask(name)) Retrying([&] { taskAt(position).OutlineIndent(); });
        }
        Retrying([&] { app.CalculateProject(); });
    } catch (...) {
        ReportFailure("-F22s", messages::kProjectStartDateError);
    }
}

}  // namespace ProjectScheduler
