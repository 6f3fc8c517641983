#include <fmt/core.h>

#include "CurrentPeriodEnd.h"
#include "CycleCloser/clsPeriodEndProcessing.h"
#include "DemoSteps.h"
#include "ObjectIDs.h"
#include "orlan/value/Variant.h"

namespace orlan::host::demo {

// Last of the period end, once every other step has used the current period:
// the team closes the period's flags, the close check passes, the period is
// closed and the next one becomes current.
bool ClosePeriod(DemoContext& demo) {
    fmt::print("Period close\n");
    const OrlanShared::CallerContext context = FrontEndContext(demo, kPeriodEndObjectID);
    CycleCloser::clsPeriodEndProcessing periodEnd;
    std::string year, period;
    if (!OpenCurrentPeriod(periodEnd, context, year, period)) return false;
    const bool flagsClosed = periodEnd.pUpdatePeriodAdjustmentsClosedFlag(year, period, false) &&
                             periodEnd.pUpdateDebtorsInvoicingOpenFlag(year, period, false) &&
                             periodEnd.pUpdateCreditorsInvoicingOpenFlag(year, period, false);
    if (!flagsClosed || !periodEnd.pOkToCloseFinancialPeriod(year, period, true)) {
        fmt::print("  {}/{} is not ready to close (see the messages above and the error log)\n", year, period);
        return false;
    }
    double projects = 0;
    if (!periodEnd.pCloseFinancialPeriod(year, period, projects) || !periodEnd.pSetupCurrentPeriodDetails()) {
        fmt::print("  {}/{} was not closed (see the error log)\n", year, period);
        return false;
    }
    demo.summary.closedPeriod = year + "/" + period;
    demo.summary.nextPeriod = periodEnd.pCurrentFinancialYear() + "/" + periodEnd.pCurrentFinancialPeriod();
    fmt::print("  {} closed; the current period is now {}\n", demo.summary.closedPeriod, demo.summary.nextPeriod);
    return true;
}

}  // namespace orlan::host::demo
