#pragma once

// What the benchmarks that time one run per back end and size share.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BenchReport.h"

namespace orlan::bench {

// Registers one timed run under the name: measure() gives the run's result
// (its `seconds` are the time), kept in slot; the counter is rows(result) a second.
template <class Result, class Measure, class Rows>
void RegisterTimedRun(const std::string& name, Measure measure, Result& slot, const char* counter, Rows rows) {
    benchmark::RegisterBenchmark(name.c_str(), [measure, &slot, counter, rows](benchmark::State& state) {
        for (auto _ : state) {
            slot = measure();
            state.SetIterationTime(slot.seconds);
        }
        state.counters[counter] = rows(slot) / slot.seconds;
    })->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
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

// Whether the first and last back end's runs of each size agree by `same`,
// printing the verdict; true when only one back end ran.
template <typename Results, typename Same>
bool BackEndsAgree(const Results& results, Same same) {
    if (results.size() < 2) return true;
    const auto& first = results.begin()->second;
    const auto& last = results.rbegin()->second;
    bool agree = true;
    for (const auto& [size, result] : first) {
        const auto other = last.find(size);
        if (other != last.end()) agree = agree && same(result, other->second);
    }
    std::printf("the back ends give %s\n", agree ? "the same figures" : "DIFFERENT FIGURES");
    return agree;
}

}  // namespace orlan::bench
