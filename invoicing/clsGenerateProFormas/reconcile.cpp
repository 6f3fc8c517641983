// After an agreed-charge run: every quote or order whose items changed rate
// no longer agrees with its items, so SalesDesk reconciles each one again,
// once, on its own connection. Those it sets aside or fails are reported.
#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/messages.h"
#include "Generation.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "Support.h"
#include "shared/QuoteReconciliation.h"

namespace BillingEngine::proforma {

bool Generation::ReconcileRevaluedQuotesOrders() {
    reconciliation::Outcome outcome;
    try {
        mstatement = "SELECT DISTINCT CustomerQuoteNumber FROM wkCustomerServiceReport WHERE " +
                     support::LogonCondition("wcsp") + " AND IsQuoteOrderRecalculateRequired = 1";
        outcome = reconciliation::ReconcileMarkedQuotes(mobjReconcileQuotesOrders.get(), mstatement);
    } catch (...) {
        ReportFailure("-GP172", messages::kErrorReconcilingRevaluedQuotes);
        return false;
    }
    // The invoices stand either way; the quotes left behind are named so that
    // they can be reconciled by hand.
    if (!outcome.AllReconciled())
        ReportCondition("-GP173", messages::kErrorRevaluedQuotesNotReconciled, outcome.Description());
    return true;
}

}  // namespace BillingEngine::proforma
