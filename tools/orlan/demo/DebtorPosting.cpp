#include <fmt/core.h>

#include "CycleCloser/clsPeriodEndProcessing.h"
#include "CurrentPeriodEnd.h"
#include "DemoSteps.h"
#include "orlan/sample/SampleFinance.h"
#include "ObjectIDs.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

// The period's rows of an invoiced sales file, one line each.
void ShowInvoicedRows(DemoContext& demo, const char* title, const std::string& sql, const std::vector<Variant>& values) {
    data::Recordset rows;
    rows.Open(sql, values, demo.connection);
    fmt::print("    {}:\n", title);
    if (rows.IsEOF()) fmt::print("      (none)\n");
    for (; !rows.IsEOF(); rows.MoveNext()) {
        std::string key;
        for (long field = 0; field + 2 < rows.FieldCount(); ++field)
            key += (key.empty() ? "" : " ") + CStr(rows.Fields(field).Value());
        const auto amount = [&](long field) {
            const Variant value = rows.Fields(field).Value();
            return value.IsNull() ? 0.0 : CDbl(value);
        };
        const long count = rows.FieldCount();
        fmt::print("      {}: invoiced {}, adjusted {}\n", key, Money(amount(count - 2), sample::kSampleCurrencyCode),
                   Money(amount(count - 1), sample::kSampleCurrencyCode));
    }
}

}  // namespace

void PostDebtors(DemoContext& demo) {
    fmt::print("Debtor posting\n");
    const OrlanShared::CallerContext context = FrontEndContext(demo, kPeriodEndObjectID);
    CycleCloser::clsPeriodEndProcessing periodEnd;
    std::string year, period;
    if (!OpenCurrentPeriod(periodEnd, context, year, period)) return;
    const DemoProgressBar progress = StartProgressBar(context);
    periodEnd.pSetProgressBar(progress.bar);
    double invoices = 0, projects = 0;
    const bool posted = periodEnd.pPostDebtors(year, period, false, invoices, projects);
    progress.view->Finish();
    fmt::print("  {}/{}: {} invoices posted; {}\n", year, period, invoices,
               posted ? "invoicing stamped posted" : "not all posted (see the error log)");
    const std::string inPeriod = " WHERE FinancialYear = ? AND FinancialPeriod = ?";
    const std::vector<Variant> ofPeriod{Variant(year), Variant(period)};
    ShowInvoicedRows(demo, "project sales",
                     "SELECT ProjectCode, InvoiceSalesAmount, AdjustedSalesAmount FROM ProjectPeriodSales" + inPeriod +
                         " AND InvoiceSalesAmount <> 0 ORDER BY ProjectCode",
                     ofPeriod);
    ShowInvoicedRows(demo, "order sales by item kind",
                     "SELECT ItemType, SUM(InvoiceSalesAmount), SUM(AdjustedSalesAmount) FROM ProjectPeriodOrderSales" +
                         inPeriod + " GROUP BY ItemType ORDER BY ItemType",
                     ofPeriod);
    data::Recordset reversed;
    reversed.Open("SELECT COUNT(*), SUM(AccrualRevenueAmount) FROM ProjectPeriodAccruals" + inPeriod + " AND Reference = ?",
                  {Variant(year), Variant(period), Variant("RT" + year + period)}, demo.connection);
    const Variant amount = reversed.Fields(1L).Value();
    fmt::print("    charge accruals reversed: {} rows, {}\n", CLng(reversed.Fields(0L).Value()),
               Money(amount.IsNull() ? 0.0 : CDbl(amount), sample::kSampleCurrencyCode));
}

}  // namespace orlan::host::demo
