// A plan of 2,000 tasks (100 of them summaries), 200 resources and 4,000
// assignments, each with six months of daily actual work: opening its file,
// working out its schedule after a change, and saving it as it is and after
// a change that moves every task. Each is meant to
// take less than a second; the figures are printed with the budget.
// ORLAN_BENCH_KEEP=1 leaves the plan file in the temporary folder.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "orlan/project/Project.h"
#include "orlan/value/Clock.h"

namespace {

using namespace orlan;
using namespace orlan::project;

constexpr int kTasks = 2000;
constexpr int kSummaryEvery = 20;
constexpr int kResources = 200;
constexpr int kAssignments = 4000;

Date Day(int year, int month, int day) { return DateSerial(year, month, day); }

struct BenchPlan {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "orlan-bench-project";
    std::string file = (folder / "Bench-Large Plan.mpp").string();
    long actualValues = 0;
    std::uintmax_t bytes = 0;
};

// Builds the plan through the object model, as the planning components
// would, and saves it.
BenchPlan& LargePlan() {
    static BenchPlan bench = [] {
        BenchPlan b;
        std::filesystem::create_directories(b.folder);
        Application& app = Application::Instance();
        app.SetCallLogging(false);
        app.NewPlan();
        SummaryInfoArgs info;
        info.title = "Large Plan";
        info.start = Variant(Day(2024, 1, 1));
        app.SetSummaryInfo(info);
        const project::Plan plan = app.ActivePlan();
        for (int r = 1; r <= kResources; ++r) {
            app.SetResourceField("Name", Variant(fmt::format("Employee {:03}", r)), r);
            plan.Resources().Item(r).CostRateTables().Item("A").PayRates().Item(1).SetStandardRate(
                Variant(fmt::format("${}.00/h", 50 + r % 40)));
        }
        std::vector<Task> leaves;
        for (int t = 1; t <= kTasks; ++t) {
            const bool summary = (t - 1) % kSummaryEvery == 0;
            app.SetTaskField("Name", Variant(fmt::format("{} {:04}", summary ? "Phase" : "Task", t)), t);
            Task task = plan.Tasks().Item(t);
            if (!summary) {
                if ((t - 1) % kSummaryEvery == 1) task.OutlineIndent();
                leaves.push_back(task);
            }
        }
        const Date first = Day(2024, 1, 1), last = Day(2024, 6, 30);
        for (int a = 0; a < kAssignments; ++a) {
            Task& task = leaves[static_cast<std::size_t>(a) % leaves.size()];
            // A task's second and third assignments go to other resources.
            const int round = a / static_cast<int>(leaves.size());
            Assignment assignment = task.Assignments().Add(1 + (a * 7 + round * 3) % kResources, a % 3 == 0 ? 0.5 : 1.0);
            assignment.SetField("Work", Variant(400.0 * 60));
            const TimeScaledValues days = assignment.TimeScaleData(Variant(first), Variant(last), 10, pjTimescaleDays);
            for (int d = 1; d <= days.Count(); ++d) {
                TimeScaledValue day = days.Item(d);
                const int weekday = Weekday(day.StartDate());
                if (weekday == vbSaturday || weekday == vbSunday) continue;
                day.SetValue(Variant(60.0 * (1 + (a + d) % 4)));
                ++b.actualValues;
            }
        }
        app.SavePlanAs(b.file);
        app.ClosePlan(0);
        b.bytes = std::filesystem::file_size(b.file);
        return b;
    }();
    return bench;
}

void BM_OpenPlan(benchmark::State& state) {
    BenchPlan& bench = LargePlan();
    Application& app = Application::Instance();
    for (auto _ : state) {
        app.OpenPlan(bench.file);
        state.PauseTiming();
        app.ClosePlan(0);
        state.ResumeTiming();
    }
    state.counters["file MB"] = static_cast<double>(bench.bytes) / 1e6;
    state.counters["actual days"] = static_cast<double>(bench.actualValues);
}

void BM_SchedulePlan(benchmark::State& state) {
    BenchPlan& bench = LargePlan();
    Application& app = Application::Instance();
    app.OpenPlan(bench.file);
    const project::Plan plan = app.ActivePlan();
    long round = 0;
    for (auto _ : state) {
        // A change anywhere makes the whole schedule be worked out again.
        SummaryInfoArgs info;
        info.start = Variant(Day(2024, 1, 1 + static_cast<int>(++round % 2)));
        app.SetSummaryInfo(info);
        app.CalculateProject();
        benchmark::DoNotOptimize(plan.Tasks().Item(1).Finish());
    }
    app.ClosePlan(0);
}

void BM_SavePlan(benchmark::State& state) {
    BenchPlan& bench = LargePlan();
    Application& app = Application::Instance();
    app.OpenPlan(bench.file);
    for (auto _ : state) app.SavePlan();
    app.ClosePlan(0);
}

// Every task and assignment moves a day: each is written from the element it
// was read from, with its dates changed and the rest as it stood.
void BM_SaveChangedPlan(benchmark::State& state) {
    BenchPlan& bench = LargePlan();
    Application& app = Application::Instance();
    app.OpenPlan(bench.file);
    long round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SummaryInfoArgs info;
        info.start = Variant(Day(2024, 1, 1 + static_cast<int>(++round % 2)));
        app.SetSummaryInfo(info);
        state.ResumeTiming();
        app.SavePlan();
    }
    app.ClosePlan(0);
}

BENCHMARK(BM_OpenPlan)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SchedulePlan)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SavePlan)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveChangedPlan)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const ProjectObject holder;
    const auto started = std::chrono::steady_clock::now();
    const BenchPlan& bench = LargePlan();
    fmt::print("plan built through the object model in {:.1f} s: {} tasks, {} resources, {} assignments, {} days of actual work, "
               "{:.1f} MB\n",
               std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), kTasks, kResources,
               kAssignments, bench.actualValues, static_cast<double>(bench.bytes) / 1e6);
    fmt::print("budget: each operation under 1000 ms\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (std::getenv("ORLAN_BENCH_KEEP") == nullptr) std::filesystem::remove_all(bench.folder);
    return 0;
}
