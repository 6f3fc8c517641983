#include "CurrentPeriodEnd.h"

#include <fmt/core.h>

namespace orlan::host::demo {

bool OpenCurrentPeriod(CycleCloser::clsPeriodEndProcessing& periodEnd, const OrlanShared::CallerContext& context,
                       std::string& year, std::string& period) {
    periodEnd.pInitializePeriodEndProcessing(context);
    if (!periodEnd.pSetupCurrentPeriodDetails() || periodEnd.pCurrentFinancialYear().empty()) {
        fmt::print("  no current period (see the error log)\n");
        return false;
    }
    year = periodEnd.pCurrentFinancialYear();
    period = periodEnd.pCurrentFinancialPeriod();
    return true;
}

}  // namespace orlan::host::demo
