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

// One line of totals of a file for the period.
void ShowPostedTotals(DemoContext& demo, const char* table, const std::string& year, const std::string& period) {
    data::Recordset totals;
    totals.Open(std::string("SELECT COUNT(*), SUM(TimesheetBillableHours), SUM(TimesheetCostedHours), "
                            "SUM(TimesheetTotalHours) FROM ") + table + " WHERE FinancialYear = ? AND FinancialPeriod = ?",
                {Variant(year), Variant(period)}, demo.connection);
    const auto hours = [&](long field) {
        const Variant value = totals.Fields(field).Value();
        return value.IsNull() ? 0.0 : CDbl(value);
    };
    fmt::print("    {}: {} rows, {:.2f} billable, {:.2f} costed, {:.2f} total hours\n", table,
               CLng(totals.Fields(0L).Value()), hours(1), hours(2), hours(3));
}

double QueryAmount(DemoContext& demo, const std::string& sql, const std::vector<Variant>& values) {
    data::Recordset sum;
    sum.Open(sql, values, demo.connection);
    const Variant value = sum.Fields(0L).Value();
    return value.IsNull() ? 0.0 : CDbl(value);
}

}  // namespace

void PostTimesheets(DemoContext& demo) {
    fmt::print("Timesheet posting\n");
    const OrlanShared::CallerContext context = FrontEndContext(demo, kPeriodEndObjectID);
    CycleCloser::clsPeriodEndProcessing periodEnd;
    std::string year, period;
    if (!OpenCurrentPeriod(periodEnd, context, year, period)) return;
    const DemoProgressBar progress = StartProgressBar(context);
    periodEnd.pSetProgressBar(progress.bar);
    const bool posted = periodEnd.pPostTimesheets(year, period);
    progress.view->Finish();
    if (posted) demo.summary.postedPeriod = year + "/" + period;
    fmt::print("  {}/{}: {}\n", year, period,
               posted ? "posted and stamped" : "not all timesheets posted (see the error log)");
    for (const char* table : {"ProjectPeriodSales", "ProjectPeriodEmployeeServiceSales",
                              "ProjectPeriodEmployeeServiceSalesDetail", "ProjectPeriodSalesAnalysis",
                              "EmployeeDailyPerformanceHours"})
        ShowPostedTotals(demo, table, year, period);
    const std::string inPeriod = " WHERE FinancialYear = ? AND FinancialPeriod = ?";
    const std::vector<Variant> ofPeriod{Variant(year), Variant(period)};
    fmt::print("    charge accruals: {}; cost accruals: {}\n",
               Money(QueryAmount(demo, "SELECT SUM(AccrualRevenueAmount) FROM ProjectPeriodAccruals" + inPeriod, ofPeriod),
                     sample::kSampleCurrencyCode),
               Money(QueryAmount(demo, "SELECT SUM(AccrualCostAmount) FROM ProjectPeriodCostAccruals" + inPeriod,
                                 ofPeriod),
                     sample::kSampleCurrencyCode));
}

}  // namespace orlan::host::demo
