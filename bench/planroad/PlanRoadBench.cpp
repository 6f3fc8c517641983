// The plan road on a sample firm of 100 employees, 50 projects and 26 weeks
// of time, every line booked to a plan task: a plan for every project from
// the template, sharing the resource pool; every work calendar and every
// employee into the plans; the 26 weeks written into the plans as actual
// work; an analysis of every project. Each run is chosen through the
// selections and timed as the plan update carries it out, on SQLite and,
// when ORLAN_BENCH_PG_URL names a server, on PostgreSQL; every plan is
// saved through the plan-save add-in. Prints each run's rows a second; the
// actual-work run's target is 2,000 timesheet days a second on SQLite.
// ORLAN_BENCH_EMPLOYEES (say "10") runs a firm of that many employees and
// half as many projects.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BenchDatabase.h"
#include "BenchRuns.h"
#include "BenchSql.h"
#include "CommonKit/CommonKit.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "PlanRoad.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ScheduleSync/PlanSaveAddIn.h"
#include "ScheduleSync/ScheduleSync.h"
#include "orlan/data/Recordset.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/project/Application.h"
#include "orlan/project/Plan.h"
#include "orlan/project/Project.h"
#include "orlan/registry/Registry.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/sample/SampleTimesheets.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace {

using namespace orlan;
using bench::Target;
using planroad::RoadRun;

constexpr int kEmployees = 100;
constexpr int kProjects = 50;
constexpr int kWeeks = 26;
constexpr double kTargetDaysPerSecond = 2000;
constexpr const char* kPool = "Resource Pool.mpp";
constexpr const char* kTemplateTasks[] = {"Initiate", "Design", "Build", "Hand over"};
constexpr long kDesignTaskUID = 2, kBuildTaskUID = 3;
// The lines the weeks add: an item number of their own, in the sample's
// charge process, waiting for the supervisor.
constexpr int kTimeItem = 101;
constexpr int kChargeProcess = 1;
constexpr int kSubmittedStage = 111;

// The road's runs, in the order they are taken.
enum Step { kAddPlans, kAddCalendars, kAddResources, kActualWork, kAnalysis, kSteps };
constexpr const char* kStepNames[kSteps] = {"add-plans", "add-calendars", "add-resources", "actual-work", "analysis"};
constexpr const char* kRowNames[kSteps] = {"plans", "calendars x plans", "employees x plans", "timesheet days",
                                           "projects"};

struct Result {
    double seconds = 0;
    long rows = 0;
    bool done = false;
};
std::map<std::string, std::map<int, Result>> results;

struct FirmSize {
    int employees = kEmployees;
    int projects = kProjects;
};

FirmSize SizeToRun() {
    FirmSize size;
    // Two employees at least: the firm's projects are half its employees.
    if (const int employees = bench::SizeFrom("ORLAN_BENCH_EMPLOYEES", {.usual = 0, .smallest = 20}, 2); employees > 0) {
        size.employees = employees;
        size.projects = employees / 2;
    }
    return size;
}

// One back end's firm, kept from one run of the road to the next.
struct Firm {
    std::filesystem::path folder;
    data::ConnectionPtr connection;
    std::unique_ptr<project::ProjectObject> planning;
    std::unique_ptr<planroad::PlanRoad> road;
    std::vector<std::string> projects;
};
std::map<std::string, std::unique_ptr<Firm>> firms;

void RegisterPlanningApplication(const std::filesystem::path& hives) {
    std::filesystem::create_directories(hives);
    ::setenv("ORLAN_REGISTRY_DIR", hives.c_str(), 1);
    registry::Key key;
    if (registry::RegCreateKeyEx(registry::HKEY_CLASSES_ROOT, "MSProject.Application\\CurVer", registry::KEY_ALL_ACCESS,
                                 key) != registry::ERROR_SUCCESS ||
        registry::WriteText(key, "", "MSProject.Application.14") != registry::ERROR_SUCCESS)
        throw std::runtime_error("the registry cannot be written in " + hives.string());
}

