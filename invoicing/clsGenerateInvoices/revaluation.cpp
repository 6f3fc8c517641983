// Quotes and orders whose items were re-priced as they left a run are marked
// in the logon's generate work table, then reconciled again once each.
#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/messages.h"
#include "Operations.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "Support.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"
#include "shared/QuoteReconciliation.h"

namespace BillingEngine {

using namespace OrlanShared;

namespace {
constexpr const char* kRevalueMark = "REVALUE";
}

bool clsGenerateInvoices::FlagQuoteOrderForCurrencyRevaluation(const std::string& quoteNumber) {
    Component& component = ThisComponent();
    const std::string statement = "SELECT * FROM wkCustomerServiceReport WHERE 1 = 0";
    try {
        support::ScopedRecordset marks(component);
        marks.OpenDynamic(statement);
        orlan::data::Recordset& mark = *marks;
        mark.AddNew();
        mark["wcspSystemUserID"] = component.vstrSystemUserID;
        mark["wcspSystemPID"] = static_cast<std::int32_t>(component.vlngPID);
        mark["CustomerCode"] = kRevalueMark;
        mark["Date"] = orlan::Date(orlan::Today());
        mark["CustomerQuoteNumber"] = quoteNumber;
        mark["IsQuoteOrderRecalculateRequired"] = true;
        mark.Update();
        return true;
    } catch (...) {
        const support::Statement kept = mstatement;
        mstatement = {statement, {}};
        ReportFailure(support::Point(messages::kGenerateInvoicesCode, "-F172"), messages::kErrorFlaggingRevaluation);
        mstatement = kept;
        return false;
    }
}

bool clsGenerateInvoices::ReconcileRevaluedQuotesOrders() {
    reconciliation::Outcome outcome;
    try {
        mstatement = "SELECT DISTINCT CustomerQuoteNumber FROM wkCustomerServiceReport WHERE " +
                     support::LogonCondition("wcsp") + " AND CustomerCode = " + support::Bound(kRevalueMark) +
                     " AND IsQuoteOrderRecalculateRequired = 1";
        outcome = reconciliation::ReconcileMarkedQuotes(mobjReconcileQuotesOrders.get(), mstatement);
    } catch (...) {
        ReportFailure(support::Point(messages::kGenerateInvoicesCode, "-GI172"),
                      messages::kErrorReconcilingRevaluedQuotes);
        return false;
    }
    // The removals stand either way; the quotes left behind are named so that
    // they can be reconciled by hand.
    if (!outcome.AllReconciled())
        ReportCondition(support::Point(messages::kGenerateInvoicesCode, "-GI173"),
                        messages::kErrorRevaluedQuotesNotReconciled, outcome.Description());
    return true;
}

void clsGenerateInvoices::ClearCustomerServiceReportWorkfile() {
    try {
        mstatement = "DELETE FROM wkCustomerServiceReport WHERE " + support::LogonCondition("wcsp");
        modDataAccessHandler::ExecuteSQL(ThisComponent(), mstatement);
    } catch (...) {
        // The caller goes on: marks left behind only have their quotes reconciled once more.
        ReportFailure(support::Point(messages::kGenerateInvoicesCode, "-GI171"), messages::kErrorClearingRevaluationMarks);
    }
}

}  // namespace BillingEngine
