#pragma once

// The plan road as the front-end walks it: each plan run added, its items
// chosen through the selection classes from a saved filter of the logon,
// every review row ticked, the run checked for readiness and carried out by
// the plan update. The scenario test, the demo and the benchmark take the
// same road through here.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "OrlanShared/CallerContext.h"
#include "ProjectScheduler/clsPRPProjects.h"
#include "ProjectScheduler/clsPlanRunControl.h"
#include "orlan/value/Date.h"

namespace orlan::planroad {

// The Sunday that ended last week, as the timesheets date their weeks.
Date LastWeekEnd();

// One run of the road and what became of it.
struct RoadRun {
    std::int32_t run = 0;
    ProjectScheduler::RunType kind = ProjectScheduler::RunType::AddProjectPlan;
    std::string type;
    bool selected = false;    // its items were chosen and ticked
    bool ready = false;       // the readiness check let it go ahead
    bool carriedOut = false;  // the plan update answered True
    double seconds = 0;       // the plan update's time
};

// What an analysis run looks at, as its screen saves it.
struct AnalysisChoice {
    Date from;
    Date to;
    std::string timescale = "Weekly";
};

class PlanRoad {
public:
    // Filters are saved for the context's logon under filterID.
    explicit PlanRoad(OrlanShared::CallerContext context, std::int32_t filterID = 1);

    // An add-plan (delete-plan) run holding the projects, each with the plan values given.
    RoadRun SelectAddPlans(const std::vector<std::string>& projectCodes, const ProjectScheduler::ProjectPlanValues& values);
    RoadRun SelectDeletePlans(const std::vector<std::string>& projectCodes);
    // An add-calendar (add-resource) run of every work calendar (employee) into every project's plan.
    RoadRun SelectAddCalendars();
    RoadRun SelectAddResources();
    // An actual-work run of the lines of the days from `from` to `to` booked
    // to a plan task; the lines the plans cannot take are left out of the
    // run and counted in `refused`.
    RoadRun SelectActualWork(Date from, Date to, double& taken, double& refused);
    // An analysis run of every project's actual and planned work.
    RoadRun SelectAnalysis(const AnalysisChoice& choice);

    // Checks the run as the front-end does, with the planning application
    // closed, then carries it out; false when refused or not carried out.
    bool CarryOut(RoadRun& run);
    // The analysis plan's name (code, "-", title) of the last run carried out.
    const std::string& AnalysisPlanName() const { return analysisPlan_; }

private:
    RoadRun AddRun(ProjectScheduler::RunType type, const std::string& title);
    RoadRun SelectPlans(ProjectScheduler::RunType type, const std::string& title,
                        const std::vector<std::string>& projectCodes, const ProjectScheduler::ProjectPlanValues& values);
    void SaveFilter(const std::string& form, const std::string& option, const std::string& columns,
                    const std::string& values, const std::vector<Variant>& parameters);
    void TickReview(const std::string& table, const std::string& prefix, const std::string& column = "Select");
    // The project side of a run from every project, ticked.
    bool SelectProjects(const RoadRun& run);

    OrlanShared::CallerContext context_;
    std::int32_t filterID_;
    std::string analysisPlan_;
    std::optional<Date> lastRunEnded_;
};

}  // namespace orlan::planroad
