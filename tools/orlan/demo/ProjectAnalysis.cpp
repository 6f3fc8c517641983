#include <fmt/core.h>

#include "DemoSteps.h"
#include "ObjectIDs.h"
#include "ProjectScheduler/clsPRPAnalysis.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

// The demo's analysis run: forecast hours kept apart from the plans' own
// planned work (in the first numbered baseline), over the firm's days.
ProjectScheduler::ProjectAnalysisLoad AnalysisLoadOfDemo(std::int32_t analysisID, const AnalysedDays& days) {
    ProjectScheduler::ProjectAnalysisLoad load;
    load.vlngRunNumber = 1;
    load.vstrRunType = "ProjectAnalysis";
    load.vlngAnalysisUniqueID = analysisID;
    load.vdteAnalyzeOngoingProjectsFromDate = days.from;
    load.vdteAnalyzeOngoingProjectsToDate = days.to;
    load.vdteAnalyzeFixedDurationFromDate = days.from;
    load.vdteAnalyzeFixedDurationToDate = days.to;
    load.vstrAnalyzeMAPPlanWorkTo = "Work";
    load.vstrAnalyzeMAPForecastResourceUsageTo = "Baseline1 Work";
    load.vstrAnalyzeMAPBaselineWorkTo = "Baseline Work";
    load.vstrAnalyzeMAPBaselineCostTo = "Baseline Cost";
    return load;
}

}  // namespace

void ShowProjectAnalysis(DemoContext& demo) {
    fmt::print("Project analysis\n");
    ProjectScheduler::clsPRPAnalysis analysis;
    analysis.pInitializeProjectAnalysis(FrontEndContext(demo, kPlanRunMaintenanceObjectID));
    std::int32_t id = 0;
    if (!analysis.pCREATE_ANALYSIS_SummaryWorkfileHeader(1, "ProjectAnalysis", "UPDATE", id)) {
        fmt::print("  the analysis header was not added (see the error log)\n");
        return;
    }
    data::Recordset projects;
    projects.Open("SELECT PROJECT.\"Project Code\", PROJECT.\"Project Title\", PROJECT.ProjectPeriod, "
                  "ProjectMSPPlanCrossReference.MSP_PROJ_ID FROM PROJECT LEFT JOIN ProjectMSPPlanCrossReference "
                  "ON ProjectMSPPlanCrossReference.ProjectCode = PROJECT.\"Project Code\" ORDER BY PROJECT.\"Project Code\"",
                  demo.connection);
    const AnalysedDays days = AnalysedDaysOfFirm(demo);
    long failures = 0;
    for (; !projects.IsEOF(); projects.MoveNext()) {
        ProjectScheduler::ProjectAnalysisLoad load = AnalysisLoadOfDemo(id, days);
        load.vstrProjectCode = CStr(projects.Fields(0L).Value());
        load.vstrProjectTitle = projects.Fields(1L).Value().IsNull() ? "" : CStr(projects.Fields(1L).Value());
        load.vintProjectPeriod = projects.Fields(2L).Value().IsNull() ? 0 : CInt(projects.Fields(2L).Value());
        if (!analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Forecast(load)) ++failures;
        if (!analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Actual(load)) ++failures;
        if (!projects.Fields(3L).Value().IsNull() && !analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Plan(load))
            ++failures;
    }
    projects.Close();
    fmt::print("  analysis {} of {} to {} (the days of the firm's financial calendar a plan can hold): hours by "
               "project (forecast, actual, planned, baseline) and baseline cost\n",
               id, IsoDate(days.from), IsoDate(days.to));
    data::Recordset totals;
    totals.Open("SELECT wkfuProjectCode, SUM(wkfuBaseline1WorkHours), SUM(wkfuActualWorkHours), "
                "SUM(wkfuPlanWorkHours), SUM(wkfuBaselineWorkHours), SUM(wkfuBaselineCost), COUNT(*) "
                "FROM wkProjectPlanAnalysisDetail WHERE wkfuForecastHeaderID = ? GROUP BY wkfuProjectCode "
                "ORDER BY wkfuProjectCode",
                {Variant(id)}, demo.connection);
    for (; !totals.IsEOF(); totals.MoveNext())
        fmt::print("    {:<8} forecast {:7.2f}  actual {:7.2f}  planned {:7.2f}  baseline {:7.2f}  cost {:9.2f}  ({} rows)\n",
                   CStr(totals.Fields(0L).Value()), CDbl(totals.Fields(1L).Value()), CDbl(totals.Fields(2L).Value()),
                   CDbl(totals.Fields(3L).Value()), CDbl(totals.Fields(4L).Value()), CDbl(totals.Fields(5L).Value()),
                   CLng(totals.Fields(6L).Value()));
    Date start, finish;
    analysis.pDetermineProjectSTART_DATE_From_ProjectAnalysis(id, start, finish);
    fmt::print("  analysed work from {} to {}\n", FormatDate(start, "yyyy-mm-dd"), FormatDate(finish, "yyyy-mm-dd"));
    if (failures > 0) fmt::print("  {} loads failed (see the error log)\n", failures);
}

}  // namespace orlan::host::demo
