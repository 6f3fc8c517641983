#pragma once

// What the benchmarks that time one run per back end and size share.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "BenchDatabase.h"
#include "BenchReport.h"

namespace orlan::bench {

// The middle of the values (of an even count the upper of the two), 0 for
// none: what a figure of several runs, taken alternately, is given as.
inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Registers one run under the name: measure() gives the run's result, which
// keep(result) stores and answers; seconds(result) is its time, and
// shown(result, counters) sets the counters the console shows beside it.
template <class Measure, class Keep, class Seconds, class Shown>
void RegisterKeptRun(const std::string& name, Measure measure, Keep keep, Seconds seconds, Shown shown) {
    benchmark::RegisterBenchmark(name.c_str(),
                                 [measure, keep, seconds, shown](benchmark::State& state) {
                                     for (auto _ : state) {
                                         const auto& result = keep(measure());
                                         state.SetIterationTime(seconds(result));
                                         shown(result, state.counters);
                                     }
                                 })
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

// The same, the result kept in results[key] once it has run: a run that
// --benchmark_filter leaves out has no result, so no report reads an empty
// one as the run's.
template <class Results, class Measure, class Seconds, class Shown>
void RegisterRun(const std::string& name, Measure measure, Results& results, const typename Results::key_type& key,
                 Seconds seconds, Shown shown) {
    RegisterKeptRun(
        name, measure, [&results, key](auto&& result) -> const auto& { return results[key] = std::move(result); },
        seconds, shown);
}

// What a run whose `seconds` are its time shows: rows(result) a second as the counter.
template <class Rows>
auto RowsASecond(const char* counter, Rows rows) {
    return [counter, rows](const auto& result, benchmark::UserCounters& counters) {
        counters[counter] = rows(result) / result.seconds;
    };
}
// The time of a run whose `seconds` are its time.
inline constexpr auto OwnSeconds = [](const auto& result) { return result.seconds; };

// The same for a run whose `seconds` are its time; the counter is rows(result) a second.
template <class Results, class Measure, class Rows>
void RegisterTimedRun(const std::string& name, Measure measure, Results& results,
                      const typename Results::key_type& key, const char* counter, Rows rows) {
    RegisterRun(name, measure, results, key, OwnSeconds, RowsASecond(counter, rows));
}

// Registers measure(target, size) for every target and size, named
// "name/back end/size" and kept in results[back end][size] once it has run.
template <class Results, class Measure, class Rows>
void RegisterSizedRuns(const std::string& name, const std::vector<Target>& targets, const std::vector<int>& sizes,
                       Measure measure, Results& results, const char* counter, Rows rows) {
    for (const Target& target : targets)
        for (const int size : sizes)
            RegisterKeptRun(
                name + "/" + target.name + "/" + std::to_string(size),
                [measure, target, size] { return measure(target, size); },
                [&results, target, size](auto&& result) -> const auto& {
                    return results[target.name][size] = std::move(result);
                },
                OwnSeconds, RowsASecond(counter, rows));
}

// Registers run(target, size) for every target and size, named
// "name/back end/size", timed whole.
template <class Run>
void RegisterWholeRuns(const std::string& name, const std::vector<Target>& targets, const std::vector<int>& sizes,
                       Run run) {
    for (const Target& target : targets)
        for (const int size : sizes) {
            const std::string runName = name + "/" + target.name + "/" + std::to_string(size);
            benchmark::RegisterBenchmark(
                runName.c_str(),
                [run, target, size](benchmark::State& state) {
                    for (auto _ : state) {
                        const auto started = std::chrono::steady_clock::now();
                        run(target, size);
                        state.SetIterationTime(
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
                    }
                })
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
}

// A step's rows (run.rows) a second against its target, and its statements a row.
template <class Run>
void ReportRowRate(const Step& step, const Run& run, const std::string& unit, double wanted) {
    ReportTarget(step, run.seconds > 0 ? run.rows / run.seconds : 0, unit, wanted);
    ReportCounts(step, run.counts, static_cast<double>(run.rows), "row");
}

// Reports the growth of the time per row from the smallest size to the
// largest (counted in `unit`) as the target of `step`: at most `limit` times.
inline void ReportGrowth(const std::string& benchmark, const std::string& step, const std::string& backEnd,
                         int largeSize, int smallSize, const char* unit, double growth, double limit) {
    ReportTarget({benchmark,
                  step + " growth " + std::to_string(smallSize) + " to " + std::to_string(largeSize) + " " + unit,
                  backEnd},
                 growth, "x", limit);
}

// The same for the runs of one back end, by size, with their rows.
template <class Runs, class Rows>
void ReportPerRowGrowth(const std::string& benchmark, const std::string& step, const std::string& backEnd,
                        const Runs& runs, const char* unit, double limit, Rows rows) {
    if (runs.size() < 2) return;
    const auto& [smallSize, small] = *runs.begin();
    const auto& [largeSize, large] = *runs.rbegin();
    const double growth = (large.seconds / rows(large)) / (small.seconds / rows(small));
    ReportGrowth(benchmark, step, backEnd, static_cast<int>(largeSize), static_cast<int>(smallSize), unit, growth,
                 limit);
}

// The same for each step of a back end's runs (size -> step -> run): the
// time a row, perRow(run), of each step at the largest size over the smallest's.
template <class Sizes, class PerRow>
void ReportStepGrowth(const std::string& benchmark, const std::string& backEnd, const Sizes& sizes, const char* unit,
                      double limit, PerRow perRow) {
    if (sizes.size() < 2) return;
    const auto& smallest = sizes.begin()->second;
    for (const auto& [step, large] : sizes.rbegin()->second)
        ReportGrowth(benchmark, step, backEnd, sizes.rbegin()->first, sizes.begin()->first, unit,
                     perRow(large) / perRow(smallest.at(step)), limit);
}
// The time a row of a run: run.seconds over run.rows (at least one).
template <class Run>
double SecondsPerRow(const Run& run) {
    return run.seconds / std::max(1L, run.rows);
}

// Tells whether the back ends agree: "the back ends " and the verdict.
inline bool TellAgreement(bool agree, const char* agreed, const char* differ) {
    std::printf("the back ends %s\n", agree ? agreed : differ);
    return agree;
}

// Whether the first and last back end's results agree by `same`, told;
// true when only one back end ran.
template <typename Results, typename Same>
bool FirstAndLastBackEndAgree(const Results& results, Same same, const char* agreed = "give the same figures",
                              const char* differ = "give DIFFERENT FIGURES") {
    if (results.size() < 2) return true;
    return TellAgreement(same(results.begin()->second, results.rbegin()->second), agreed, differ);
}

// The same for runs by size: every size both back ends ran agrees by
// `same`; true, untold, when no size ran on both.
template <typename Results, typename Same>
bool BackEndsAgree(const Results& results, Same same) {
    if (results.size() < 2) return true;
    const auto& first = results.begin()->second;
    const auto& last = results.rbegin()->second;
    bool compared = false, agree = true;
    for (const auto& [size, result] : first) {
        const auto other = last.find(size);
        if (other == last.end()) continue;
        compared = true;
        agree = same(result, other->second) && agree;
    }
    return !compared || TellAgreement(agree, "give the same figures", "give DIFFERENT FIGURES");
}

// What a program that times one run per back end and size reports of its
// runs: the step ("report", told with the size: "report 300 quotes"), the
// rows a run works through, the rate of them wanted on SQLite and on a
// server, and how much the time a row may grow from the smallest size to the largest.
struct SizedRunsReport {
    std::string benchmark, step;
    const char* sizeUnit;  // "quotes"
    const char* rowUnit;   // "row", "day row"
    double sqliteRowsPerSecond, serverRowsPerSecond;
    double largestToSmallestPerRow;
};

// Prints each run (print(back end, size, result)) and reports its pace
// against the target and its counts a row, then the growth of the time a
// row. Answers false when a run was not built in full or the back ends
// disagree by `same`.
template <class Results, class Rows, class Print, class Same>
bool ReportSizedRuns(const SizedRunsReport& report, const Results& results, Rows rows, Print print, Same same) {
    bool sound = true;
    for (const auto& [target, runs] : results) {
        const double goal = target == "sqlite" ? report.sqliteRowsPerSecond : report.serverRowsPerSecond;
        for (const auto& [size, result] : runs) {
            print(target, size, result);
            const Step step{report.benchmark, report.step + " " + std::to_string(size) + " " + report.sizeUnit, target};
            ReportTarget(step, rows(result) / result.seconds, std::string(report.rowUnit) + "s/s", goal);
            ReportCounts(step, result.counts, rows(result), report.rowUnit);
            if (!result.built) sound = false;
        }
        ReportPerRowGrowth(report.benchmark, report.step, target, runs, report.sizeUnit, report.largestToSmallestPerRow,
                           rows);
    }
    return BackEndsAgree(results, same) && sound;
}

}  // namespace orlan::bench
