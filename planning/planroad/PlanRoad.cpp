#include "PlanRoad.h"

#include <chrono>
#include <cmath>
#include <utility>

#include "ProjectScheduler/clsPRPCalendars.h"
#include "ProjectScheduler/clsPRPResources.h"
#include "ProjectScheduler/clsPRPTimesheets.h"
#include "ProjectScheduler/clsPRPUpdate.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "orlan/data/Connection.h"
#include "orlan/project/Application.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace orlan::planroad {

using ProjectScheduler::RunType;

namespace {
// A little more than the three seconds in which the plan-save add-in takes a second save for the first.
constexpr double kSaveWindowSeconds = 3.5;
}  // namespace

Date LastWeekEnd() {
    const Date today = Today();
    return Date(today.Serial() + (8 - Weekday(today)) % 7 - 7);
}

PlanRoad::PlanRoad(OrlanShared::CallerContext context, std::int32_t filterID)
    : context_(std::move(context)), filterID_(filterID) {}

RoadRun PlanRoad::AddRun(RunType type, const std::string& title) {
    ProjectScheduler::clsPlanRunControls runs;
    runs.pInitializeProjectPlanRunControls(context_);
    ProjectScheduler::clsPlanRunControl record;
    record.RunTitle = title;
    RoadRun road;
    road.kind = type;
    if (!runs.pAddNew(record, type)) return road;
    road.run = record.RunID;
    road.type = runs.RunTypeTitle(type).value_or("");
    return road;
}

void PlanRoad::SaveFilter(const std::string& form, const std::string& option, const std::string& columns,
                          const std::string& values, const std::vector<Variant>& parameters) {
    const Variant user(context_.vstrSystemUserID), pid(static_cast<std::int32_t>(context_.vlngPID));
    data::Connection& connection = *context_.vadoDBConnection;
    connection.Execute(
        "DELETE FROM ProjectPlanUpdateFilter WHERE ppufSystemUserID = ? AND ppufSystemPID = ? AND ppufObjectID = ? "
        "AND ppufOption = ? AND ppufUniqueID = ?",
        {user, pid, Variant(form), Variant(option), Variant(filterID_)});
    std::vector<Variant> all = {Variant(static_cast<std::int32_t>(context_.vlngCompanyID.value_or(0))), user, pid,
                                Variant(form), Variant(option), Variant(filterID_)};
    all.insert(all.end(), parameters.begin(), parameters.end());
    connection.Execute("INSERT INTO ProjectPlanUpdateFilter (ppufCompanyID, ppufSystemUserID, ppufSystemPID, "
                       "ppufObjectID, ppufOption, ppufUniqueID" + columns + ") VALUES (?, ?, ?, ?, ?, ?" + values + ")",
                       all);
}

void PlanRoad::TickReview(const std::string& table, const std::string& prefix, const std::string& column) {
    context_.vadoDBConnection->Execute("UPDATE " + table + " SET " + prefix + column + " = 1 WHERE " + prefix +
                                           "SystemUserID = ? AND " + prefix + "SystemPID = ?",
                                       {Variant(context_.vstrSystemUserID),
                                        Variant(static_cast<std::int32_t>(context_.vlngPID))});
}

bool PlanRoad::SelectProjects(const RoadRun& run) {
    ProjectScheduler::clsPRPProjects projects;
    projects.pInitializeProjectsSelected(context_);
    // Every project, open or completed.
    SaveFilter(projects.pProjectPlanUpdateRunFilterObjectID(run.type),
               projects.pProjectPlanUpdateRunFilterOptionID(run.type), ", OpenCompletedAll, AutoDetectUpdates",
               ", 3, 0", {});
    const bool built = projects.pBuildProjectsSelectedForUpdating(true, run.run, run.type, filterID_, "", false);
    TickReview("wkProjectPlanProjectsSelected", "wkpp");
    // A work run's review ticks each employee's week on the project in a column of its own.
    if (run.kind == RunType::UpdateActualWork || run.kind == RunType::UpdateRemainingWork)
        TickReview("wkProjectPlanProjectsSelected", "wkpp", "SelectFlagForWorkRunType");
    const bool ticked = built && projects.pUpdatedSelectedProjects(run.run, run.type);
    projects.pClearWorkfiles();
    return ticked;
}

