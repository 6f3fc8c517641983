#include <fmt/core.h>
#include <unistd.h>

#include <filesystem>

#include "DemoSteps.h"
#include "PlanOutline.h"
#include "ObjectIDs.h"
#include "OrlanShared/modStringHandler.h"
#include "PlanRoad.h"
#include "ProjectScheduler/clsPRPProjects.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "ScheduleSync/PlanSaveAddIn.h"
#include "orlan/data/Recordset.h"
#include "orlan/project/Application.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

using planroad::RoadRun;

// How many distinct things of a kind the run's selected items name.
long DistinctItems(DemoContext& demo, std::int32_t run, const char* column) {
    data::Recordset rs;
    rs.Open(std::string("SELECT COUNT(DISTINCT ") + column + ") FROM ProjectPlanRunItems WHERE ppriRunID = ? AND " +
                "ppriSelectedFlag <> 0 AND " + column + " IS NOT NULL",
            {Variant(run)}, demo.connection);
    return rs.IsEOF() || rs.Fields(0L).Value().IsNull() ? 0 : CLng(rs.Fields(0L).Value());
}

// The run's outcome as its control row holds it, with the time the plan update took. Its calendar and
// employee counts are updates, one for each calendar or resource in each plan: said with what they count.
void ShowRun(DemoContext& demo, const RoadRun& run) {
    if (run.run == 0) {
        fmt::print("  the plan run was not added (see the error log)\n");
        return;
    }
    const char* outcome = !run.selected ? "its items were not selected (see the error log)"
                          : !run.ready  ? "refused (the message above says why)"
                          : run.carriedOut ? "carried out"
                                           : "NOT carried out (see the error log)";
    data::Recordset row;
    row.Open("SELECT pprcStatus, pprcNoOfProjectRecords, pprcNoOfCalendarRecords, pprcNoOfEmployeeRecords, "
             "pprcNoOfTimesheetRecords FROM ProjectPlanRunControl WHERE pprcRunID = ?",
             {Variant(run.run)}, demo.connection);
    auto number = [&](const char* column) { return OrlanShared::modStringHandler::NzLong(row[column].Value()); };
    const long plans = DistinctItems(demo, run.run, "ppriProjectCode");
    std::vector<std::string> counts;
    if (number("pprcNoOfProjectRecords") > 0) counts.push_back(fmt::format("plans: {}", number("pprcNoOfProjectRecords")));
    if (number("pprcNoOfCalendarRecords") > 0)
        counts.push_back(fmt::format("calendar updates: {} ({} calendars in {} plans)", number("pprcNoOfCalendarRecords"),
                                     DistinctItems(demo, run.run, "ppriCalendarID"), plans));
    if (number("pprcNoOfEmployeeRecords") > 0)
        counts.push_back(fmt::format("resource updates: {} ({} employees in {} plans)",
                                     number("pprcNoOfEmployeeRecords"), DistinctItems(demo, run.run, "ppriEmployeeNumber"),
                                     plans));
    if (number("pprcNoOfTimesheetRecords") > 0)
        counts.push_back(fmt::format("timesheet days: {}", number("pprcNoOfTimesheetRecords")));
    fmt::print("  run {} ({}): {} in {:.2f} s; status {}{}{}\n", run.run, run.type, outcome, run.seconds,
               CStr(row["pprcStatus"].Value()), counts.empty() ? "" : "; ", Join(counts, ", "));
}

struct PlannedProject {
    std::string code;
    std::string title;
};

std::vector<PlannedProject> Projects(DemoContext& demo, const std::string& sql, const std::vector<Variant>& values = {}) {
    data::Recordset rs;
    rs.Open(sql, values, demo.connection);
    std::vector<PlannedProject> projects;
    for (; !rs.IsEOF(); rs.MoveNext())
        projects.push_back({CStr(rs.Fields(0L).Value()), OrlanShared::modStringHandler::NzString(rs.Fields(1L).Value())});
    return projects;
}

}  // namespace

bool RunPlanRoad(DemoContext& demo) {
    fmt::print("Plan road\n");
    const std::vector<PlannedProject> all =
        Projects(demo, "SELECT \"Project Code\", \"Project Title\" FROM PROJECT ORDER BY \"Project Code\"");
    if (all.empty()) {
        fmt::print("  no sample project\n");
        return false;
    }
    // Saved plans mirror what the runs put into them, as the planners' saves do.
    project::Application::Instance().SetAddIn(
        ScheduleSync::MakePlanSaveAddIn({"ADMIN", static_cast<long>(::getpid()), "dd/mm/yyyy"}));
    planroad::PlanRoad road(FrontEndContext(demo, kPlanRunMaintenanceObjectID));
    bool allDone = true;
    auto take = [&](RoadRun run) {
        road.CarryOut(run);
        ShowRun(demo, run);
        if (run.carriedOut) ++demo.summary.planRunsCarriedOut;
        allDone = allDone && run.carriedOut;
    };
    // The last project's plan goes and is made again from the template, through the project runs.
    take(road.SelectDeletePlans({all.back().code}));
    take(road.SelectAddPlans({all.back().code}, SamplePlanValues(demo)));
    take(road.SelectAddCalendars());
    take(road.SelectAddResources());
    const Date lastWeek = planroad::LastWeekEnd();
    double taken = 0, refused = 0;
    RoadRun work = road.SelectActualWork(Date(lastWeek.Serial() - 6), lastWeek, taken, refused);
    fmt::print("  last week: {} approved lines booked to plan tasks may go into the plans, {} may not\n", taken,
               refused);
    const std::int32_t workRun = work.run;
    take(std::move(work));
    project::Application::Instance().SetAddIn(nullptr);

    const std::string plans = std::filesystem::absolute(demo.outputFolder.parent_path() / "plans").string();
    std::vector<PlannedProject> written = Projects(
        demo, "SELECT DISTINCT ProjectPlanRunItems.ppriProjectCode, PROJECT.\"Project Title\" FROM ProjectPlanRunItems "
              "INNER JOIN PROJECT ON PROJECT.\"Project Code\" = ProjectPlanRunItems.ppriProjectCode "
              "WHERE ProjectPlanRunItems.ppriRunID = ? ORDER BY ProjectPlanRunItems.ppriProjectCode",
        {Variant(workRun)});
    // The plan made again, then every plan that took time.
    if (written.empty() || written.back().code != all.back().code) written.insert(written.begin(), all.back());
    for (const PlannedProject& p : written) {
        const std::string file = ProjectScheduler::modProjectResourcePlanning::PlanFilePath(plans, p.code, p.title);
        ShowPlanOutline(file);
    }
    return allDone;
}

}  // namespace orlan::host::demo
