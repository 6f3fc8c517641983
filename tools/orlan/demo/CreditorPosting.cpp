#include <fmt/core.h>

#include "CycleCloser/clsPeriodEndProcessing.h"
#include "CurrentPeriodEnd.h"
#include "DemoSteps.h"
#include "orlan/sample/SampleFinance.h"
#include "ObjectIDs.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {

void PostCreditors(DemoContext& demo) {
    fmt::print("Creditor posting\n");
    const OrlanShared::CallerContext context = FrontEndContext(demo, kPeriodEndObjectID);
    CycleCloser::clsPeriodEndProcessing periodEnd;
    std::string year, period;
    if (!OpenCurrentPeriod(periodEnd, context, year, period)) return;
    const DemoProgressBar progress = StartProgressBar(context);
    periodEnd.pSetProgressBar(progress.bar);
    double invoices = 0, projects = 0;
    const bool posted = periodEnd.pPostCreditors(year, period, false, invoices, projects);
    progress.view->Finish();
    fmt::print("  {}/{}: {} supplier invoices posted; {}\n", year, period, invoices,
               posted ? "creditor invoicing stamped posted" : "not all posted (see the error log)");

    data::Recordset rows;
    rows.Open("SELECT ProjectCode, InvoiceSalesAmount, CreditorsInvoiceAmount, ProjectMargin, ProjectMarginPercent "
              "FROM ProjectPeriodSales WHERE FinancialYear = ? AND FinancialPeriod = ? AND CreditorsInvoiceAmount <> 0 "
              "ORDER BY ProjectCode",
              {Variant(year), Variant(period)}, demo.connection);
    fmt::print("    project margins:\n");
    if (rows.IsEOF()) fmt::print("      (none)\n");
    const auto amount = [&](const char* column) {
        const Variant value = rows[column].Value();
        return value.IsNull() ? 0.0 : CDbl(value);
    };
    for (; !rows.IsEOF(); rows.MoveNext())
        fmt::print("      {}: sales {}, cost {}, margin {} ({:.1f} %)\n", CStr(rows["ProjectCode"].Value()),
                   Money(amount("InvoiceSalesAmount"), sample::kSampleCurrencyCode),
                   Money(amount("CreditorsInvoiceAmount"), sample::kSampleCurrencyCode),
                   Money(amount("ProjectMargin"), sample::kSampleCurrencyCode), amount("ProjectMarginPercent"));
}

}  // namespace orlan::host::demo
