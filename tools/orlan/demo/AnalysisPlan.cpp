#include <fmt/core.h>

#include <cmath>
#include <filesystem>
#include <optional>

#include "DemoSteps.h"
#include "PlanOutline.h"
#include "ObjectIDs.h"
#include "ProjectScheduler/clsPRPUpdate.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "orlan/data/Recordset.h"
#include "orlan/project/Application.h"
#include "orlan/project/Project.h"
#include "orlan/value/Clock.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

// The sample's analysis run, recorded earlier in the demo.
constexpr std::int32_t kAnalysisPlanRun = 1;

// What the run's screen would save: every sample project selected, with its
// forecast, actual, planned and baseline work over the firm's days, by week.
void SetUpAnalysisRun(DemoContext& demo) {
    const AnalysedDays days = AnalysedDaysOfFirm(demo);
    const Variant from(days.from), to(days.to);
    demo.connection->Execute(
        "UPDATE ProjectPlanRunControl SET pprcAnalyzeForecastWorkRequired = 1, pprcAnalyzeActualWorkRequired = 1, "
        "pprcAnalyzePlanWorkRequired = 1, pprcAnalyzeBaselineWorkRequired = 1, pprcAnalyzeBaselineCostRequired = 1, "
        "pprcAnalyzeMAPForecastResourceUsageTo = 'Baseline1 Work', pprcAnalyzeMAPPlanWorkTo = 'Work', "
        "pprcAnalyzeMAPBaselineWorkTo = 'Baseline Work', pprcAnalyzeMAPBaselineCostTo = 'Baseline Cost', "
        "pprcAnalyzeUpdateTimescale = 'Weekly', pprcAnalyzeOngoingProjectsFromDate = ?, "
        "pprcAnalyzeOngoingProjectsToDate = ?, pprcAnalyzeFixedDurationProjectsFromDate = ?, "
        "pprcAnalyzeFixedDurationProjectsToDate = ? WHERE pprcRunID = ?",
        {from, to, from, to, Variant(kAnalysisPlanRun)});
    demo.connection->Execute("DELETE FROM ProjectPlanRunItems WHERE ppriRunID = ?", {Variant(kAnalysisPlanRun)});
    demo.connection->Execute(
        "INSERT INTO ProjectPlanRunItems (ppriRunID, ppriType, ppriProjectCode, ppriProjectTitle, ppriSelectedFlag) "
        "SELECT ?, 'Analysis', \"Project Code\", \"Project Title\", 1 FROM PROJECT",
        {Variant(kAnalysisPlanRun)});
}

// The analysis plan starts on the first day of analysed work; by week its
// tasks start on the first day of the week that day falls in, which may be
// earlier, and the actual work of the week holding today, entered up to it,
// runs to that week's last working day: both told, so that the outline's
// dates are read as they are meant.
void TellPlanAndTaskSpan(const std::string& file) {
    const project::ProjectObject holder;
    project::Application& app = holder.GetApplication();
    app.OpenPlan(file, "", project::pjDoNotOpenPool, true);
    const project::Plan plan = app.ActivePlan();
    std::optional<Date> firstTask, lastActual;
    const project::TaskList tasks = plan.Tasks();
    for (int i = 1; i <= tasks.Count(); ++i) {
        const project::Task task = tasks.Item(i);
        if (task.IsNothing()) continue;
        const Date start = CDate(task.Start());
        if (!firstTask || start.Serial() < firstTask->Serial()) firstTask = start;
        const Variant actualFinish = task.ActualFinish();
        if (actualFinish.IsDate() && (!lastActual || actualFinish.AsDate() > *lastActual)) lastActual = actualFinish.AsDate();
    }
    const Date planStart = CDate(plan.StartDate());
    app.ClosePlan(0);
    if (firstTask && std::floor(firstTask->Serial()) < std::floor(planStart.Serial()))
        fmt::print("  the plan starts on the first day of analysed work, {}; its tasks go by week, each from the first "
                   "day of its first week, so the first starts on {}\n",
                   IsoDate(planStart), IsoDate(*firstTask));
    if (lastActual && lastActual->DatePart() > Today())
        fmt::print("  its actual work goes by week too: this week's, entered up to today, {}, runs to the week's last "
                   "working day, {}\n",
                   IsoDate(Today()), IsoDate(*lastActual));
}

}  // namespace

bool BuildAnalysisPlan(DemoContext& demo) {
    fmt::print("Analysis run\n");
    SetUpAnalysisRun(demo);
    // The run is carried out as the user would, with the planning application closed.
    project::Application::Instance().Quit();
    ProjectScheduler::clsPRPUpdate runUpdate;
    runUpdate.pInitializeUpdateProjects(FrontEndContext(demo, kPlanRunMaintenanceObjectID));
    const bool ready = runUpdate.pOkToProceedWithProjectPlanUpdate(kAnalysisPlanRun, "Analysis");
    const bool built = ready && runUpdate.pUpdateProjectPlans(kAnalysisPlanRun, "Analysis");
    const std::string code = runUpdate.AnalysisProjectCode();
    const std::string title = runUpdate.AnalysisProjectTitle();
    fmt::print("  run {} (Analysis): {} into {}-{}\n", kAnalysisPlanRun,
               built ? "built" : "NOT built (see the error log)", code, title);
    if (built) {
        ++demo.summary.planRunsCarriedOut;
        // The run stays open to be analysed again; the time it took is its own.
        data::Recordset run;
        run.Open("SELECT pprcStatus, pprcUpdateDurationText FROM ProjectPlanRunControl WHERE pprcRunID = " +
                     std::to_string(kAnalysisPlanRun),
                 demo.connection);
        if (!run.IsEOF())
            fmt::print("  run {} status {}, took {}\n", kAnalysisPlanRun, CStr(run["pprcStatus"].Value()),
                       run["pprcUpdateDurationText"].Value().IsNull() ? std::string("no time")
                                                                      : CStr(run["pprcUpdateDurationText"].Value()));
    }
    const std::string plans = std::filesystem::absolute(demo.outputFolder.parent_path() / "plans").string();
    const std::string file = ProjectScheduler::modProjectResourcePlanning::PlanFilePath(plans, code, title);
    if (built) {
        ShowPlanOutline(file);
        TellPlanAndTaskSpan(file);
    }
    return built;
}

}  // namespace orlan::host::demo
