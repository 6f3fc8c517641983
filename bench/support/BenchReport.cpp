/*
 * Prints benchmark figures for the reader and appends the same steps as tab-separated lines for
 * run-bench. The Report functions print first and then go through Tell, which does nothing when no
 * results file is named. StepMeter supplies the seconds and statement counts that callers turn
 * into those figures.
 */
#include "BenchReport.h"

#include <fmt/core.h>

#include <cstdio>
#include <cstdlib>

namespace orlan::bench {
namespace {

// "rows/s" is a rate; "s", "ms" and a bare "/s" are not.
bool IsRate(const std::string& unit) { return unit.size() > 2 && unit.compare(unit.size() - 2, 2, "/s") == 0; }

// Large figures whole, small ones with what tells them apart.
std::string Figure(double value) { return value >= 100 ? fmt::format("{:.0f}", value) : fmt::format("{:.3g}", value); }

// The line for run-bench, appended to the file ORLAN_BENCH_RESULTS names.
void Tell(const std::string& kind, const Step& step, const std::string& rest) {
    const char* file = std::getenv("ORLAN_BENCH_RESULTS");
    if (file == nullptr || *file == '\0') return;
    if (std::FILE* out = std::fopen(file, "a")) {
        // Names are written as they are, so a tab or line break in one would shift the columns.
        std::fputs(fmt::format("{}\t{}\t{}\t{}\t{}\n", kind, step.benchmark, step.step, step.backEnd, rest).c_str(), out);
        std::fclose(out);
    } else {
        // A file that cannot be opened costs only the table line; the program carries on and its
        // result is unaffected.
        std::fprintf(stderr, "cannot append to %s: the figures of this run are missing from the table\n", file);
    }
}

void TellFigure(const Step& step, double value, const std::string& unit) {
    // The file gets six significant digits, more than Figure prints for small values.
    Tell("RESULT", step, fmt::format("{:.6g}\t{}", value, unit));
}

}  // namespace

void ReportFigure(const Step& step, double value, const std::string& unit) {
    std::printf("%s, %s, %s: %s %s\n", step.benchmark.c_str(), step.step.c_str(), step.backEnd.c_str(),
                Figure(value).c_str(), unit.c_str());
    TellFigure(step, value, unit);
}

bool ReportTarget(const Step& step, double value, const std::string& unit, double limit) {
    const bool rate = IsRate(unit);
    // The limit itself counts as met. The unrounded value is compared, so 1999.7 rows/s against
    // 2000 prints as 2000 and is still not met.
    const bool met = rate ? value >= limit : value <= limit;
    std::printf("%s, %s, %s: %s %s (target %s %s: %s)\n", step.benchmark.c_str(), step.step.c_str(),
                step.backEnd.c_str(), Figure(value).c_str(), unit.c_str(), rate ? "at least" : "at most",
                Figure(limit).c_str(), met ? "met" : "NOT MET");
    // A target leaves two lines in the file: RESULT with the figure, then TARGET with the limit
    // and verdict.
    TellFigure(step, value, unit);
    Tell("TARGET", step, fmt::format("{}{}\t{}", rate ? ">=" : "<=", Figure(limit), met ? "met" : "not met"));
    return met;
}

void ReportCounts(const Step& step, const data::StatementCounts& counts, double units, const std::string& unit) {
    // Without units there is nothing to divide by, so neither output gets a line. Otherwise 1200
    // statements over 300 rows are told as 4 a row.
    if (units <= 0) return;
    const double statements = static_cast<double>(counts.statements) / units;
    const double roundTrips = static_cast<double>(counts.roundTrips) / units;
    // Chooses "a row" or "an invoice" by the first letter, lower case only.
    const bool vowel = !unit.empty() && std::string("aeiou").find(unit.front()) != std::string::npos;
    std::printf("%s, %s, %s: %.3g statements and %.3g round trips a%s %s\n", step.benchmark.c_str(),
                step.step.c_str(), step.backEnd.c_str(), statements, roundTrips, vowel ? "n" : "", unit.c_str());
    Tell("COUNTS", step, fmt::format("{:.4g}\t{:.4g}\t{}", statements, roundTrips, unit));
}

StepMeter::StepMeter() : start_(std::chrono::steady_clock::now()), counts_(data::ProcessStatementCounts()) {}

StepMeter::Taken StepMeter::Stop() {
    // The clock is read before the counts, so that collecting them is not part of the time taken.
    const auto now = std::chrono::steady_clock::now();
    const data::StatementCounts counts = data::ProcessStatementCounts();
    Taken taken{std::chrono::duration<double>(now - start_).count(), counts - counts_};
    // The next interval starts from the very readings that ended this one, so successive Stops
    // leave no gap and their sums cover the whole span.
    start_ = now;
    counts_ = counts;
    return taken;
}

}  // namespace orlan::bench