// The components keep the connection they were given for as long as they
// live: the last back end's database would stay open under this one's.
void ForgetConnections() {
    bench::ReleaseConnections(
        {&ProjectScheduler::ThisComponent(), &CommonKit::ThisComponent(), &ScheduleSync::ThisComponent()});
}

// The installation's project template (tasks 1 to 4), analysis template and empty resource pool.
void WritePlanningFiles(const std::filesystem::path& root) {
    project::Application& app = project::Application::Instance();
    app.NewPlan();
    app.ActivePlan().SetDocumentProperty("Publisher", "ORLAN");
    for (std::size_t i = 0; i < std::size(kTemplateTasks); ++i)
        app.SetTaskField("Name", Variant(kTemplateTasks[i]), static_cast<long>(i + 1));
    app.SavePlanAs((root / "Project Template.mpt").string());
    app.ClosePlan(0);
    app.NewPlan();
    app.ActivePlan().SetDocumentProperty("Publisher", "ORLAN");
    app.SavePlanAs((root / "Analysis Template.mpt").string());
    app.ClosePlan(0);
    app.NewPlan();
    app.SavePlanAs((root / kPool).string());
    app.ClosePlan(0);
}

// Every employee's consulting on a project of their own, Monday to Friday of
// each of the weeks to last week's, submitted for approval.
void AddWeeksOfTime(data::Connection& connection, const std::vector<std::string>& employees,
                    const std::vector<std::string>& projects) {
    const Date lastWeek = planroad::LastWeekEnd();
    std::set<std::pair<std::string, double>> headers;
    {
        data::Recordset rs;
        rs.Open("SELECT \"Employee Number\", \"Week End Date\" FROM DAYSHEETHEADER", connection.shared_from_this());
        for (; !rs.IsEOF(); rs.MoveNext())
            headers.emplace(CStr(rs.Fields(0L).Value()), CDate(rs.Fields(1L).Value()).Serial());
    }
    connection.BeginTrans();
    {
        bench::RowBatch header(connection, "INSERT INTO DAYSHEETHEADER (\"Employee Number\", \"Week End Date\", "
                                           "EmployeeCompanyID)");
        bench::RowBatch line(connection,
                             "INSERT INTO DAYSHEETDETAIL (\"Week End Date\", \"Employee Number\", \"Item Number\", "
                             "\"Todays Date\", \"Project Code\", ServiceID, EmployeeCompanyID, ProjectCompanyID, Hours, "
                             "Billable, ServiceChargeBasis, TimeApprovalChargeProcessID, TimeApprovalChargeStageID)");
        for (std::size_t e = 0; e < employees.size(); ++e) {
            const std::string& employee = employees[e];
            const std::string& project = projects[e % projects.size()];
            for (int w = 0; w < kWeeks; ++w) {
                const Date week(lastWeek.Serial() - 7.0 * w);
                if (headers.emplace(employee, week.Serial()).second)
                    header.Add(bench::Quoted(employee) + ", " + bench::DateText(week) + ", " +
                               std::to_string(sample::kSampleCompanyID));
                for (int d = 6; d >= 2; --d)  // Monday to Friday
                    line.Add(bench::DateText(week) + ", " + bench::Quoted(employee) + ", " + std::to_string(kTimeItem) + ", " + bench::DateText(Date(week.Serial() - d)) +
                             ", " + bench::Quoted(project) + ", 'CONSULT', 1, 1, " + std::to_string(4 + (e + d) % 5) +
                             ", 1, 'TM', " + std::to_string(kChargeProcess) + ", " + std::to_string(kSubmittedStage));
            }
        }
    }
    connection.CommitTrans();
}

