#pragma once

// Quotes and orders whose items changed rate no longer agree with their
// items: SalesDesk reconciles each one again, once, on its own connection.
#include <string>

#include "orlan/data/Statement.h"

namespace SalesDesk {
class clsReconcileQuotesOrders;
}

namespace BillingEngine::reconciliation {

// The quotes SalesDesk set aside (a date off the financial calendar) and those it failed.
struct Outcome {
    std::string setAside;
    std::string failed;
    bool AllReconciled() const { return setAside.empty() && failed.empty(); }
    // The two lists as a user reads them.
    std::string Description() const;
};

// Hands each quote number the statement selects (column CustomerQuoteNumber;
// blanks skipped) to SalesDesk. Raises what reading the marks raises, and
// error 91 when there are marks but no reconciler.
Outcome ReconcileMarkedQuotes(SalesDesk::clsReconcileQuotesOrders* reconciler, const orlan::data::Statement& statement);

}  // namespace BillingEngine::reconciliation
