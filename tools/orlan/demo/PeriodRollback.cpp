/*
 * Rolls the current period back, posts it again, and checks that the figures come out as they
 * were. The figures are taken as text three times: before the rollback, after it, and after the
 * second posting; the first and last are compared. One period-end object and one progress bar
 * serve both halves.
 */
#include <fmt/core.h>

#include "CycleCloser/clsPeriodEndProcessing.h"
#include "CurrentPeriodEnd.h"
#include "DemoSteps.h"
#include "orlan/sample/SampleFinance.h"
#include "ObjectIDs.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

// Returns the first column of the first row as a number. A SUM over no rows gives null, which
// becomes 0, so a period that has been emptied prints as zero amounts.
double Number(DemoContext& demo, const std::string& sql, const std::vector<Variant>& values = {}) {
    data::Recordset row;
    row.Open(sql, values, demo.connection);
    return row.IsEOF() || row.Fields(0).Value().IsNull() ? 0.0 : CDbl(row.Fields(0).Value());
}

// The period's adjusted sales and cost, and its posted lines.
std::string PeriodFigures(DemoContext& demo, const std::string& year, const std::string& period) {
    const std::string ofPeriod = " WHERE FinancialYear = ? AND FinancialPeriod = ?";
    const std::vector<Variant> thePeriod{Variant(year), Variant(period)};
    return fmt::format("adjusted sales {}, adjusted cost {}, {:.0f} posted lines",
                       Money(Number(demo, "SELECT SUM(AdjustedSalesAmount) FROM ProjectPeriodSales" + ofPeriod, thePeriod),
                             sample::kSampleCurrencyCode),
                       Money(Number(demo, "SELECT SUM(CreditorsAdjustedAmount) FROM ProjectPeriodSales" + ofPeriod,
                                    thePeriod),
                             sample::kSampleCurrencyCode),
                       Number(demo, "SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE HoursPostedToSales <> 0"));
}

}  // namespace

void RollBackPeriod(DemoContext& demo) {
    fmt::print("Period rollback\n");
    const OrlanShared::CallerContext context = FrontEndContext(demo, kPeriodEndObjectID);
    CycleCloser::clsPeriodEndProcessing periodEnd;
    std::string year, period;
    if (!OpenCurrentPeriod(periodEnd, context, year, period)) return;
    // Must be taken before the rollback, as it is what the figures are compared with at the end.
    const std::string before = PeriodFigures(demo, year, period);
    fmt::print("  {}/{} as posted: {}\n", year, period, before);

    // A fresh rollback id: one more than the highest the archive keeps.
    const auto rollbackID = static_cast<std::int32_t>(
        Number(demo, "SELECT COALESCE(MAX(mpreRollbackID), 0) + 1 FROM ProjectManualPrepaymentsRollbackHistory"));
    const DemoProgressBar progress = StartProgressBar(context);
    periodEnd.pSetProgressBar(progress.bar);
    const bool rolledBack = periodEnd.pRollbackCurrentFinancialYearPeriod(false, rollbackID, Now());
    progress.view->Finish();
    fmt::print("  rolled back (rollback {}): {}; {}\n", rollbackID,
               rolledBack ? "done" : "not all done (see the error log)", PeriodFigures(demo, year, period));

    // The accounts team posts the period again, as the front-end drives it.
    double invoices = 0, projects = 0;
    // The steps run from left to right and stop at the first that fails, so debtors are not posted
    // after failed timesheets. Timesheets, debtors and creditors each have their open flag set to
    // false just before they are posted, and the adjustments come last, after all three. Keep this
    // order when adding a step.
    const bool posted = periodEnd.pUpdateTimesheetOpenFlag(year, period, false) &&
                        periodEnd.pPostTimesheets(year, period) &&
                        periodEnd.pUpdateDebtorsInvoicingOpenFlag(year, period, false) &&
                        periodEnd.pPostDebtors(year, period, false, invoices, projects) &&
                        periodEnd.pUpdateCreditorsInvoicingOpenFlag(year, period, false) &&
                        periodEnd.pPostCreditors(year, period, false, invoices, projects) &&
                        periodEnd.pPostDebtorAdjustments("") && periodEnd.pPostCreditorAdjustments("");
    // The same bar was used again by the postings, so it is finished a second time.
    progress.view->Finish();
    const std::string after = PeriodFigures(demo, year, period);
    // The comparison is between the formatted texts, so it sees amounts as Money prints them and
    // the line count as a whole number. A failed posting is still compared and printed.
    fmt::print("  posted again: {}; {}; {}\n", posted ? "done" : "not all done (see the error log)", after,
               after == before ? "the same figures" : "DIFFERENT FIGURES");
}

}  // namespace orlan::host::demo