Firm& SetUpFirm(const Target& target) {
    firms.erase(target.name);
    ForgetConnections();
    project::Application::Instance().Quit();
    project::Application::Instance().SetAddIn(nullptr);
    auto firm = std::make_unique<Firm>();
    firm->folder = std::filesystem::temp_directory_path() /
                   ("orlan-bench-planroad-" + std::to_string(::getpid()) + "-" + target.name);
    std::filesystem::remove_all(firm->folder);
    const std::filesystem::path root = firm->folder / "plans";
    std::filesystem::create_directories(root);
    RegisterPlanningApplication(firm->folder / "registry");

    const FirmSize firmSize = SizeToRun();
    firm->connection = bench::FreshSampleFirm(
        target, {.employees = firmSize.employees, .projects = firmSize.projects, .weeksOfHistory = kWeeks});
    firm->connection->Execute(
        "UPDATE ProjectOrlanParameters SET prapMSProjectPlanStorageRootPath = ?, "
        "prapMSProjectAnalysisProjectPlanTemplate = ?",
        {Variant(root.string()), Variant((root / "Analysis Template.mpt").string())});
    std::vector<std::string> employees;
    {
        data::Recordset rs;
        rs.Open("SELECT \"Project Code\" FROM PROJECT ORDER BY \"Project Code\"", firm->connection);
        for (; !rs.IsEOF(); rs.MoveNext()) firm->projects.push_back(CStr(rs.Fields(0L).Value()));
        rs.Close();
        rs.Open("SELECT \"Employee Number\" FROM EMPLOYEE ORDER BY \"Employee Number\"", firm->connection);
        for (; !rs.IsEOF(); rs.MoveNext()) employees.push_back(CStr(rs.Fields(0L).Value()));
    }
    AddWeeksOfTime(*firm->connection, employees, firm->projects);
    // Every line booked to a plan task: design to Design, the rest to Build.
    firm->connection->Execute("UPDATE DAYSHEETDETAIL SET MSP_TASK_UID = ? WHERE ServiceID = 'DESIGN'",
                              {Variant(kDesignTaskUID)});
    firm->connection->Execute(
        "UPDATE DAYSHEETDETAIL SET MSP_TASK_UID = ? WHERE ServiceID IS NULL OR ServiceID <> 'DESIGN'",
        {Variant(kBuildTaskUID)});

    firm->planning = std::make_unique<project::ProjectObject>();
    WritePlanningFiles(root);
    // The saves mirror the plans, as the planners' saves do.
    OrlanShared::modDataAccessHandler::SaveODBCDataSource(target.connectionText);
    project::Application::Instance().SetAddIn(
        ScheduleSync::MakePlanSaveAddIn({sample::kSampleApproverUserID, 1, "dd/mm/yyyy"}));
    firm->road = std::make_unique<planroad::PlanRoad>(bench::ContextFor(
        target, firm->connection, sample::kSampleApproverUserID, "PRJFM001", sample::kSampleCompanyID,
        sample::kSampleCurrencyCode));
    return *firms.emplace(target.name, std::move(firm)).first->second;
}

void TearDownFirm(const Target& target) {
    const auto found = firms.find(target.name);
    if (found == firms.end()) return;
    const std::filesystem::path folder = found->second->folder;
    project::Application::Instance().SetAddIn(nullptr);
    project::Application::Instance().Quit();
    firms.erase(found);
    std::filesystem::remove_all(folder);
}

long Count(const data::ConnectionPtr& connection, const std::string& sql) {
    return static_cast<long>(bench::Scalar(connection, sql));
}

