#pragma once

#include <optional>
#include <utility>

#include "../report/UtilisationReports.h"
#include "DemoSteps.h"

namespace orlan::host::demo {

// The six financial periods of the default calendar up to today's (fewer at
// the calendar's start); none when the calendar holds no period up to today.
std::optional<std::pair<ReportPeriod, ReportPeriod>> SixPeriodsToToday(DemoContext& demo);

}  // namespace orlan::host::demo
