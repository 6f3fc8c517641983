// The class frame of the plan analysis: initialise, the build of one project,
// the adjustment by actual work and the failure reports.
#include "AnalysisWorkRows.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPAnalysis.h"
#include "ProjectScheduler/clsProjOrlanParams.h"
#include "ProjectScheduler/messages.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "ProjectScheduler/modResourceCalendarHandling.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;

clsMSPAnalysis::clsMSPAnalysis() = default;

clsMSPAnalysis::~clsMSPAnalysis() {
    mobjProjOrlanParams.reset();
    modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

void clsMSPAnalysis::pInitializeMSPPlanAnalysis(const CallerContext& context) {
    Component& component = ThisComponent();
    component.Initialize(context);
    modProjectResourcePlanning::CheckMSProjectVersion(component);
    if (!mobjProjOrlanParams) {
        mobjProjOrlanParams = std::make_unique<clsProjOrlanParams>();
        CallerContext parametersContext = context;
        parametersContext.vadoDBConnection = component.connection;
        mobjProjOrlanParams->pInitializeProjectOrlanParameters(parametersContext);
        mobjProjOrlanParams->pReadProjectOrlanParameters();
    }
    modResourceCalendarHandling::ClearBaseCalendarArrays();
}

bool clsMSPAnalysis::pBuild_PLANRUN_ANALYSIS_SummaryWorkfileDetail(const PlanAnalysisBuild& build) {
    try {
        if (!LoadProjectAnalysisPlan(build)) return false;
        return ProcessProjectAnalysisWorkfileDetail(build);
    } catch (...) {
        ReportPlanAnalysisFailure("-P01", messages::kLoadingAnalysisWorkfilesError, false);
        return false;
    }
}

bool clsMSPAnalysis::ProcessProjectAnalysisWorkfileDetail(const PlanAnalysisBuild& build) {
    Component& component = ThisComponent();
    try {
        const std::string workTask = analysisrows::WorkTaskName(build.vstrProjectCode, build.vstrProjectTitle);
        const std::string actualTask = analysisrows::ActualTaskName(build.vstrProjectCode, build.vstrProjectTitle);
        // This logon's "UPDATE" rows of the analysis and project.
        auto ofProject = [&](const std::string& table) {
            return orlan::data::Statement{table + ".wkfuForecastHeaderID = ? AND " + table + ".wkfuMode = ? AND " +
                                              table + ".wkfuSystemUserID = ? AND " + table + ".wkfuSystemPID = ? AND " +
                                              table + ".wkfuProjectCode = ?",
                                          {build.vlngAnalysisUniqueID, messages::kAnalysisUpdateMode,
                                           component.vstrSystemUserID, component.vlngPID, build.vstrProjectCode}};
        };
        // The cut-off keeps its time of day.
        const orlan::data::Statement workRows =
            ofProject("wkProjectPlanAnalysisDetail") + orlan::data::Statement{
                                                           " AND wkProjectPlanAnalysisDetail.wkfuProjectTaskName = ?"
                                                           " AND wkProjectPlanAnalysisDetail.wkfuDate <= ?",
                                                           {workTask, build.vdtePLANDateFrom}};
        mstatement = "SELECT COUNT(*) AS CountOfWorkRows FROM wkProjectPlanAnalysisDetail WHERE " + workRows;
        {
            support::ScopedRecordset count(component);
            count.OpenReadOnly(mstatement);
            if (!count.Ptr() || count.Empty() || orlan::CLng((*count)["CountOfWorkRows"].Value()) == 0) return false;
        }
        // Where the employee has actual work on the same plan task and day,
        // the actual hours stand and the planned hours go: one statement, so
        // the rows change together or not at all.
        mstatement = "UPDATE wkProjectPlanAnalysisDetail SET wkfuPlanWorkHours = 0 WHERE " + workRows +
                     " AND EXISTS (SELECT 1 FROM wkProjectPlanAnalysisDetail ActualRows WHERE " +
                     ofProject("ActualRows") +
                     orlan::data::Statement{
                         " AND ActualRows.wkfuProjectTaskName = ?"
                         " AND ActualRows.wkfuEmployeeNumber = wkProjectPlanAnalysisDetail.wkfuEmployeeNumber"
                         " AND ActualRows.wkfuDate = wkProjectPlanAnalysisDetail.wkfuDate"
                         " AND ActualRows.wkfuTask_UID = wkProjectPlanAnalysisDetail.wkfuTask_UID"
                         " AND ActualRows.wkfuActualWorkHours > 0)",
                         {actualTask}};
        component.connection->Execute(mstatement.sql, mstatement.parameters);
        return true;
    } catch (...) {
        ReportPlanAnalysisFailure("-TP90", messages::kAnalysisAdjustmentError, true);
        return false;
    }
}

void clsMSPAnalysis::ReportPlanAnalysisFailure(const char* step, const char* text, bool withStatement) {
    modErrorHandler::ReportCurrentError(
        ThisComponent(), support::Point(messages::kPlanAnalysisCode, step), text,
        withStatement ? std::optional<std::string>(orlan::data::ShownStatement(mstatement)) : std::nullopt);
}

}  // namespace ProjectScheduler
