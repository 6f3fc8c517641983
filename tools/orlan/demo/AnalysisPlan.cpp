#include <fmt/core.h>

#include <filesystem>
#include <iostream>

#include "../PlanCommand.h"
#include "DemoSteps.h"
#include "ObjectIDs.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/AnalysisPlanRows.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "orlan/data/Command.h"
#include "orlan/data/Recordset.h"
#include "orlan/project/Project.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

constexpr std::int32_t kAnalysisPlanRun = 1;

// The latest analysis with rows to update, and the logon that gathered them.
struct DemoAnalysis {
    std::int32_t id = 0;
    std::string userID;
    long pid = 0;
};

DemoAnalysis LatestAnalysis(DemoContext& demo) {
    DemoAnalysis analysis;
    data::Recordset rows;
    rows.Open("SELECT wkfuForecastHeaderID, wkfuSystemUserID, wkfuSystemPID FROM wkProjectPlanAnalysisDetail "
              "WHERE wkfuMode = 'UPDATE' ORDER BY wkfuForecastHeaderID DESC",
              demo.connection);
    if (rows.IsEOF()) return analysis;
    analysis.id = static_cast<std::int32_t>(CLng(rows.Fields(0L).Value()));
    analysis.userID = CStr(rows.Fields(1L).Value());
    analysis.pid = CLng(rows.Fields(2L).Value());
    return analysis;
}

// The employees the analysis has rows for, the unallocated work included.
std::vector<std::pair<std::string, std::string>> AnalysisEmployees(DemoContext& demo, std::int32_t analysisID) {
    data::Command select;
    select.ActiveConnection = demo.connection;
    select.CommandText = "SELECT DISTINCT wkfuEmployeeNumber, wkfuEmployeeName FROM wkProjectPlanAnalysisDetail "
                         "WHERE wkfuForecastHeaderID = ? AND wkfuEmployeeNumber IS NOT NULL ORDER BY wkfuEmployeeNumber";
    select.Parameters().Append(
        data::Command::CreateParameter("analysis", data::adInteger, data::adParamInput, 0, Variant(analysisID)));
    const data::RecordsetPtr rows = select.Execute();
    std::vector<std::pair<std::string, std::string>> employees;
    for (; rows && !rows->IsEOF(); rows->MoveNext())
        employees.emplace_back(CStr(rows->Fields(0L).Value()),
                               OrlanShared::modStringHandler::NzString(rows->Fields(1L).Value()));
    return employees;
}

}  // namespace

bool BuildAnalysisPlan(DemoContext& demo) {
    fmt::print("Analysis plan\n");
    const DemoAnalysis analysis = LatestAnalysis(demo);
    if (analysis.id == 0) {
        fmt::print("  no analysis to build a plan from\n");
        return false;
    }
    const std::string code = fmt::format("A{:07d}", kAnalysisPlanRun);
    const std::string title = fmt::format("Analysis Project for Run {}", kAnalysisPlanRun);
    const project::ProjectObject planning;
    ProjectScheduler::clsMSPPlanUpdate update;
    update.pInitializeMSPPlanUpdateProjects(FrontEndContext(demo, kPlanRunMaintenanceObjectID));
    // The plan as the run sets it up: its custom task fields, the work calendars, and the analysis's
    // employees as resources.
    bool ready = update.pCREATE_A_NEW_MPP_ORLAN_Project(code, title) &&
                 update.pUPDATE_MPP_CustomTaskFields(code, title);
    update.pOpen_MPP_ORLAN_Project(code, title, false, false);
    data::Recordset calendars;
    calendars.Open("SELECT wcnmCalendarID, wcnmCalendarName FROM WorkCalendarNames ORDER BY wcnmCalendarID", demo.connection);
    for (; !calendars.IsEOF(); calendars.MoveNext())
        ready = update.pUPDATE_MPP_WorkingCalendar(code, title, static_cast<std::int16_t>(CInt(calendars.Fields(0L).Value())),
                                                   CStr(calendars.Fields(1L).Value())) &&
                ready;
    calendars.Close();
    for (const auto& [number, name] : AnalysisEmployees(demo, analysis.id))
        ready = update.pUPDATE_MPP_Resources(code, title, number, name) && ready;
    ready = update.pClose_MPP_for_Orlan_Project() && ready;

    data::Recordset rows;
    rows.Open(ProjectScheduler::AnalysisPlanRowsSql(ProjectScheduler::ThisComponent(), analysis.id, analysis.userID,
                                                    analysis.pid, "Weekly"),
              demo.connection, data::adOpenKeyset);
    long rowCount = 0;
    for (; !rows.IsEOF(); rows.MoveNext()) ++rowCount;
    if (rowCount > 0) rows.MoveFirst();
    const bool built =
        ready && rowCount > 0 && update.pUPDATE_MPP_ProjectAnalysis_VIA_Workfile(kAnalysisPlanRun, "Analysis", rows, code,
                                                                                 title, "Weekly");
    fmt::print("  analysis {}: {} weekly rows built into {}-{}: {}\n", analysis.id, rowCount, code, title,
               built ? "saved" : "NOT built (see the error log)");
    const std::string plans = std::filesystem::absolute(demo.outputFolder.parent_path() / "plans").string();
    const std::string file = ProjectScheduler::modProjectResourcePlanning::PlanFilePath(plans, code, title);
    if (built) {
        fmt::print("  outline of {}\n", std::filesystem::path(file).filename().string());
        std::cout.flush();
        ShowPlan(file, std::cout);
    }
    return built;
}

}  // namespace orlan::host::demo
