#pragma once

// What the benchmarks that time one run per back end and size share.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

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

// Prints the growth of the time per row from the smallest size to the
// largest (counted in `unit`); false when it is more than `limit` times.
inline bool ReportGrowth(const std::string& label, int largeSize, int smallSize, const char* unit, double growth,
                         double limit) {
    std::printf("%s: time per row at %d %s is %.2f times that at %d (at most %.1f: %s)\n", label.c_str(), largeSize,
                unit, growth, smallSize, limit, growth <= limit ? "met" : "NOT MET");
    return growth <= limit;
}

// The same for the runs of one back end, by size, with their rows.
template <class Runs, class Rows>
bool PerRowGrowthWithin(const std::string& target, const Runs& runs, const char* unit, double limit, Rows rows) {
    if (runs.size() < 2) return true;
    const auto& [smallSize, small] = *runs.begin();
    const auto& [largeSize, large] = *runs.rbegin();
    const double growth = (large.seconds / rows(large)) / (small.seconds / rows(small));
    return ReportGrowth(target, static_cast<int>(largeSize), static_cast<int>(smallSize), unit, growth, limit);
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
