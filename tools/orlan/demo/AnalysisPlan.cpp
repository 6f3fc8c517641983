#include <fmt/core.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "DemoSteps.h"
#include "PlanOutline.h"
#include "ObjectIDs.h"
#include "ProjectScheduler/clsPRPUpdate.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "orlan/data/Recordset.h"
#include "orlan/project/Application.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

// The sample's analysis run, recorded earlier in the demo.
constexpr std::int32_t kAnalysisPlanRun = 1;

// What the run's screen would save: every sample project selected, with its
// forecast, actual, planned and baseline work over the firm's days, by day:
// by week, the actual work of the week holding today would run to the
// week's end, days no one has worked yet.
void SetUpAnalysisRun(DemoContext& demo) {
    const AnalysedDays days = AnalysedDaysOfFirm(demo);
    const Variant from(days.from), to(days.to);
    demo.connection->Execute(
        "UPDATE ProjectPlanRunControl SET pprcAnalyzeForecastWorkRequired = 1, pprcAnalyzeActualWorkRequired = 1, "
        "pprcAnalyzePlanWorkRequired = 1, pprcAnalyzeBaselineWorkRequired = 1, pprcAnalyzeBaselineCostRequired = 1, "
        "pprcAnalyzeMAPForecastResourceUsageTo = 'Baseline1 Work', pprcAnalyzeMAPPlanWorkTo = 'Work', "
        "pprcAnalyzeMAPBaselineWorkTo = 'Baseline Work', pprcAnalyzeMAPBaselineCostTo = 'Baseline Cost', "
        "pprcAnalyzeUpdateTimescale = 'Daily', pprcAnalyzeOngoingProjectsFromDate = ?, "
        "pprcAnalyzeOngoingProjectsToDate = ?, pprcAnalyzeFixedDurationProjectsFromDate = ?, "
        "pprcAnalyzeFixedDurationProjectsToDate = ? WHERE pprcRunID = ?",
        {from, to, from, to, Variant(kAnalysisPlanRun)});
    demo.connection->Execute("DELETE FROM ProjectPlanRunItems WHERE ppriRunID = ?", {Variant(kAnalysisPlanRun)});
    demo.connection->Execute(
        "INSERT INTO ProjectPlanRunItems (ppriRunID, ppriType, ppriProjectCode, ppriProjectTitle, ppriSelectedFlag) "
        "SELECT ?, 'Analysis', \"Project Code\", \"Project Title\", 1 FROM PROJECT ORDER BY \"Project Code\"",
        {Variant(kAnalysisPlanRun)});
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
    if (built) ShowPlanOutline(file);
    return built;
}

}  // namespace orlan::host::demo
