/*
 * Walks the selected quote numbers once, passes each to the reconciler and sorts the unsuccessful
 * ones into two text lists, which the outcome then turns into a message. A quote that fails does
 * not stop the walk.
 */
#include "shared/QuoteReconciliation.h"

#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/messages.h"
#include "OrlanShared/modStringHandler.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "Support.h"
#include "orlan/value/Value.h"

namespace BillingEngine::reconciliation {

namespace {

constexpr long kReconcilerNotSet = 91;

void AddQuoteToList(std::string& list, const std::string& number) { list += (list.empty() ? "" : ", ") + number; }

}  // namespace

std::string Outcome::Description() const {
    std::string description;
    if (!setAside.empty()) description = messages::kRevaluedQuotesSetAside + setAside + ".";
    // The space only separates two sentences; with both lists empty the description stays empty.
    if (!failed.empty())
        description += (description.empty() ? "" : " ") + std::string(messages::kRevaluedQuotesFailed) + failed + ".";
    return description;
}

Outcome ReconcileMarkedQuotes(SalesDesk::clsReconcileQuotesOrders* reconciler, const support::Statement& statement) {
    Outcome outcome;
    support::ScopedRecordset quotes(ThisComponent());
    quotes.OpenReadOnly(statement);
    for (orlan::data::Recordset& quote = *quotes; !quote.IsEOF(); quote.MoveNext()) {
        // Rows are not compared with each other, so a number selected twice is reconciled twice.
        const orlan::Variant& number = quote["CustomerQuoteNumber"].Value();
        if (OrlanShared::modStringHandler::IsNullOrEmpty(number)) continue;
        // Checked after the blank test, so a result without usable numbers needs no reconciler.
        if (!reconciler) orlan::Raise(kReconcilerNotSet);
        const bool reconciled = reconciler->pReconcileCustomerQuotesOrders(orlan::Variant(orlan::CStr(number)), false, false);
        // The count is asked only after a success, so one pass puts a quote in at most one list.
        if (!reconciled) AddQuoteToList(outcome.failed, orlan::CStr(number));
        else if (reconciler->pNumberOfRecordsNotReconciled() > 0) AddQuoteToList(outcome.setAside, orlan::CStr(number));
    }
    return outcome;
}

}  // namespace BillingEngine::reconciliation
