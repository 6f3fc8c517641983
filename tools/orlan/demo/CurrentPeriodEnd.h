#pragma once

#include <string>

#include "CycleCloser/clsPeriodEndProcessing.h"
#include "OrlanShared/CallerContext.h"

namespace orlan::host::demo {

// The period-end class initialised on the sample firm's current period, as
// the front-end opens it; false, and said on the terminal, when no period is current.
bool OpenCurrentPeriod(CycleCloser::clsPeriodEndProcessing& periodEnd, const OrlanShared::CallerContext& context,
                       std::string& year, std::string& period);

}  // namespace orlan::host::demo
