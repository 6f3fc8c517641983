#pragma once

#include <optional>
#include <string>
#include <utility>

#include "../report/UtilisationReports.h"
#include "DemoSteps.h"

namespace orlan::host::demo {

// The six financial periods of the default calendar up to today's (fewer at
// the calendar's start); none when the calendar holds no period up to today.
std::optional<std::pair<ReportPeriod, ReportPeriod>> SixPeriodsToToday(DemoContext& demo);

// The last period of the year (of the default calendar) whose time the
// period end has posted; empty when none is. Actual figures count posted time.
std::string LastPostedPeriod(const DemoContext& demo, const std::string& year);

}  // namespace orlan::host::demo
