#include <fmt/core.h>
#include <unistd.h>

#include <filesystem>

#include "DemoSteps.h"
#include "PlanOutline.h"
#include "ObjectIDs.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "ScheduleSync/PlanSaveAddIn.h"
#include "orlan/data/Command.h"
#include "orlan/data/Recordset.h"
#include "orlan/project/Application.h"
#include "orlan/project/Project.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

constexpr const char* kActualWorkRunType = "Update Actual Work";

// The latest actual-work run; 0 when there is none.
std::int32_t LatestActualWorkRun(DemoContext& demo) {
    data::Command latest;
    latest.ActiveConnection = demo.connection;
    latest.CommandText = "SELECT MAX(pprcRunID) AS RunID FROM ProjectPlanRunControl WHERE pprcType = ?";
    latest.Parameters().Append(data::Command::CreateParameter("type", data::adVarChar, data::adParamInput, 50,
                                                              Variant(kActualWorkRunType)));
    const data::RecordsetPtr rows = latest.Execute();
    return rows && !rows->IsEOF() && !(*rows)["RunID"].Value().IsNull()
               ? static_cast<std::int32_t>(CLng((*rows)["RunID"].Value()))
               : 0;
}

struct ProjectWithTime {
    std::string code;
    std::string title;
    double hours = 0;
};

// The run's projects whose lines were booked to a plan task, with their hours.
std::vector<ProjectWithTime> ProjectsWithPlanTaskTime(DemoContext& demo, std::int32_t run) {
    data::Command select;
    select.ActiveConnection = demo.connection;
    select.CommandText =
        "SELECT ProjectPlanRunTimesheetItems.pprtProjectCode, PROJECT.\"Project Title\", SUM(DAYSHEETDETAIL.Hours) "
        "AS Hours FROM ProjectPlanRunTimesheetItems INNER JOIN DAYSHEETDETAIL "
        "ON ProjectPlanRunTimesheetItems.pprtTimesheetUniqueID = DAYSHEETDETAIL.TimesheetUniqueID "
        "INNER JOIN PROJECT ON PROJECT.\"Project Code\" = ProjectPlanRunTimesheetItems.pprtProjectCode "
        "WHERE ProjectPlanRunTimesheetItems.pprtRunID = ? AND DAYSHEETDETAIL.MSP_TASK_UID IS NOT NULL "
        "GROUP BY ProjectPlanRunTimesheetItems.pprtProjectCode, PROJECT.\"Project Title\" "
        "ORDER BY ProjectPlanRunTimesheetItems.pprtProjectCode";
    select.Parameters().Append(data::Command::CreateParameter("run", data::adInteger, data::adParamInput, 0, Variant(run)));
    const data::RecordsetPtr rows = select.Execute();
    std::vector<ProjectWithTime> projects;
    for (; rows && !rows->IsEOF(); rows->MoveNext())
        projects.push_back({CStr((*rows)["pprtProjectCode"].Value()),
                            OrlanShared::modStringHandler::NzString((*rows)["Project Title"].Value()),
                            CDbl((*rows)["Hours"].Value())});
    return projects;
}

// One project's rows of the run as an actual-work run reads them: one per
// employee, day, plan, task and assignment, with the day's hours summed, by
// employee and day.
data::RecordsetPtr ActualWorkRows(DemoContext& demo, std::int32_t run, const std::string& projectCode) {
    data::Command select;
    select.ActiveConnection = demo.connection;
    select.CommandText =
        "SELECT ProjectPlanRunTimesheetItems.pprtProjectCode, ProjectPlanRunTimesheetItems.pprtEmployeeNumber, "
        "vwORLANEMPLOYEE.\"Employee Name\", DAYSHEETDETAIL.\"Todays Date\", DAYSHEETDETAIL.MSP_PROJ_ID, "
        "DAYSHEETDETAIL.MSP_TASK_UID, DAYSHEETDETAIL.MSP_ASSN_UID, SUM(DAYSHEETDETAIL.Hours) AS SumOfACTUALHours, "
        "SUM(DAYSHEETDETAIL.HoursRemaining) AS SumOfREMAININGHours FROM ProjectPlanRunTimesheetItems "
        "INNER JOIN DAYSHEETDETAIL ON ProjectPlanRunTimesheetItems.pprtTimesheetUniqueID = DAYSHEETDETAIL.TimesheetUniqueID "
        "INNER JOIN vwORLANEMPLOYEE ON vwORLANEMPLOYEE.\"Employee Number\" = DAYSHEETDETAIL.\"Employee Number\" "
        "WHERE ProjectPlanRunTimesheetItems.pprtRunID = ? AND ProjectPlanRunTimesheetItems.pprtProjectCode = ? "
        "AND DAYSHEETDETAIL.MSP_TASK_UID IS NOT NULL "
        "GROUP BY ProjectPlanRunTimesheetItems.pprtRunID, ProjectPlanRunTimesheetItems.pprtProjectCode, "
        "ProjectPlanRunTimesheetItems.pprtEmployeeNumber, vwORLANEMPLOYEE.\"Employee Name\", "
        "DAYSHEETDETAIL.\"Todays Date\", DAYSHEETDETAIL.MSP_PROJ_ID, DAYSHEETDETAIL.MSP_TASK_UID, "
        "DAYSHEETDETAIL.MSP_ASSN_UID "
        "ORDER BY ProjectPlanRunTimesheetItems.pprtEmployeeNumber, DAYSHEETDETAIL.\"Todays Date\"";
    select.Parameters().Append(data::Command::CreateParameter("run", data::adInteger, data::adParamInput, 0, Variant(run)));
    select.Parameters().Append(
        data::Command::CreateParameter("project", data::adVarChar, data::adParamInput, 20, Variant(projectCode)));
    return select.Execute();
}

