#include <fmt/core.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "DemoSteps.h"
#include "orlan/sample/SamplePlanRuns.h"
#include "PlanOutline.h"
#include "ProjectTemplateTasks.h"
#include "ObjectIDs.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/clsPRPProjects.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "ScheduleSync/PlanSaveAddIn.h"
#include "orlan/data/Recordset.h"
#include "orlan/project/Application.h"
#include "orlan/project/Plan.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

constexpr const char* kProjectTemplate = "Project Template.mpt";
constexpr const char* kAnalysisTemplate = "Analysis Template.mpt";
constexpr const char* kResourcePool = sample::kSamplePoolFile;

struct PlannedProject {
    std::string code;
    std::string title;
};

std::vector<PlannedProject> ProjectsToPlan(DemoContext& demo) {
    data::Recordset rs;
    rs.Open("SELECT \"Project Code\", \"Project Title\" FROM PROJECT ORDER BY \"Project Code\"", demo.connection);
    std::vector<PlannedProject> projects;
    for (; !rs.IsEOF(); rs.MoveNext())
        projects.push_back({CStr(rs.Fields(0L).Value()), rs.Fields(1L).Value().IsNull() ? "" : CStr(rs.Fields(1L).Value())});
    return projects;
}

// The work calendar the plans take as their own base calendar: the first office calendar.
std::pair<std::int16_t, std::string> PlanWorkCalendar(DemoContext& demo) {
    data::Recordset rs;
    rs.Open("SELECT wcnmCalendarID, wcnmCalendarName FROM WorkCalendarNames WHERE wcnmIsSystemControlledCalendar = 0 "
            "ORDER BY wcnmCalendarID", demo.connection);
    if (rs.IsEOF()) return {0, ""};
    return {static_cast<std::int16_t>(CLng(rs.Fields(0L).Value())), CStr(rs.Fields(1L).Value())};
}

// The templates and the resource pool the installation keeps in its plan
// folder, written through the planning application as the planners would.
void WritePlanningFiles(const std::filesystem::path& plans, DemoContext& demo) {
    project::Application& app = project::Application::Instance();
    app.NewPlan();
    app.ActivePlan().SetDocumentProperty("Publisher", "ORLAN");
    for (std::size_t i = 0; i < std::size(kProjectTemplateTasks); ++i)
        app.SetTaskField("Name", Variant(kProjectTemplateTasks[i]), static_cast<long>(i + 1));
    app.SavePlanAs((plans / kProjectTemplate).string());
    app.ClosePlan(0);

    app.NewPlan();
    app.ActivePlan().SetDocumentProperty("Publisher", "ORLAN");
    app.SavePlanAs((plans / kAnalysisTemplate).string());
    app.ClosePlan(0);

    app.NewPlan();
    data::Recordset rs;
    rs.Open("SELECT \"First Name\", Surname FROM EMPLOYEE ORDER BY \"Employee Number\"", demo.connection);
    for (long id = 1; !rs.IsEOF(); rs.MoveNext(), ++id)
        app.SetResourceField("Name", Variant(CStr(rs.Fields(0L).Value()) + " " + CStr(rs.Fields(1L).Value())), id);
    app.SavePlanAs((plans / kResourcePool).string());
    app.ClosePlan(0);
}

}  // namespace

ProjectScheduler::ProjectPlanValues SamplePlanValues(const DemoContext& demo) {
    const std::filesystem::path plans = std::filesystem::absolute(demo.outputFolder.parent_path() / "plans");
    const Date today = Date(std::floor(Now().Serial()));
    ProjectScheduler::ProjectPlanValues values;
    values.scheduleFrom = 1;
    values.startDate = values.finishDate = values.currentDate = values.statusDate = today;
    // A plan sharing the pool keeps the template's calendar; the calendar runs bring the work calendars.
    values.calendarName = "Standard";
    values.shareResources = true;
    values.resourcePoolName = kResourcePool;
    values.priority = 500;
    values.templateFilename = (plans / kProjectTemplate).string();
    return values;
}

void CreatePlanFiles(DemoContext& demo) {
    fmt::print("Plan files\n");
    const std::filesystem::path plans = std::filesystem::absolute(demo.outputFolder.parent_path() / "plans");
    std::filesystem::create_directories(plans);
    const project::ProjectObject planning;
    project::Application::Instance().SetAddIn(
        ScheduleSync::MakePlanSaveAddIn({"ADMIN", static_cast<long>(::getpid()), "dd/mm/yyyy"}));
    WritePlanningFiles(plans, demo);

    ProjectScheduler::clsMSPPlanUpdate update;
    update.pInitializeMSPPlanUpdateProjects(FrontEndContext(demo, kPlanRunMaintenanceObjectID));
    const std::string projectTemplate = (plans / kProjectTemplate).string();
    fmt::print("  {} made for the system: {}\n", kProjectTemplate,
               update.pIS_MPT_Template_Project_for_ORLAN(projectTemplate, true) ? "yes" : "no");
    const auto [calendarID, calendarName] = PlanWorkCalendar(demo);
    const Date today = Date(std::floor(Now().Serial()));
    int created = 0, kept = 0, linked = 0;
    const std::vector<PlannedProject> projects = ProjectsToPlan(demo);
    for (const PlannedProject& p : projects) {
        // A plan the planners saved is theirs: made again from the template, it would be lost.
        if (OrlanShared::modProjectResourcePlanning::CheckPlanNameExists(
                ProjectScheduler::ThisComponent(), OrlanShared::modProjectResourcePlanning::PlanBaseName(p.code, p.title)))
            ++kept;
        else if (update.pCREATE_MPP_ORLAN_Project_Plan(p.code, p.title, "", "", "", "", "", "", "", today, today, 1,
                                                        today, calendarID, calendarName, today, 500, false, "", false,
                                                        true, true, true, Variant(projectTemplate)))
            ++created;
        else
            continue;
        // The pool is open while a plan is linked to it, as the title-change road has it.
        if (update.pOpenPool_MPP_ORLAN_Project(kResourcePool, false, true) &&
            update.pLINK_MPP_To_ResourcePool(p.code, p.title, kResourcePool))
            ++linked;
        project::Application::Instance().CloseAllPlans(0);
    }
    project::Application::Instance().SetAddIn(nullptr);
    fmt::print("  {} of {} projects' plans created from the template with base calendar \"{}\"{}, {} linked to {}\n",
               created, projects.size(), calendarName,
               kept > 0 ? fmt::format(" ({} kept as saved)", kept) : std::string(), linked, kResourcePool);

    data::Recordset mirrored;
    mirrored.Open("SELECT PROJ_NAME, PROJ_POOL_ATTACHED_TO FROM MSP_PROJECTS_Lite ORDER BY PROJ_NAME", demo.connection);
    for (; !mirrored.IsEOF(); mirrored.MoveNext()) {
        const std::string pool = mirrored.Fields(1L).Value().IsNull() ? "" : CStr(mirrored.Fields(1L).Value());
        fmt::print("  mirrored {}{}\n", CStr(mirrored.Fields(0L).Value()), pool.empty() ? "" : ", shares " + pool);
    }
    if (!projects.empty()) {
        const std::string first =
            ProjectScheduler::modProjectResourcePlanning::PlanFilePath(plans.string(), projects.front().code, projects.front().title);
        ShowPlanOutline(first);
    }
}

}  // namespace orlan::host::demo
