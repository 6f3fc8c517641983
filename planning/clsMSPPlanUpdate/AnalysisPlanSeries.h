#pragma once

#include <string>

#include "orlan/project/TimeScaled.h"

namespace ProjectScheduler {

// The period of the analysis plan's time-phased values: weeks only for the
// timescale "Weekly" exactly, days for any other text.
inline int AnalysisTimescaleUnit(const std::string& timescale) {
    return timescale == "Weekly" ? orlan::project::pjTimescaleWeeks : orlan::project::pjTimescaleDays;
}

// The plan's field of a baseline figure, figures in their fixed order
// (baseline work, baseline 1 to 10 work, baseline cost, baseline 1 to 10 cost):
// "Baseline Work", "Baseline3 Work", "Baseline Cost" and so on.
inline std::string AnalysisBaselineField(int figure) {
    constexpr int half = 11;
    const bool work = figure < half;
    const int baseline = work ? figure : figure - half;
    return "Baseline" + (baseline == 0 ? std::string() : std::to_string(baseline)) + (work ? " Work" : " Cost");
}

}  // namespace ProjectScheduler