// Selects the step's run (not timed) and carries it out (timed).
Result Measure(const Target& target, Step step) {
    Firm& firm = step == kAddPlans ? SetUpFirm(target) : *firms.at(target.name);
    planroad::PlanRoad& road = *firm.road;
    RoadRun run;
    switch (step) {
        case kAddPlans: {
            ProjectScheduler::ProjectPlanValues values;
            values.scheduleFrom = 1;
            values.startDate = values.finishDate = values.currentDate = values.statusDate = Date(std::floor(Now().Serial()));
            values.calendarName = "Standard";
            values.shareResources = true;
            values.resourcePoolName = kPool;
            values.resourcePoolTakesPrecedence = true;
            values.priority = 500;
            values.templateFilename = (firm.folder / "plans" / "Project Template.mpt").string();
            run = road.SelectAddPlans(firm.projects, values);
            break;
        }
        case kAddCalendars: run = road.SelectAddCalendars(); break;
        case kAddResources: run = road.SelectAddResources(); break;
        case kActualWork: {
            const Date lastWeek = planroad::LastWeekEnd();
            double taken = 0, refused = 0;
            run = road.SelectActualWork(Date(lastWeek.Serial() - 7.0 * kWeeks + 1), lastWeek, taken, refused);
            std::printf("%s: %.0f timesheet lines taken into the run, %.0f refused\n", target.name.c_str(), taken, refused);
            break;
        }
        case kAnalysis: run = road.SelectAnalysis({DateSerial(2020, 1, 1), DateSerial(2030, 12, 31), "Weekly"}); break;
        case kSteps: break;
    }
    Result result;
    result.done = road.CarryOut(run);
    result.seconds = std::max(run.seconds, 1e-6);
    const std::string where = " FROM ProjectPlanRunControl WHERE pprcRunID = " + std::to_string(run.run);
    switch (step) {
        case kAddPlans: result.rows = Count(firm.connection, "SELECT pprcNoOfProjectRecords" + where); break;
        // The calendar and resource runs count each key once a plan.
        case kAddCalendars: result.rows = Count(firm.connection, "SELECT pprcNoOfCalendarRecords" + where); break;
        case kAddResources: result.rows = Count(firm.connection, "SELECT pprcNoOfEmployeeRecords" + where); break;
        case kActualWork: result.rows = Count(firm.connection, "SELECT pprcNoOfTimesheetRecords" + where); break;
        case kAnalysis:
            result.rows = Count(firm.connection, "SELECT COUNT(*) FROM ProjectPlanRunItems WHERE ppriProjectCode IS NOT "
                                                 "NULL AND ppriRunID = " + std::to_string(run.run));
            break;
        case kSteps: break;
    }
    if (bench::PrintLoggedErrors(target.name + " " + kStepNames[step], firm.connection) > 0) result.done = false;
    firm.connection->Execute("DELETE FROM OrlanErrorLog");
    if (step == kAnalysis) TearDownFirm(target);
    return result;
}

void Register(const Target& target) {
    for (int step = 0; step < kSteps; ++step)
        bench::RegisterTimedRun(
            "plan-road/" + target.name + "/" + kStepNames[step],
            [target, step] { return Measure(target, static_cast<Step>(step)); }, results[target.name], step, "rows/s",
            [](const Result& result) { return static_cast<double>(result.rows); });
}

// Prints each run's pace, the actual-work run's against its target on
// SQLite; false when a run was not carried out.
bool Report() {
    bool sound = true;
    for (const auto& [target, runs] : results) {
        for (const auto& [step, result] : runs) {
            std::printf("%s %s: %ld %s in %.2f s%s\n", target.c_str(), kStepNames[step], result.rows, kRowNames[step],
                        result.seconds, result.done ? "" : " (the run FAILED)");
            const bench::Step named{"plan-road", kStepNames[step], target};
            const std::string unit = std::string(kRowNames[step]) + "/s";
            if (step == kActualWork && target == "sqlite")
                bench::ReportTarget(named, result.rows / result.seconds, unit, kTargetDaysPerSecond);
            else
                bench::ReportFigure(named, result.rows / result.seconds, unit);
            sound = sound && result.done;
        }
    }
    return sound;
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    return bench::RunAndReportEach(argc, argv, "orlan-bench-planroad.db", Register, Report);
}
