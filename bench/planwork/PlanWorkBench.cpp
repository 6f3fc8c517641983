// Approved timesheet days written into the project plans as actual work: 20
// plans of 25 tasks and 20 resources, each given 500 days (20 employees over
// 25 weekdays, on tasks half of which already hold the employee's
// assignment), saved through the plan-save add-in, on SQLite and, when
// ORLAN_BENCH_PG_URL names a server, on PostgreSQL. Prints the days written
// per second against 1,000 and checks that each saved plan holds the hours.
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
#include "CommonKit/CommonKit.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ScheduleSync/PlanSaveAddIn.h"
#include "ScheduleSync/ScheduleSync.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/Schema.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/project/Application.h"
#include "orlan/project/Assignment.h"
#include "orlan/project/Plan.h"
#include "orlan/project/Project.h"
#include "orlan/project/Task.h"
#include "orlan/registry/Registry.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Value.h"

namespace {

using namespace orlan;
using bench::FreshDatabase;
using bench::Target;

constexpr int kPlans = 20;
constexpr int kEmployees = 20;
constexpr int kTasksPerPlan = 25;
constexpr int kWeeks = 5;  // 25 weekdays of every employee on every plan
constexpr double kTargetDaysPerSecond = 1000;
constexpr const char* kRunType = "Update Actual Work";
constexpr std::int32_t kRunNumber = 1;
// Every employee's assignment on its task of every plan, half of them made by the update.
constexpr long kAssignments = static_cast<long>(kPlans) * kEmployees;

struct Result {
    double seconds = 0;
    data::StatementCounts counts;
    long days = 0;
    double hoursWritten = 0;  // the rows' hours
    double hoursSaved = 0;    // the saved plans' actual work
    long assignmentsMirrored = 0;
    bool answers = true;
};
std::map<std::string, Result> results;

struct BenchProject {
    std::string code;
    std::string title;
};

std::filesystem::path WorkFolder() {
    return std::filesystem::temp_directory_path() / ("orlan-bench-planwork-" + std::to_string(::getpid()));
}

using bench::Quoted;

// The planning application's version, where the plan update checks for it, in hives of the run's own.
void RegisterPlanningApplication(const std::filesystem::path& hives) {
    std::filesystem::create_directories(hives);
    ::setenv("ORLAN_REGISTRY_DIR", hives.c_str(), 1);
    registry::Key key;
    if (registry::RegCreateKeyEx(registry::HKEY_CLASSES_ROOT, "MSProject.Application\\CurVer", registry::KEY_ALL_ACCESS,
                                 key) != registry::ERROR_SUCCESS ||
        registry::WriteText(key, "", "MSProject.Application.14") != registry::ERROR_SUCCESS)
        throw std::runtime_error("the registry cannot be written in " + hives.string());
}

// Every plan: the tasks, the employees as resources, and each employee
// assigned to the task of its even days (the odd ones are made by the update).
void WritePlans(const std::filesystem::path& root, const std::vector<BenchProject>& projects,
                const std::vector<std::string>& employees) {
    project::Application& app = project::Application::Instance();
    for (std::size_t p = 0; p < projects.size(); ++p) {
        app.NewPlan();
        for (long task = 1; task <= kTasksPerPlan; ++task)
            app.SetTaskField("Name", Variant("Task " + std::to_string(task)), task);
        for (std::size_t e = 0; e < employees.size(); ++e)
            app.SetResourceField("Name", Variant(employees[e]), static_cast<long>(e + 1));
        for (std::size_t e = 0; e < employees.size(); e += 2)
            app.ActivePlan().Tasks().Item(static_cast<int>((e + p) % kTasksPerPlan + 1)).Assignments().Add(
                static_cast<long>(e + 1), 1.0);
        app.SavePlanAs(OrlanShared::modProjectResourcePlanning::PlanFilePath(root.string(), projects[p].code,
                                                                             projects[p].title));
        app.ClosePlan(0);
    }
}

// The rows an actual-work run reads for each project: one per employee and
// day, by employee and day, on the employee's task of the plan.
double AddRunRows(data::Connection& connection, const std::vector<BenchProject>& projects,
                  const std::vector<std::pair<std::string, std::string>>& employees, Date monday) {
    data::ApplyDdl(connection,
                   "CREATE TABLE BenchActualWorkRows (RowID INTEGER NOT NULL PRIMARY KEY, pprtProjectCode VARCHAR(20) NULL, "
                   "pprtEmployeeNumber VARCHAR(20) NULL, \"Employee Name\" VARCHAR(60) NULL, \"Todays Date\" DATETIME NULL, "
                   "MSP_TASK_UID INTEGER NULL, SumOfACTUALHours FLOAT NULL);");
    double hours = 0;
    long row = 0;
    connection.BeginTrans();
    std::string values;
    auto flush = [&] {
        if (values.empty()) return;
        connection.Execute("INSERT INTO BenchActualWorkRows (RowID, pprtProjectCode, pprtEmployeeNumber, "
                           "\"Employee Name\", \"Todays Date\", MSP_TASK_UID, SumOfACTUALHours) VALUES " + values);
        values.clear();
    };
    for (std::size_t p = 0; p < projects.size(); ++p)
        for (std::size_t e = 0; e < employees.size(); ++e)
            for (int day = 0; day < kWeeks * 7; ++day) {
                if (day % 7 >= 5) continue;
                const double dayHours = 4 + static_cast<double>((e + p + day) % 9) / 2;
                hours += dayHours;
                const long taskUID = static_cast<long>((e + p) % kTasksPerPlan + 1);
                values += (values.empty() ? "(" : ", (") + std::to_string(++row) + ", " + Quoted(projects[p].code) + ", " +
                          Quoted(employees[e].first) + ", " + Quoted(employees[e].second) + ", '" +
                          FormatDate(DateAdd("d", day, monday), "yyyy-mm-dd") + " 00:00:00', " +
                          std::to_string(taskUID) + ", " + std::to_string(dayHours) + ")";
                if (row % 500 == 0) flush();
            }
    flush();
    connection.CommitTrans();
    return hours;
}

// The components keep the connection they were given or opened for as long
// as they live: the last run's database would stay open under this run's.
void ForgetConnections() {
    bench::ReleaseConnections(
        {&ProjectScheduler::ThisComponent(), &CommonKit::ThisComponent(), &ScheduleSync::ThisComponent()});
}

// The actual work the saved plans hold, in hours.
double SavedActualHours(const std::filesystem::path& root, const std::vector<BenchProject>& projects) {
    project::Application& app = project::Application::Instance();
    double minutes = 0;
    for (const BenchProject& p : projects) {
        app.OpenPlan(OrlanShared::modProjectResourcePlanning::PlanFilePath(root.string(), p.code, p.title), "",
                     std::nullopt, true);
        const project::TaskList tasks = app.ActivePlan().Tasks();
        for (int t = 1; t <= tasks.Count(); ++t) minutes += tasks.Item(t).ActualWork();
        app.ClosePlan(0);
    }
    return minutes / 60;
}

Result Run(const Target& target) {
    ForgetConnections();
    const std::filesystem::path folder = WorkFolder();
    std::filesystem::remove_all(folder);
    const std::filesystem::path root = folder / "plans";
    std::filesystem::create_directories(root);
    RegisterPlanningApplication(folder / "registry");

    const data::ConnectionPtr connection =
        bench::FreshSampleFirm(target, {.employees = kEmployees, .projects = kPlans, .weeksOfHistory = 1});
    connection->Execute("UPDATE ProjectOrlanParameters SET prapMSProjectPlanStorageRootPath = ?", {Variant(root.string())});

    std::vector<BenchProject> projects;
    std::vector<std::pair<std::string, std::string>> employees;
    std::vector<std::string> names;
    {
        data::Recordset rs;
        rs.Open("SELECT \"Project Code\", \"Project Title\" FROM PROJECT ORDER BY \"Project Code\"", connection);
        for (; !rs.IsEOF() && projects.size() < kPlans; rs.MoveNext())
            projects.push_back({CStr(rs.Fields(0L).Value()), CStr(rs.Fields(1L).Value())});
        rs.Close();
        rs.Open("SELECT \"Employee Number\", \"Employee Name\" FROM vwORLANEMPLOYEE ORDER BY \"Employee Number\"",
                connection);
        for (; !rs.IsEOF() && employees.size() < kEmployees; rs.MoveNext()) {
            employees.emplace_back(CStr(rs.Fields(0L).Value()), CStr(rs.Fields(1L).Value()));
            names.push_back(employees.back().second);
        }
    }
    const project::ProjectObject planning;
    project::Application::Instance().SetAddIn(nullptr);
    WritePlans(root, projects, names);
    Date monday = Today();
    while (Weekday(monday) != 2) monday = DateAdd("d", 1, monday);

    Result result;
    result.hoursWritten = AddRunRows(*connection, projects, employees, monday);
    result.days = static_cast<long>(projects.size() * employees.size()) * kWeeks * 5;

    // The saves mirror the plans, as the planners' saves do.
    OrlanShared::modDataAccessHandler::SaveODBCDataSource(target.connectionText);
    project::Application::Instance().SetAddIn(
        ScheduleSync::MakePlanSaveAddIn({"bench", static_cast<long>(::getpid()), "dd/mm/yyyy"}));
    const OrlanShared::CallerContext context = bench::ContextFor(target, connection, "bench", "PRJFM001",
                                                                 sample::kSampleCompanyID, sample::kSampleCurrencyCode);
    ProjectScheduler::clsMSPPlanUpdate update;
    update.pInitializeMSPPlanUpdateProjects(context);
    bench::StepMeter meter;
    const auto began = std::chrono::steady_clock::now();
    for (const BenchProject& p : projects) {
        data::Recordset rows;
        rows.Open("SELECT * FROM BenchActualWorkRows WHERE pprtProjectCode = " + Quoted(p.code) +
                      " ORDER BY pprtEmployeeNumber, \"Todays Date\"",
                  connection);
        result.answers = update.pUPDATE_MPP_For_ActualWork(kRunNumber, kRunType, rows, p.code, p.title) && result.answers;
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    result.counts = meter.Stop().counts;
    project::Application::Instance().SetAddIn(nullptr);

    result.hoursSaved = SavedActualHours(root, projects);
    {
        data::Recordset mirrored;
        mirrored.Open("SELECT COUNT(*) FROM MSP_ASSIGNMENTS_Lite WHERE RES_UID > 0", connection);
        result.assignmentsMirrored = CLng(mirrored.Fields(0L).Value());
    }
    if (bench::PrintLoggedErrors(target.name, connection) > 0) result.answers = false;
    project::Application::Instance().Quit();
    std::filesystem::remove_all(folder);
    return result;
}

void Register(const Target& target) {
    bench::RegisterRun(
        "plan-work/" + target.name, [target] { return Run(target); }, results, target.name,
        [](const Result& result) { return result.seconds; },
        [](const Result& result, benchmark::UserCounters& counters) {
            counters["days/s"] = result.days / result.seconds;
        });
}

// Prints each back end's rate against the target; false when a plan was not
// written or a saved plan holds other hours than the rows.
bool Report() {
    bool sound = true;
    for (const auto& [target, result] : results) {
        const double perSecond = result.days / result.seconds;
        const bool same = std::abs(result.hoursSaved - result.hoursWritten) < 1e-6 * result.hoursWritten;
        std::printf("%s: %ld timesheet days written into %d plans and saved in %.2f s; "
                    "%.1f hours saved of %.1f, %ld of %ld assignments mirrored%s\n",
                    target.c_str(), result.days, kPlans, result.seconds, result.hoursSaved, result.hoursWritten,
                    result.assignmentsMirrored, kAssignments, result.answers ? "" : " (an update FAILED)");
        const bench::Step step{"plan-work", "actual work", target};
        bench::ReportTarget(step, perSecond, "days/s", kTargetDaysPerSecond);
        bench::ReportCounts(step, result.counts, static_cast<double>(result.days), "day");
        if (!result.answers || !same || result.assignmentsMirrored != kAssignments) sound = false;
    }
    return sound;
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    return bench::RunAndReportEach(argc, argv, "orlan-bench-planwork.db", Register, Report);
}
