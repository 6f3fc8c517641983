// The analysis plan of a year's analysis: 50 projects, 40 employees (8 on
// each project) and 52 weeks of planned and baseline work, with actual work
// in the first 26 weeks, built weekly into the analysis plan and saved, on
// SQLite and, when ORLAN_BENCH_PG_URL names a server, on PostgreSQL. Prints
// the seconds against one minute and checks that the saved plan holds every
// project task and task, and the baseline work of the rows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BenchDatabase.h"
#include "BenchRuns.h"
#include "BenchReport.h"
#include "BenchSql.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "ProjectScheduler/AnalysisPlanRows.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "orlan/data/Recordset.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/project/Application.h"
#include "orlan/project/Plan.h"
#include "orlan/project/Project.h"
#include "orlan/registry/Registry.h"
#include "orlan/value/Value.h"

namespace {

using namespace orlan;
using bench::Quoted;
using bench::Target;

constexpr int kProjects = 50;
constexpr int kEmployees = 40;
// AddAnalysisRows steps through the employees by 5 modulo 40, which gives eight different ones. A
// ninth would land on the first again, as 8 * 5 % 40 is 0.
constexpr int kEmployeesPerProject = 8;
constexpr int kWeeks = 52;
constexpr int kWeeksWithActuals = 26;
// Holds for both back ends; unlike the counts and sums, it does not affect what Report returns.
constexpr double kTargetSeconds = 60;
constexpr std::int32_t kRunNumber = 1;
// The row count in Run has this ID written out as 1 in its SQL, so the two have to change
// together.
constexpr std::int32_t kAnalysisID = 1;
// Code and title together give the plan's file path. The plan is written, updated and reopened
// under this pair, so all three steps must use the same one.
constexpr const char* kPlanCode = "A0000001";
constexpr const char* kPlanTitle = "Analysis Project for Run 1";

// Holds the timing and both sides of the check: baseline minutes added up while the rows were
// written, and those read from the saved plan.
struct Result {
    double seconds = 0;
    data::StatementCounts counts;
    long rows = 0;
    long tasks = 0;
    double baselineMinutesRows = 0;
    double baselineMinutesSaved = 0;
    bool answers = true;
};
std::map<std::string, Result> results;

// The process ID keeps two benchmarks running at once out of each other's folder. Within one
// process the path stays the same, so Run empties it before use.
std::filesystem::path WorkFolder() {
    return std::filesystem::temp_directory_path() / ("orlan-bench-analysisplan-" + std::to_string(::getpid()));
}

// Puts the registry in a folder of the benchmark's own and enters a current version for the
// planning application there. Throws when the key cannot be made or written, as the run could not
// go on as set up.
void RegisterPlanningApplication(const std::filesystem::path& hives) {
    std::filesystem::create_directories(hives);
    ::setenv("ORLAN_REGISTRY_DIR", hives.c_str(), 1);
    // The directory variable is set before the first registry call, so the key is made under the
    // given folder. The value is written only if the key was opened, because || stops at the first
    // failure.
    registry::Key key;
    if (registry::RegCreateKeyEx(registry::HKEY_CLASSES_ROOT, "MSProject.Application\\CurVer", registry::KEY_ALL_ACCESS,
                                 key) != registry::ERROR_SUCCESS ||
        registry::WriteText(key, "", "MSProject.Application.14") != registry::ERROR_SUCCESS)
        throw std::runtime_error("the registry cannot be written in " + hives.string());
}

// Used for the plan's resources and for the analysis rows alike, so the names agree letter for
// letter; employee 0 is "Employee 100" in both.
std::string EmployeeName(int e) { return "Employee " + std::to_string(100 + e); }
std::string ProjectCode(int p) { return "PRJ" + std::to_string(10000 + p); }

// The analysis plan as the run creates it: every employee a resource, no task yet.
void WriteAnalysisPlan(const std::filesystem::path& root) {
    project::Application& app = project::Application::Instance();
    app.NewPlan();
    // Resource rows count from 1, so employee 0 takes row 1 and employee 39 row 40. "Unallocated"
    // follows in row 41.
    for (int e = 0; e < kEmployees; ++e) app.SetResourceField("Name", Variant(EmployeeName(e)), e + 1);
    app.SetResourceField("Name", Variant("Unallocated"), kEmployees + 1);
    app.SavePlanAs(OrlanShared::modProjectResourcePlanning::PlanFilePath(root.string(), kPlanCode, kPlanTitle));
    app.ClosePlan(0);
}

// The logon's analysis rows: each project's employees week by week on its
// work task, and on its actual work task for the first half of the year.
double AddAnalysisRows(data::Connection& connection, Date firstSunday) {
    // Adds up only what the work rows carry as baseline, since the actual work rows hold a
    // baseline of 0. Run later compares this sum with the saved plan.
    double baselineMinutes = 0;
    connection.BeginTrans();
    {
        // The batch lives in a block of its own so that it is finished before CommitTrans, and its
        // last rows fall within the transaction.
        bench::RowBatch batch(connection,
                              "INSERT INTO wkProjectPlanAnalysisDetail (wkfuForecastHeaderID, wkfuMode, wkfuSystemUserID, "
                              "wkfuSystemPID, wkfuProjectCode, wkfuProjectTitle, wkfuProjectTaskName, wkfuEmployeeNumber, "
                              "wkfuEmployeeName, wkfuDate, wkfuWeekEndDate, wkfuTask_UID, wkfuCustomerName, "
                              "wkfuProjectCategoryName, wkfuProjectProfitCentreDescription, wkfuLineOfBusinessDescription, "
                              "wkfuProjectStatusDescription, wkfuIsProjectOpen, wkfuIsProjectOngoing, wkfuBudgetHours, "
                              "wkfuPlanWorkHours, wkfuBaselineWorkHours, wkfuBaselineCost, wkfuActualWorkHours)");
        for (int p = 0; p < kProjects; ++p)
            for (int k = 0; k < kEmployeesPerProject; ++k) {
                // Project 1 gets employees 3, 8, 13 and so on up to 38. The step of 3 from project
                // to project shifts the set, so that employees are shared between projects.
                const int e = (p * 3 + k * 5) % kEmployees;
                for (int week = 0; week < kWeeks; ++week) {
                    // Dates are day serials, so adding 7 moves a week on. From Sunday 5 January
                    // 2025, week 0 runs from Monday 30 December 2024.
                    const Date weekEnd(firstSunday.Serial() + 7.0 * week);
                    const Date monday(weekEnd.Serial() - 6);
                    // From 4 to 10 hours a week: project 2, its fourth employee (k = 3) and week 4
                    // give 4 + 9 % 7 = 6.
                    const double hours = 4 + (p + k + week) % 7;
                    baselineMinutes += hours * 60;
                    // A row is put together as head, task name, tail and four figures. Head covers
                    // the columns up to the project title and tail those from employee number to
                    // budget hours, so a new column must go into the right piece.
                    const std::string head = std::to_string(kAnalysisID) + ", 'UPDATE', 'bench', 1, " +
                                             Quoted(ProjectCode(p)) + ", 'Project', ";
                    const std::string tail = ", 'E" + std::to_string(100 + e) + "', " + Quoted(EmployeeName(e)) + ", " +
                                             bench::DateText(monday) + ", " + bench::DateText(weekEnd) +
                                             ", 0, 'Customer', 'Category', 'Centre', 'Business', 'Open', 1, 0, 400, ";
                    // Planned and baseline hours are equal, the cost is 90 an hour and the actual
                    // hours are 0: a 6 hour week ends in 6, 6, 540, 0.
                    batch.Add(head + Quoted(ProjectCode(p) + "-Project-Work") + tail + std::to_string(hours) + ", " +
                              std::to_string(hours) + ", " + std::to_string(hours * 90) + ", 0");
                    // Weeks 0 to 25 get a second row under another task name, with actual hours
                    // only. That makes 50 * 8 * 52 + 50 * 8 * 26 = 31,200 rows in all.
                    if (week < kWeeksWithActuals)
                        batch.Add(head + Quoted(ProjectCode(p) + "-Project-Actual Work") + tail + "0, 0, 0, " +
                                  std::to_string(hours - 1));
                }
            }
    }
    connection.CommitTrans();
    return baselineMinutes;
}

void ForgetConnections() { bench::ReleaseConnections({&ProjectScheduler::ThisComponent()}); }

// Sets up folder, registry, database, empty plan and rows, then times the query and the build
// together. Afterwards it opens the saved file to count what really reached it.
Result Run(const Target& target) {
    ForgetConnections();
    const std::filesystem::path folder = WorkFolder();
    // Clears whatever an earlier run left under this path, so that the plan checked at the end can
    // only come from this run.
    std::filesystem::remove_all(folder);
    const std::filesystem::path root = folder / "plans";
    std::filesystem::create_directories(root);
    // Done before the planning objects are first used further down, so that they find the registry
    // already in its place.
    RegisterPlanningApplication(folder / "registry");

    const data::ConnectionPtr connection = bench::FreshDatabase(target);
    // The root goes in as a parameter and needs no quoting. It is the same root that
    // WriteAnalysisPlan and the final check build their paths from.
    connection->Execute("INSERT INTO ProjectOrlanParameters (prapUniqueID, prapMSProjectPlanStorageRootPath) VALUES (1, ?)",
                        {Variant(root.string())});
    const project::ProjectObject planning;
    project::Application::Instance().SetAddIn(nullptr);
    WriteAnalysisPlan(root);

    Result result;
    // The date has to be a Sunday, because the rows take it as a week end and count back six days
    // to the Monday.
    result.baselineMinutesRows = AddAnalysisRows(*connection, DateSerial(2025, 1, 5));
    const OrlanShared::CallerContext context = bench::ContextFor(target, connection, "bench", "PRJFM001", 1, "GBP");
    ProjectScheduler::clsMSPPlanUpdate update;
    update.pInitializeMSPPlanUpdateProjects(context);

    bench::StepMeter meter;
    const auto began = std::chrono::steady_clock::now();
    data::Recordset rows;
    // The analysis ID, user and PID must match what AddAnalysisRows wrote: 1, 'bench' and 1.
    // Otherwise the build would get no rows.
    const data::Statement statement = ProjectScheduler::AnalysisPlanRowsStatement(kAnalysisID, "bench", 1, "Weekly");
    rows.Open(statement.sql, statement.parameters, connection);

    result.rows = 0;
    result.answers = update.pUPDATE_MPP_ProjectAnalysis_VIA_Workfile(kRunNumber, "Analysis", rows, kPlanCode, kPlanTitle,
                                                                    "Weekly");
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    result.counts = meter.Stop().counts;
    result.rows = static_cast<long>(bench::Scalar(
        connection, "SELECT COUNT(*) FROM wkProjectPlanAnalysisDetail WHERE wkfuForecastHeaderID = 1"));

    project::Application& app = project::Application::Instance();
    // Reads the plan back from its file, so the checks cover what was saved and not just what was
    // built.
    app.OpenPlan(OrlanShared::modProjectResourcePlanning::PlanFilePath(root.string(), kPlanCode, kPlanTitle), "",
                 std::nullopt, true);
    const project::TaskList tasks = app.ActivePlan().Tasks();
    result.tasks = tasks.Count();
    // Tasks count from 1. Only those at outline level 1, the project tasks, are added; they
    // already include the work of the tasks below them, which would otherwise count twice.
    for (int t = 1; t <= tasks.Count(); ++t)
        if (tasks.Item(t).OutlineLevel() == 1) result.baselineMinutesSaved += CDbl(tasks.Item(t).GetField("Baseline Work"));
    app.ClosePlan(0);

    // An error that was only logged also fails the run, even if the build itself reported success.
    if (bench::PrintLoggedErrors(target.name, connection) > 0) result.answers = false;
    // The application quits before the folder that holds its plan and registry is deleted.
    app.Quit();
    std::filesystem::remove_all(folder);
    return result;
}

void Register(const Target& target) {
    bench::RegisterRun(
        "analysis-plan/" + target.name, [target] { return Run(target); }, results, target.name,
        [](const Result& result) { return result.seconds; },
        [](const Result& result, benchmark::UserCounters& counters) {
            counters["rows"] = static_cast<double>(result.rows);
        });
}

// Prints each back end's time against the minute; false when the build
// failed or the saved plan lacks a task or baseline work of the rows.
bool Report() {
    bool sound = true;
    // Three for each project, 150 in all: the project task and, beneath it, the work task and the
    // actual work task.
    constexpr long kTasks = kProjects * 3;
    for (const auto& [target, result] : results) {
        // Allows a millionth of the rows' total, so 8 minutes on 8,000,000. As the comparison is
        // strict, a total of zero fails rather than passing as equal.
        const bool same = std::abs(result.baselineMinutesSaved - result.baselineMinutesRows) < 1e-6 * result.baselineMinutesRows;
        std::printf("%s: analysis plan of %d projects, %d employees and %d weeks (%ld analysis rows) built and saved in "
                    "%.2f s; %ld of %ld tasks, %.0f of %.0f baseline minutes in the project tasks%s\n",
                    target.c_str(), kProjects, kEmployees, kWeeks, result.rows, result.seconds, result.tasks, kTasks,
                    result.baselineMinutesSaved, result.baselineMinutesRows, result.answers ? "" : " (the build FAILED)");
        const bench::Step step{"analysis-plan", "build and save", target};
        bench::ReportTarget(step, result.seconds, "s", kTargetSeconds);
        bench::ReportCounts(step, result.counts, static_cast<double>(result.rows), "analysis row");
        if (!result.answers || !same || result.tasks != kTasks) sound = false;
    }
    return sound;
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    return bench::RunAndReportEach(argc, argv, "orlan-bench-analysisplan.db", Register, Report);
}