RoadRun PlanRoad::SelectAddPlans(const std::vector<std::string>& projectCodes,
                                 const ProjectScheduler::ProjectPlanValues& values) {
    return SelectPlans(RunType::AddProjectPlan, "Plans for the projects", projectCodes, values);
}

RoadRun PlanRoad::SelectDeletePlans(const std::vector<std::string>& projectCodes) {
    return SelectPlans(RunType::DeleteProjectPlan, "Plans no longer wanted", projectCodes, {});
}

RoadRun PlanRoad::SelectPlans(RunType type, const std::string& title, const std::vector<std::string>& projectCodes,
                              const ProjectScheduler::ProjectPlanValues& values) {
    RoadRun road = AddRun(type, title);
    if (road.run == 0) return road;
    ProjectScheduler::clsPRPProjects projects;
    projects.pInitializeProjectsSelected(context_);
    road.selected = !projectCodes.empty();
    for (const std::string& code : projectCodes) {
        projects.pSetupADD_DELETE_PLAN_Parameters(code, values);
        road.selected = projects.pBuildProjectsSelectedForUpdating(true, road.run, road.type, 0, "", false) &&
                        road.selected;
    }
    return road;
}

RoadRun PlanRoad::SelectAddCalendars() {
    RoadRun road = AddRun(RunType::AddCalendar, "The work calendars");
    if (road.run == 0) return road;
    ProjectScheduler::clsPRPCalendars calendars;
    calendars.pInitializeCalendarsSelected(context_);
    SaveFilter(calendars.pProjectPlanUpdateRunFilterObjectID(road.type),
               calendars.pProjectPlanUpdateRunFilterOptionID(road.type), ", AutoDetectUpdates", ", 0", {});
    const bool built = calendars.pBuildCalendarsSelectedForUpdating(true, road.run, road.type, filterID_, "", false);
    TickReview("wkProjectPlanCalendarsSelected", "wkpc");
    road.selected = built && calendars.pUpdatedSelectedCalendars(road.run, road.type);
    calendars.pClearWorkfiles();
    road.selected = road.selected && SelectProjects(road);
    return road;
}

RoadRun PlanRoad::SelectAddResources() {
    RoadRun road = AddRun(RunType::AddResource, "The employees");
    if (road.run == 0) return road;
    ProjectScheduler::clsPRPResources resources;
    resources.pInitializeResourcesSelected(context_);
    // Every employee, whenever created or changed.
    const Variant any(DateSerial(1900, 1, 1));
    SaveFilter(resources.pProjectPlanUpdateRunFilterObjectID(road.type),
               resources.pProjectPlanUpdateRunFilterOptionID(road.type),
               ", FromEmployeeProfitCentre, FromEmployeeCode, EmployeeSupervisorCode, FromDateCreated, "
               "FromDateLastUpdated",
               ", '!!', '!!!!!!!!', '!!!!!!!!', ?, ?", {any, any});
    const bool built = resources.pBuildResourcesSelectedForUpdating(true, road.run, road.type, filterID_, "", false);
    TickReview("wkProjectPlanResourcesSelected", "wkpr");
    road.selected = built && resources.pUpdatedSelectedResources(road.run, road.type);
    resources.pClearWorkfiles();
    road.selected = road.selected && SelectProjects(road);
    return road;
}