// What an audit comment means for the plan files here: the audit texts name
// the planning application the plans were first made for.
std::string AuditReason(const std::string& comment) {
    static const std::pair<const char*, const char*> kReasons[] = {
        {"Task Not Found in MS Project file.", ": the plan has no such task"},
        {"Resource not found in MS Project.", ": the plan has no such resource"},
    };
    for (const auto& [text, reason] : kReasons)
        if (comment == text) return reason;
    return {};
}

void ShowAuditRows(DemoContext& demo, std::int32_t run) {
    data::Command select;
    select.ActiveConnection = demo.connection;
    select.CommandText =
        "SELECT pualProjectCode, pualEmployeeNumber, pualMSP_TASK_UID, pualTaskOrAssignmentDate, "
        "pualTaskOrAssignmentHours, pualAuditComment FROM ProjectPlanUpdateAuditLog WHERE pualRunID = ? "
        "ORDER BY pualAuditID";
    select.Parameters().Append(data::Command::CreateParameter("run", data::adInteger, data::adParamInput, 0, Variant(run)));
    const data::RecordsetPtr rows = select.Execute();
    long shown = 0;
    for (; rows && !rows->IsEOF(); rows->MoveNext(), ++shown) {
        data::Recordset& row = *rows;
        const std::string comment = CStr(row["pualAuditComment"].Value());
        fmt::print("    {} {} task {} {} {:g} h left out{}; the audit log says: {}\n", CStr(row["pualProjectCode"].Value()),
                   CStr(row["pualEmployeeNumber"].Value()), CStr(row["pualMSP_TASK_UID"].Value()),
                   IsoDate(CDate(row["pualTaskOrAssignmentDate"].Value())),
                   OrlanShared::modStringHandler::NzDouble(row["pualTaskOrAssignmentHours"].Value()),
                   AuditReason(comment), comment);
    }
    if (shown == 0) fmt::print("    (none)\n");
}

}  // namespace

bool WritePlanActualWork(DemoContext& demo) {
    fmt::print("Plan actual work\n");
    const std::int32_t run = LatestActualWorkRun(demo);
    if (run == 0) {
        fmt::print("  no actual-work run to write\n");
        return false;
    }
    const project::ProjectObject planning;
    // Saved plans mirror their tasks and assignments, as the planners' saves do.
    project::Application::Instance().SetAddIn(
        ScheduleSync::MakePlanSaveAddIn({"ADMIN", static_cast<long>(::getpid()), "dd/mm/yyyy"}));
    ProjectScheduler::clsMSPPlanUpdate update;
    update.pInitializeMSPPlanUpdateProjects(FrontEndContext(demo, kPlanRunMaintenanceObjectID));
    const std::vector<ProjectWithTime> projects = ProjectsWithPlanTaskTime(demo, run);
    bool allWritten = true;
    for (const ProjectWithTime& p : projects) {
        const data::RecordsetPtr rows = ActualWorkRows(demo, run, p.code);
        const bool written = rows && update.pUPDATE_MPP_For_ActualWork(run, kActualWorkRunType, *rows, p.code, p.title);
        allWritten = allWritten && written;
        fmt::print("  {} {}: {:g} h of last week booked to its tasks, {}\n", p.code, p.title, p.hours,
                   written ? "written as actual work and saved" : "not written (see the error log)");
    }
    project::Application::Instance().SetAddIn(nullptr);
    if (!projects.empty()) {
        const std::string plans = std::filesystem::absolute(demo.outputFolder.parent_path() / "plans").string();
        const std::string file =
            ProjectScheduler::modProjectResourcePlanning::PlanFilePath(plans, projects.front().code, projects.front().title);
        ShowPlanOutline(file);
    }
    fmt::print("  plan update audit rows of run {}:\n", run);
    ShowAuditRows(demo, run);
    return allWritten;
}

}  // namespace orlan::host::demo
