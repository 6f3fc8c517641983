/*
 * Reconciles the quotes and orders through the front-end's component and then prints the resulting
 * figures from the database. The selection of quotes is saved first, the component runs with a
 * progress bar attached, and its counts and its list of failures are printed before the totals.
 * The totals are read from the tables rather than from the component, so they show what is stored,
 * whether or not the run succeeded.
 */
#include <fmt/core.h>

#include "DemoSteps.h"
#include "SalesDesk/ReconcileHost.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

// The front-end's quote reconciliation form.
constexpr const char* kReconcileObjectID = "SALFM002";

std::string QuoteMoney(data::Recordset& row, const char* column) {
    const Variant value = row[column].Value();
    return value.IsNull() ? "-" : fmt::format("{:.2f}", CDbl(value));
}

void ShowTotals(DemoContext& demo) {
    data::Recordset quotes;
    quotes.Open(
        "SELECT QuoteNumber, QuoteDescription, CurrencyCode, TXCQuoteAmount, TXCDiscountAmount, TXCTaxAmount, "
        "TXCChargeAmount, TXCTMServiceAmountIncTax, TMActualServiceHours FROM QuoteHeader ORDER BY QuoteNumber",
        demo.connection);
    // Each quote's figures in its own currency (cur): amount, discount and tax, the charge they make, and
    // the time-and-materials charge with tax.
    constexpr const char* kRow = "  {:<8} {:<38} {:>3} {:>10} {:>9} {:>9} {:>10} {:>10} {:>6}\n";
    fmt::print(kRow, "quote", "kind", "cur", "amount", "discount", "tax", "charge", "T&M", "hours");
    for (; !quotes.IsEOF(); quotes.MoveNext()) {
        // Hours print without trailing zeros, so 7.50 shows as 7.5, and null shows as "-".
        const Variant hours = quotes["TMActualServiceHours"].Value();
        fmt::print(kRow, CStr(quotes["QuoteNumber"]), CStr(quotes["QuoteDescription"]), CStr(quotes["CurrencyCode"]),
                   QuoteMoney(quotes, "TXCQuoteAmount"), QuoteMoney(quotes, "TXCDiscountAmount"), QuoteMoney(quotes, "TXCTaxAmount"),
                   QuoteMoney(quotes, "TXCChargeAmount"), QuoteMoney(quotes, "TXCTMServiceAmountIncTax"),
                   hours.IsNull() ? "-" : fmt::format("{:g}", CDbl(hours)));
    }
    for (const char* table : {"QuoteProjectCrossReference", "QuoteProjectPeriodValues", "QuoteProjectWeekValues"}) {
        data::Recordset rows;
        // A table name cannot be a bound value, so it is joined into the text; the names come only
        // from the fixed list above.
        rows.Open(std::string("SELECT COUNT(*) FROM ") + table, demo.connection);
        fmt::print("  {}: {} rows\n", table, CLng(rows.Fields(0L)));
    }
}

}  // namespace

bool ReconcileQuotes(DemoContext& demo) {
    fmt::print("Quote and order values\n");
    const OrlanShared::CallerContext context = FrontEndContext(demo, kReconcileObjectID);
    // What the form saves before it calls the component.
    SalesDesk::host::SaveEveryQuoteSelection(*demo.connection, context);
    // The component reports to the bar while the view is finished here; the bar is taken back from
    // the component before that.
    const auto [view, bar] = StartProgressBar(context);
    SalesDesk::clsReconcileQuotesOrders reconcile;
    reconcile.pInitializeReconcileQuotesOrders(context);
    reconcile.pSetProgressBar(bar);
    const bool reconciled = reconcile.pReconcileCustomerQuotesOrders();
    reconcile.pClearProgressBar();
    view->Finish();
    fmt::print("  {} reconciled, {} not reconciled\n", reconcile.pNumberOfRecordsReconciled(),
               reconcile.pNumberOfRecordsNotReconciled());
    // The list is printed in two cases: the call failed, or it succeeded but counted quotes it
    // could not reconcile.
    if (!reconciled || reconcile.pNumberOfRecordsNotReconciled() > 0)
        fmt::print("{}\n", reconcile.pQuotesOrdersNotReconciled());
    ShowTotals(demo);
    // The component's own result; the count of quotes not reconciled is not weighed in here.
    return reconciled;
}

}  // namespace orlan::host::demo
