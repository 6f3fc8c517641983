/*
 * Posts the debtor and creditor adjustments of the current period, then lists the adjusted sales,
 * cost and margin stored for each project. The period must be opened first, since its year and
 * period select the rows, and the postings run before the query so that the list shows their
 * results. It ends by asking whether the period could be closed, without closing it.
 */
#include <fmt/core.h>

#include "CycleCloser/clsPeriodEndProcessing.h"
#include "CurrentPeriodEnd.h"
#include "DemoSteps.h"
#include "orlan/sample/SampleFinance.h"
#include "ObjectIDs.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {

void AdjustPeriod(DemoContext& demo) {
    fmt::print("Period-end adjustments\n");
    const OrlanShared::CallerContext context = FrontEndContext(demo, kPeriodEndObjectID);
    CycleCloser::clsPeriodEndProcessing periodEnd;
    std::string year, period;
    if (!OpenCurrentPeriod(periodEnd, context, year, period)) return;
    const DemoProgressBar progress = StartProgressBar(context);
    periodEnd.pSetProgressBar(progress.bar);
    const bool debtors = periodEnd.pPostDebtorAdjustments("");
    // A separate statement, so the creditor adjustments run even when the debtor ones report
    // failure, and each result is told on its own.
    const bool creditors = periodEnd.pPostCreditorAdjustments("");
    progress.view->Finish();
    fmt::print("  {}/{}: debtor adjustments {}, creditor adjustments {}\n", year, period,
               debtors ? "done" : "not all done (see the error log)",
               creditors ? "done" : "not all done (see the error log)");

    data::Recordset rows;
    rows.Open("SELECT ProjectCode, AdjustedSalesAmount, CreditorsAdjustedAmount, AdjustedProjectMargin, "
              "AdjustedProjectMarginPercent FROM ProjectPeriodSales WHERE FinancialYear = ? AND FinancialPeriod = ? "
              "ORDER BY ProjectCode",
              {Variant(year), Variant(period)}, demo.connection);
    fmt::print("    adjusted sales and margins:\n");
    if (rows.IsEOF()) fmt::print("      (none)\n");
    // Reads from the row the recordset stands on at the time of the call, so it follows the loop
    // below. A null amount counts as 0.
    const auto amount = [&](const char* column) {
        const Variant value = rows[column].Value();
        return value.IsNull() ? 0.0 : CDbl(value);
    };
    const std::string currency = sample::kSampleCurrencyCode;
    bool noSales = false;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        // The percentage is the one stored, of the adjusted sales whatever they are; where the period's
        // invoices billed work that earlier accruals already held, those sales are about nothing.
        const double sales = amount("AdjustedSalesAmount");
        // Once set it stays set, so one project at or below zero is enough to print the footnote
        // after the list.
        noSales = noSales || sales <= 0;
        // The star marks the rows the footnote is about: a stored 12.5 prints as "12.5 %" with
        // sales of 100, and as "12.5 % *" with sales of 0 or less.
        fmt::print("      {}: adjusted sales {}, adjusted cost {}, margin {} ({:.1f} %{})\n",
                   CStr(rows["ProjectCode"].Value()), Money(sales, currency),
                   Money(amount("CreditorsAdjustedAmount"), currency), Money(amount("AdjustedProjectMargin"), currency),
                   amount("AdjustedProjectMarginPercent"), sales > 0 ? "" : " *");
    }
    if (noSales)
        fmt::print("    *: a percentage of adjusted sales at or below nothing, which says little: the period's "
                   "invoices billed work that last period's accruals already held\n");
    fmt::print("  ready to close the period: {}\n",
               periodEnd.pOkToCloseFinancialPeriod(year, period, false) ? "yes" : "no");
}

}  // namespace orlan::host::demo
