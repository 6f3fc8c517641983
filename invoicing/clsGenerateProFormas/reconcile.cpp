// After an agreed-charge run: every quote or order whose items changed rate
// no longer agrees with its items, so SalesDesk reconciles each one again,
// once, on its own connection. Those it sets aside or fails are reported.
#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/messages.h"
#include "Generation.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "Support.h"
#include "orlan/value/Value.h"

namespace BillingEngine::proforma {

using namespace OrlanShared;

namespace {

constexpr long kObjectVariableNotSet = 91;

void AddToList(std::string& list, const std::string& number) { list += (list.empty() ? "" : ", ") + number; }

}  // namespace

bool Generation::ReconcileRevaluedQuotesOrders() {
    Component& component = ThisComponent();
    std::string setAside, failed;
    try {
        mstrSQL = "SELECT DISTINCT CustomerQuoteNumber FROM wkCustomerServiceReport WHERE " +
                  support::LogonCondition("wcsp") + " AND IsQuoteOrderRecalculateRequired = " + support::Boolean(true);
        support::ScopedRecordset quotes(component);
        quotes.OpenReadOnly(mstrSQL);
        for (orlan::data::Recordset& quote = *quotes; !quote.IsEOF(); quote.MoveNext()) {
            const orlan::Variant& number = quote["CustomerQuoteNumber"].Value();
            if (modStringHandler::IsNullOrEmpty(number)) continue;
            if (!mobjReconcileQuotesOrders) orlan::Raise(kObjectVariableNotSet);
            const bool reconciled = mobjReconcileQuotesOrders->pReconcileCustomerQuotesOrders(
                orlan::Variant(orlan::CStr(number)), false, false);
            if (!reconciled) AddToList(failed, orlan::CStr(number));
            else if (mobjReconcileQuotesOrders->pNumberOfRecordsNotReconciled() > 0)
                AddToList(setAside, orlan::CStr(number));
        }
    } catch (...) {
        ReportFailure("-GP172", messages::kErrorReconcilingRevaluedQuotes);
        return false;
    }
    // The invoices stand either way; the quotes left behind are named so that
    // they can be reconciled by hand.
    std::string description;
    if (!setAside.empty()) description = messages::kRevaluedQuotesSetAside + setAside + ".";
    if (!failed.empty())
        description += (description.empty() ? "" : " ") + std::string(messages::kRevaluedQuotesFailed) + failed + ".";
    if (!description.empty()) ReportCondition("-GP173", messages::kErrorRevaluedQuotesNotReconciled, description);
    return true;
}

}  // namespace BillingEngine::proforma
