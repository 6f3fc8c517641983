// An employee's planned timesheet week and a quarter's time usage for every
// employee, over the mirror of 20 plans with 2,000 assignments and 26 weeks
// of weekday work, on SQLite and, when ORLAN_BENCH_PG_URL names a server, on
// PostgreSQL. Prints the week's time against 50 ms and the time-phased rows
// of the quarter per second against 50,000, and checks that the hours stored
// are the hours planned on both back ends.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "BenchDatabase.h"
#include "BenchRuns.h"
#include "BenchReport.h"
#include "BenchSql.h"
#include "CommonKit/CommonKit.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanTime.h"
#include "orlan/data/Recordset.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Value.h"

namespace {

using namespace orlan;
using bench::FreshDatabase;
using bench::Target;

// With 20 projects found, the mirror holds 20 plans x 100 tasks x 130 weekdays = 260,000
// time-phased rows; changing a size here changes the load behind both targets.
constexpr int kPlans = 20;
constexpr int kEmployees = 100;
constexpr int kTasksPerPlan = 100;  // one assignment each: 2,000 assignments
constexpr int kWeeks = 26;
constexpr double kWeekTargetMs = 50;
constexpr double kUsageTargetRowsPerSecond = 50000;
constexpr int kWeekRuns = 10;

// One back end's figures: Run fills them in, and the counters in Register and the printout in
// Report read them.
struct Result {
    double weekMs = 0;
    int weekRows = 0;
    double usageSeconds = 0;
    data::StatementCounts usageCounts;
    double usageCpuSeconds = 0;  // the process's own time, less what a busy machine adds
    long quarterRows = 0;
    double plannedHours = 0;  // in the mirror, over the quarter
    double storedHours = 0;   // in the usage rows
    // Joined with && after each build, so one failed build leaves it false whatever the later ones
    // return.
    bool answers = true;
};
std::map<std::string, Result> results;

using bench::DateText;
using bench::FirstMonday;
using bench::Quoted;
using bench::RowBatch;
using bench::Scalar;

// The sample firm with its projects' plans mirrored, the work starting on the date.
void AddMirror(const data::ConnectionPtr& connection, Date start) {
    std::vector<std::string> projects, names;
    {
        data::Recordset rs;
        rs.Open("SELECT \"Project Code\" FROM PROJECT ORDER BY \"Project Code\"", connection);
        // A project's place in this list, counted from 1, becomes its PROJ_ID. A firm with fewer
        // than kPlans projects gets fewer plans, as the loop below runs over what was found.
        for (; !rs.IsEOF() && projects.size() < kPlans; rs.MoveNext()) projects.push_back(CStr(rs.Fields(0L).Value()));
        rs.Close();
        // The place of a name, counted from 1, is its RES_UID in every plan.
        rs.Open("SELECT \"Employee Name\" FROM vwORLANEMPLOYEE ORDER BY \"Employee Number\"", connection);
        for (; !rs.IsEOF(); rs.MoveNext()) names.push_back(CStr(rs.Fields(0L).Value()));
    }
    connection->BeginTrans();
    RowBatch plans(*connection, "INSERT INTO MSP_PROJECTS_Lite (PROJ_ID, PROJ_NAME)");
    RowBatch crossReferences(*connection, "INSERT INTO ProjectMSPPlanCrossReference (ProjectCode, MSP_PROJ_ID)");
    RowBatch resources(*connection, "INSERT INTO MSP_RESOURCES_Lite (PROJ_ID, RES_UID, RES_NAME)");
    RowBatch tasks(*connection,
                   "INSERT INTO MSP_TASKS_Lite (PROJ_ID, TASK_UID, TASK_ID, TASK_NAME, TASK_IS_SUMMARY, "
                   "TASK_START_DATE, TASK_FINISH_DATE, TASK_WORK, TASK_ACT_WORK, TASK_REM_WORK, TASK_DUR)");
    RowBatch assignments(*connection,
                         "INSERT INTO MSP_ASSIGNMENTS_Lite (PROJ_ID, ASSN_UID, TASK_UID, RES_UID, ASSN_START_DATE, "
                         "ASSN_FINISH_DATE, ASSN_WORK, ASSN_ACT_WORK, ASSN_REM_WORK, ASSN_BASE_WORK, ASSN_UNITS)");
    RowBatch work(*connection, "INSERT INTO MSP_TIMEPHASED_DATA_Lite (PROJ_ID, TD_UID, TD_FIELD_ID, TD_CATEGORY, "
                               "TD_REF_UID, TD_DATE, TD_VALUE)");
    // Day 26 x 7 - 3 = 179 counted from start, the fifth day of the last week and so the last day
    // given work below.
    const Date finish = DateAdd("d", kWeeks * 7 - 3, start);
    for (int plan = 1; plan <= static_cast<int>(projects.size()); ++plan) {
        const std::string id = std::to_string(plan);
        plans.Add(id + ", " + Quoted(projects[plan - 1] + "-Bench.mpp"));
        crossReferences.Add(Quoted(projects[plan - 1]) + ", " + id);
        for (std::size_t r = 0; r < names.size(); ++r)
            resources.Add(id + ", " + std::to_string(r + 1) + ", " + Quoted(names[r]));
        // Restarts at 1 for each plan, as the task and assignment numbers do: a row is identified
        // by PROJ_ID and its number together.
        long tdUID = 1;
        for (int task = 1; task <= kTasksPerPlan; ++task) {
            const std::string uid = std::to_string(task);
            // Spreads the tasks over the employees. With 100 names, plan 1's task 1 goes to (7 +
            // 1) % 100 + 1 = resource 9, and a plan's 100 tasks reach each resource once. The + 1
            // keeps the result within the RES_UIDs 1 to names.size().
            const int resource = (plan * 7 + task) % static_cast<int>(names.size()) + 1;
            tasks.Add(id + ", " + uid + ", " + uid + ", 'Task " + uid + "', 0, " + DateText(start) + ", " +
                      DateText(finish) + ", 0, 0, 0, 0");
            // The assignment takes its task's number as ASSN_UID. The time-phased rows below carry
            // the same number in TD_REF_UID, and Run relies on it to find the first task's
            // assignment.
            assignments.Add(id + ", " + uid + ", " + uid + ", " + std::to_string(resource) + ", " + DateText(start) +
                            ", " + DateText(finish) + ", 0, 0, 0, 0, 1");
            for (int day = 0; day < kWeeks * 7; ++day) {
                const Date date = DateAdd("d", day, start);
                // Counted from start, so the days skipped are Saturday and Sunday only when start
                // is a Monday.
                if (day % 7 >= 5) continue;  // weekdays only
                // Between 120 and 360 minutes, changing with task and day: task 1 on day 0 gets
                // 120 + 1 x 60 = 180 minutes. It is stored times 1000, as 180000, which Run's
                // division by 60000 turns back into 3 hours.
                const double minutes = 120 + ((task + day) % 5) * 60;
                work.Add(id + ", " + std::to_string(tdUID++) + ", 1, 3, " + uid + ", " + DateText(date) + ", " +
                         std::to_string(minutes * 1000));
            }
        }
    }
    // The batches outlive the commit, so rows they still hold must be written here to belong to
    // the transaction.
    for (RowBatch* batch : {&plans, &crossReferences, &resources, &tasks, &assignments, &work}) batch->Flush();
    connection->CommitTrans();
}

// The components keep the connection they were given or opened for as long
// as they live: the last run's database would stay open under this run's.
void ForgetConnections() {
    bench::ReleaseConnections({&ProjectScheduler::ThisComponent(), &CommonKit::ThisComponent()});
}

Result Run(const Target& target) {
    // Has to come before the fresh firm is made, while the components may still hold the last
    // run's connection.
    ForgetConnections();
    const data::ConnectionPtr connection =
        bench::FreshSampleFirm(target, {.employees = kEmployees, .projects = kPlans, .weeksOfHistory = 1});
    const Date start = FirstMonday(connection);
    AddMirror(connection, start);

    Result result;
    const OrlanShared::CallerContext context = bench::ContextFor(target, connection, "bench", "RESRP001",
                                                                 sample::kSampleCompanyID, sample::kSampleCurrencyCode);
    ProjectScheduler::clsMSPPlanTime planTime;
    // Both builds use this one object, so its initialisation stays outside both timings.
    planTime.pInitializeMSPPlanTime(context);

    // A week in the middle, for the employee of the first plan's first task.
    data::Recordset employee;
    // Asks the view for the number, since the mirror knows employees by name and RES_UID only.
    employee.Open("SELECT \"Employee Number\" FROM vwORLAN_PRP_RES_ProjectAnalysis_PlanAssignment "
                  "WHERE PROJ_ID = 1 AND ASSN_UID = 1", connection);
    const std::string employeeNumber = CStr(employee.Fields(0L).Value());
    employee.Close();
    // Day 13 x 7 + 6 = 97, the last day of the fourteenth week.
    const Date weekEnd = DateAdd("d", 13 * 7 + 6, start);
    double weekSeconds = 0;
    for (int run = 0; run < kWeekRuns; ++run) {
        const auto began = std::chrono::steady_clock::now();
        // The build stands to the left of &&, so it is carried out and timed even after an earlier
        // one failed; the other way round, a failure would skip the later builds and flatter the
        // mean.
        result.answers = planTime.pBuildTimesheetEntryPlanWorkfile(employeeNumber, weekEnd) && result.answers;
        weekSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    }
    result.weekMs = weekSeconds / kWeekRuns * 1000;
    result.weekRows = static_cast<int>(Scalar(connection, "SELECT COUNT(*) FROM wkTimesheetPlanTasks"));

    // A quarter from the fifth week on.
    const Date from = DateAdd("d", 28, start);
    const Date to = DateAdd("d", 90, from);
    // Both ends are included: 91 days with 65 weekdays, or 65 x 2,000 = 130,000 rows for 20 plans.
    // Comparing with the day after the last also takes in values with a time on that last day.
    const std::string quarter = "TD_DATE >= " + DateText(from) + " AND TD_DATE < " + DateText(DateAdd("d", 1, to));
    result.quarterRows = static_cast<long>(Scalar(connection, "SELECT COUNT(*) FROM MSP_TIMEPHASED_DATA_Lite WHERE " + quarter));
    // Taken from the mirror before the build, as the figure the stored hours are checked against.
    // The 130,000 rows average 4 hours, about 520,000 hours in all.
    result.plannedHours =
        Scalar(connection, "SELECT SUM(TD_VALUE) FROM MSP_TIMEPHASED_DATA_Lite WHERE " + quarter) / 60000.0;
    // Started after the queries for the expected figures and stopped before the one for the stored
    // hours, so the statement counts leave those checks out.
    bench::StepMeter meter;
    const auto began = std::chrono::steady_clock::now();
    const std::clock_t cpuBegan = std::clock();
    result.answers = planTime.pBuildTimeUsagePlanAnalysisWorkfile(from, to, false) && result.answers;
    result.usageSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    result.usageCounts = meter.Stop().counts;
    // std::clock counts this process's processor time alone: SQLite's work runs inside the process
    // and is included, a PostgreSQL server's is not.
    result.usageCpuSeconds = static_cast<double>(std::clock() - cpuBegan) / CLOCKS_PER_SEC;
    result.storedHours = Scalar(connection, "SELECT SUM(wkfuPlanWorkHours) FROM wkProjectPlanAnalysisDetail "
                                            "WHERE wkfuMode = 'USAGE'");
    bench::PrintLoggedErrors(target.name, connection);
    return result;
}

void Register(const Target& target) {
    bench::RegisterRun(
        "plan-time/" + target.name, [target] { return Run(target); }, results, target.name,
        [](const Result& result) { return result.weekMs / 1000 + result.usageSeconds; },
        [](const Result& result, benchmark::UserCounters& counters) {
            counters["week ms"] = result.weekMs;
            counters["usage rows/s"] = result.quarterRows / result.usageSeconds;
        });
}

// Prints each back end's times against the targets; false when a build
// failed or stored other hours than the plans hold.
bool Report() {
    bool sound = true;
    for (const auto& [target, result] : results) {
        const double perSecond = result.quarterRows / result.usageSeconds;
        // The tolerance is relative: for 520,000 planned hours the stored ones may differ by less
        // than 0.52. The strict comparison also makes a quarter without planned hours fail.
        const bool same = std::abs(result.storedHours - result.plannedHours) < 1e-6 * result.plannedHours;
        std::printf("%s: planned week of %d tasks; quarter's time usage %ld rows in %.2f s (%.0f rows per second of "
                    "its own time); %.0f hours stored of %.0f planned%s\n",
                    target.c_str(), result.weekRows, result.quarterRows, result.usageSeconds,
                    result.quarterRows / result.usageCpuSeconds, result.storedHours, result.plannedHours,
                    result.answers ? "" : " (a build FAILED)");
        bench::ReportTarget({"plan-time", "planned week", target}, result.weekMs, "ms", kWeekTargetMs);
        const bench::Step usage{"plan-time", "quarter's time usage", target};
        bench::ReportTarget(usage, perSecond, "rows/s", kUsageTargetRowsPerSecond);
        bench::ReportCounts(usage, result.usageCounts, static_cast<double>(result.quarterRows), "row");
        // A missed target leaves the result sound; only a failed build or differing hours make it
        // false. The printed line marks a failed build, while differing hours show just in its two
        // figures.
        if (!result.answers || !same) sound = false;
    }
    return sound;
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    return bench::RunAndReportEach(argc, argv, "orlan-bench-plantime.db", Register, Report);
}
