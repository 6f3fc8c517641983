// Saving a plan of 500 tasks, 50 resources and 1,000 assignments over six
// months with a baseline, through the save handler in the planning
// application: staged and mirrored. On SQLite and, when ORLAN_BENCH_PG_URL
// names a server, on PostgreSQL. Prints time-phased rows per second against
// the targets (50,000 on SQLite, 10,000 on PostgreSQL), and checks that the
// save wrote the plan's time-phased rows.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "BenchDatabase.h"
#include "BenchReport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "ScheduleSync/PlanSaveAddIn.h"
#include "ScheduleSync/ScheduleSync.h"
#include "orlan/data/Recordset.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/project/Application.h"
#include "orlan/project/Assignment.h"
#include "orlan/project/Events.h"
#include "orlan/project/Plan.h"
#include "orlan/project/Project.h"
#include "orlan/project/Task.h"
#include "orlan/project/TimeScaled.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace {

using namespace orlan;
using bench::Target;

constexpr int kTasks = 500;
constexpr int kResources = 50;
constexpr int kWorkDaysPerAssignment = 10;
// Six months of weekdays, from Monday 5 January 2026.
constexpr int kPlanDays = 182;

double TargetRowsPerSecond(const std::string& target) { return target == "sqlite" ? 50000 : 10000; }

struct Result {
    double seconds = 0;
    data::StatementCounts counts;
    long rows = 0;
};
std::map<std::string, Result> results;

// Two assignments per task, each working ten days with a baseline on the same days.
void BuildPlan(const std::filesystem::path& file) {
    project::Application& app = project::Application::Instance();
    app.NewPlan();
    project::SummaryInfoArgs info;
    const Date start = DateSerial(2026, 1, 5);
    info.start = Variant(start);
    app.SetSummaryInfo(info);
    for (int r = 1; r <= kResources; ++r) app.SetResourceField("Name", Variant(fmt::format("Employee {}", r)), r);
    for (int t = 1; t <= kTasks; ++t) {
        app.SetTaskField("Name", Variant(fmt::format("Task {}", t)), t);
        const project::Task task = app.ActivePlan().Tasks().Item(t);
        const long firstDay = (t * 7L) % (kPlanDays - 14);
        const Variant first(Date(start.Serial() + firstDay)), last(Date(start.Serial() + firstDay + 13));
        for (int a = 0; a < 2; ++a) {
            const project::Assignment assignment = task.Assignments().Add(((t * 2 + a) % kResources) + 1);
            const project::TimeScaledValues work = assignment.TimeScaleData(first, last, 8, project::pjTimescaleDays);
            const project::TimeScaledValues baseline =
                assignment.TimeScaleData(first, last, 16, project::pjTimescaleDays);
            for (int day = 1, written = 0; day <= work.Count() && written < kWorkDaysPerAssignment; ++day) {
                const int weekday = Weekday(work.Item(day).StartDate());
                if (weekday == 1 || weekday == 7) continue;
                work.Item(day).SetValue(240.0);
                baseline.Item(day).SetValue(240.0);
                ++written;
            }
        }
    }
    app.SavePlanAs(file.string());
}

void Register(const Target& target) {
    const std::string name = "PlanSave/" + target.name;
    benchmark::RegisterBenchmark(name.c_str(), [target](benchmark::State& state) {
        // The server's database holds what the program before this one left.
        const data::ConnectionPtr connection = bench::FreshDatabase(target);
        OrlanShared::modDataAccessHandler::SaveODBCDataSource(target.connectionText);
        const auto clock = std::make_shared<ManualClock>(DateSerial(2026, 1, 2));
        ScopedClock installed(clock);
        const project::ProjectObject planning;
        project::Application::Instance().SetAddIn(ScheduleSync::MakePlanSaveAddIn({"BENCH", 1, "dd/mm/yyyy"}));
        const std::filesystem::path plan = std::filesystem::temp_directory_path() / "B0001-Bench plan.mpp";
        BuildPlan(plan);
        for (auto _ : state) {
            clock->Advance(10);
            project::Application::Instance().SetTaskField("Name", Variant("Task 1 renamed"), 1);
            bench::StepMeter meter;
            project::Application::Instance().SavePlan();
            const bench::StepMeter::Taken taken = meter.Stop();
            results[target.name].seconds = taken.seconds;
            results[target.name].counts = taken.counts;
        }
        data::Recordset rows;
        rows.Open("SELECT COUNT(*) FROM MSP_TIMEPHASED_DATA_Lite", connection);
        results[target.name].rows = CLng(rows.Fields(0L).Value());
        project::Application::Instance().Quit();
        project::Application::Instance().SetAddIn(nullptr);
        ScheduleSync::ThisComponent().connection.reset();
        std::filesystem::remove(plan);
    })->Iterations(1)->Unit(benchmark::kMillisecond);
}

// False when a save wrote no time-phased row; a rate below its target is reported, not failed.
bool Report() {
    bool sound = true;
    for (const auto& [target, result] : results) {
        const double rate = result.seconds > 0 ? result.rows / result.seconds : 0;
        fmt::print("{}: {} time-phased rows staged and mirrored in {:.2f} s\n", target, result.rows, result.seconds);
        const bench::Step step{"plan-save", "save", target};
        bench::ReportTarget(step, rate, "rows/s", TargetRowsPerSecond(target));
        bench::ReportCounts(step, result.counts, static_cast<double>(result.rows), "row");
        if (result.rows == 0) sound = false;
    }
    return sound;
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    return bench::RunAndReportEach(argc, argv, "orlan-bench-plansave.db", Register, Report);
}