RoadRun PlanRoad::SelectActualWork(Date from, Date to, double& taken, double& refused) {
    taken = refused = 0;
    RoadRun road = AddRun(RunType::UpdateActualWork, "Approved time into the plans");
    if (road.run == 0) return road;
    ProjectScheduler::clsPRPTimesheets timesheets;
    timesheets.pInitializeTimesheetsSelected(context_);
    // The lines of open projects in the days, booked to a plan task; nothing else restricted.
    SaveFilter(timesheets.pProjectPlanUpdateRunFilterObjectID(road.type),
               timesheets.pProjectPlanUpdateRunFilterOptionID(road.type),
               ", FromEmployeeProfitCentre, FromEmployeeCode, \"From Customer Code\", FromProjectCode, "
               "FromProjectCategory, FromProjectType, OpenCompletedAll, BillingStatus, RestrictToTimeWithPlanTaskID, "
               "BeginDate, EndDate",
               ", '!!', '!!!!!!!!', '!!!!!!!!', '!!!!!!!!', '!!!', '!!!', 1, 'All', 1, ?, ?",
               {Variant(from), Variant(to)});
    bool built = timesheets.pBuildTimesheetsSelectedForUpdating(true, road.run, road.type, filterID_) &&
                 timesheets.pBuildTimesheetsSelectedWorkfile(road.run, road.type);
    bool notAll = false;
    built = built && timesheets.pSELECTTimesheets_ByProjectPlanTimesheetItems(road.run, road.type, true, notAll,
                                                                               taken, refused);
    // The lines the plans cannot take (no task there, or the plan open) leave the run.
    if (built && refused > 0)
        built = timesheets.pRemoveNonSelectedTimesheets_ByProjectPlanTimesheetItems(road.run, road.type);
    timesheets.pClearWorkfiles();
    // The project side is read from the run's own lines.
    road.selected = built && taken > 0 && SelectProjects(road);
    return road;
}

RoadRun PlanRoad::SelectAnalysis(const AnalysisChoice& choice) {
    RoadRun road = AddRun(RunType::ProjectAnalysis, "Resource availability");
    if (road.run == 0) return road;
    // What the run's screen saves: actual work and plan work, in the time scale chosen.
    const Variant from(choice.from), to(choice.to);
    context_.vadoDBConnection->Execute(
        "UPDATE ProjectPlanRunControl SET pprcAnalyzeActualWorkRequired = 1, pprcAnalyzePlanWorkRequired = 1, "
        "pprcAnalyzeMAPPlanWorkTo = 'Work', pprcAnalyzeUpdateTimescale = ?, pprcAnalyzeOngoingProjectsFromDate = ?, "
        "pprcAnalyzeOngoingProjectsToDate = ?, pprcAnalyzeFixedDurationProjectsFromDate = ?, "
        "pprcAnalyzeFixedDurationProjectsToDate = ? WHERE pprcRunID = ?",
        {Variant(choice.timescale), from, to, from, to, Variant(road.run)});
    road.selected = SelectProjects(road);
    return road;
}

bool PlanRoad::CarryOut(RoadRun& run) {
    run.ready = run.carriedOut = false;
    run.seconds = 0;
    if (!run.selected) return false;
    // The plan-save add-in takes a plan's second save within three seconds for the first one again: a run
    // waits that long after the one before, as a planner's runs minutes apart would.
    if (lastRunEnded_) {
        const double waited = (Now().Serial() - lastRunEnded_->Serial()) * 86400;
        if (waited < kSaveWindowSeconds)
            CurrentClock().Sleep(static_cast<long>(std::ceil((kSaveWindowSeconds - waited) * 1000)));
    }
    project::Application::Instance().Quit();
    ProjectScheduler::clsPRPUpdate update;
    update.pInitializeUpdateProjects(context_);
    run.ready = update.pOkToProceedWithProjectPlanUpdate(run.run, run.type);
    if (!run.ready) return false;
    const auto began = std::chrono::steady_clock::now();
    run.carriedOut = update.pUpdateProjectPlans(run.run, run.type);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    analysisPlan_ = update.AnalysisProjectCode() + "-" + update.AnalysisProjectTitle();
    lastRunEnded_ = Now();
    return run.carriedOut;
}

}  // namespace orlan::planroad
