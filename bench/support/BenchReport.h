#pragma once

// How a benchmark program tells its figures to scripts/run-bench, which ends
// `make bench` with one table of every program's steps.
//
// Each call prints a line for the reader and, when ORLAN_BENCH_RESULTS names
// a file (run-bench sets it), appends one tab-separated line to it:
//   RESULT  benchmark  step  back end  value  unit
//   TARGET  benchmark  step  back end  wanted  met|not met
//   COUNTS  benchmark  step  back end  statements a unit  round trips a unit  unit
// A unit that ends in "/s" is a rate, the more the better; any other ("s",
// "ms", "x" for a growth) is a time or a ratio, the less the better. The
// back end is the Target's name ("sqlite", "postgresql"). A program fails
// (exits 1) only for a wrong result; a target missed is reported here.
#include <chrono>
#include <string>

#include "orlan/data/StatementCounts.h"

namespace orlan::bench {

// One step of one benchmark on one back end; the step names the size where
// a benchmark runs several ("invoice 10000 lines").
struct Step {
    std::string benchmark, step, backEnd;
};

// The step's figure, without a target.
void ReportFigure(const Step& step, double value, const std::string& unit);
// The step's figure and its target: at least `limit` for a rate, at most for
// anything else. Answers whether it was met.
bool ReportTarget(const Step& step, double value, const std::string& unit, double limit);
// The statements and round trips the step took, a unit of its work ("line").
void ReportCounts(const Step& step, const data::StatementCounts& counts, double units, const std::string& unit);

// The time and the data layer's counts (of every connection of the process)
// of what runs from its making to Stop.
class StepMeter {
public:
    StepMeter();
    struct Taken {
        double seconds = 0;
        data::StatementCounts counts;
        Taken& operator+=(const Taken& other) {
            seconds += other.seconds;
            counts += other.counts;
            return *this;
        }
    };
    // What was taken since the making or the last Stop; counting goes on from here.
    Taken Stop();

private:
    std::chrono::steady_clock::time_point start_;
    data::StatementCounts counts_;
};

}  // namespace orlan::bench
