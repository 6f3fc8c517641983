// The summary work table of the run (one row per quote or order), the run's
// total charge amount and the orders' three-state select flags.
#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/clsOrderItemsSelected.h"
#include "BillingEngine/messages.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "orlan/value/Value.h"
#include "selection/Selection.h"

namespace BillingEngine {

using namespace OrlanShared;
using orlan::Variant;

namespace {

constexpr const char* kOrderSummaryColumns =
    "INSERT INTO wkOrderItemsSelectedInvoicing (wkohSystemUserID, wkohSystemPID, wkohQuoteOrderNumber, "
    "wkohCustomerCode, wkohQuoteOrderDate, wkohQuoteOrderTypeID, wkohQuoteOrderTypeStatusID, wkohProjectCode, "
    "wkohProjectTitle, wkohChargeAmount, wkohQuoteOrderTypeStatusDescription, wkohSelect, wkohQuoteOrderAmount, "
    "wkohCurrencyCode) ";

constexpr const char* kOrderGroupColumns =
    "wkOrderItemsSelectedInvoicingDetail.wkoiSystemUserID, wkOrderItemsSelectedInvoicingDetail.wkoiSystemPID, "
    "wkOrderItemsSelectedInvoicingDetail.wkoiQuoteOrderNumber, QuoteHeader.CustomerCode, QuoteHeader.QuoteDate, "
    "QuoteHeader.QuoteOrderTypeID, QuoteHeader.QuoteOrderTypeStatusID, QuoteHeader.ProjectCode, "
    "PROJECT.\"Project Title\"";

constexpr const char* kOrderAmountColumns =
    "QuoteHeader.TXCTMServiceAmountExTax, QuoteHeader.TXCServiceAmountExTax, QuoteHeader.TXCProductAmountExTax, "
    "QuoteHeader.TXCSoftwareAmountExTax, QuoteHeader.TXCMiscAmountExTax";

constexpr const char* kOrderAmount =
    "QuoteHeader.TXCTMServiceAmountExTax + QuoteHeader.TXCServiceAmountExTax + QuoteHeader.TXCProductAmountExTax + "
    "QuoteHeader.TXCSoftwareAmountExTax + QuoteHeader.TXCMiscAmountExTax";

constexpr const char* kOrderSummarySources =
    " FROM wkOrderItemsSelectedInvoicingDetail "
    "INNER JOIN QuoteHeader ON wkOrderItemsSelectedInvoicingDetail.wkoiQuoteOrderNumber = QuoteHeader.QuoteNumber "
    "LEFT JOIN PROJECT ON QuoteHeader.ProjectCode = PROJECT.\"Project Code\" "
    "INNER JOIN QuoteOrderTypesStatus ON QuoteOrderTypesStatus.QuoteOrderTypeID = QuoteHeader.QuoteOrderTypeID "
    "AND QuoteOrderTypesStatus.QuoteOrderTypeStatusID = QuoteHeader.QuoteOrderTypeStatusID";

}  // namespace

bool clsOrderItemsSelected::GenerateSummaryWorkfile() {
    try {
        mstrSQL = std::string(kOrderSummaryColumns) + "SELECT " + kOrderGroupColumns +
                  ", SUM(wkOrderItemsSelectedInvoicingDetail.wkoiChargeAmount), "
                  "QuoteOrderTypesStatus.QuoteOrderTypeStatusDescription, " +
                  support::Boolean(false) + ", " + kOrderAmount + ", QuoteHeader.CurrencyCode" + kOrderSummarySources +
                  " WHERE " + support::LogonCondition("wkOrderItemsSelectedInvoicingDetail.wkoi") + " GROUP BY " +
                  kOrderGroupColumns + ", QuoteOrderTypesStatus.QuoteOrderTypeStatusDescription, " + kOrderAmountColumns +
                  ", QuoteHeader.CurrencyCode";
        modDataAccessHandler::ExecuteSQL(ThisComponent(), mstrSQL);
        return true;
    } catch (...) {
        ReportFailure("-005", messages::kErrorGeneratingSummary, true);
        return false;
    }
}

bool clsOrderItemsSelected::CalculateTotals() {
    mdblTotalChargeAmount = 0;
    support::ScopedRecordset rows(ThisComponent());
    try {
        mstrSQL = "SELECT wkOrderItemsSelectedInvoicing.wkohChargeAmount FROM wkOrderItemsSelectedInvoicing WHERE " +
                  support::LogonCondition("wkOrderItemsSelectedInvoicing.wkoh");
        rows.OpenReadOnly(mstrSQL);
        // An order whose items carry no charge amount adds nothing.
        for (; !rows->IsEOF(); rows->MoveNext())
            mdblTotalChargeAmount += modStringHandler::NzDouble((*rows)["wkohChargeAmount"].Value());
        return true;
    } catch (...) {
        ReportFailure("-006", messages::kErrorCalculatingTotals);
        return false;
    }
}

std::string clsOrderItemsSelected::BuildSummaryRowCriteria(const std::string& quoteOrderNumber) {
    return " WHERE " + support::LogonCondition("wkOrderItemsSelectedInvoicingDetail.wkoi") +
           " AND wkOrderItemsSelectedInvoicingDetail.wkoiQuoteOrderNumber = " + support::Text(quoteOrderNumber);
}

bool clsOrderItemsSelected::SetupSelectFlag() {
    Component& component = ThisComponent();
    support::ScopedRecordset summary(component);
    try {
        // Every order's flag in one statement, its items found as BuildSummaryRowCriteria finds them;
        // an order row without a number (which that cannot name) is walked, and fails.
        mstrSQL = "SELECT COUNT(*) AS Unnamed FROM wkOrderItemsSelectedInvoicing WHERE " +
                  support::LogonCondition("wkOrderItemsSelectedInvoicing.wkoh") +
                  " AND wkOrderItemsSelectedInvoicing.wkohQuoteOrderNumber IS NULL";
        summary.OpenReadOnly(mstrSQL);
        const bool named = orlan::CLng((*summary)["Unnamed"].Value()) == 0;
        summary.Close();
        if (named) {
            mstrSQL = selection::SelectFlagsAtOnce(
                "wkOrderItemsSelectedInvoicing", "wkohSelect", "wkOrderItemsSelectedInvoicingDetail", "wkoiSelect",
                " AND wkOrderItemsSelectedInvoicingDetail.wkoiQuoteOrderNumber = "
                "wkOrderItemsSelectedInvoicing.wkohQuoteOrderNumber");
            modDataAccessHandler::ExecuteSQL(component, mstrSQL);
            return true;
        }
        mstrSQL = "SELECT wkOrderItemsSelectedInvoicing.* FROM wkOrderItemsSelectedInvoicing WHERE " +
                  support::LogonCondition("wkOrderItemsSelectedInvoicing.wkoh");
        summary.OpenDynamic(mstrSQL);
        for (; !summary->IsEOF(); summary->MoveNext()) {
            mstrSQL = selection::CountSelectedStatement("wkOrderItemsSelectedInvoicingDetail", "wkoiSelect") +
                      BuildSummaryRowCriteria(orlan::CStr((*summary)["wkohQuoteOrderNumber"].Value()));
            (*summary)["wkohSelect"] = selection::SelectFlagOfCounts(mstrSQL);
            summary->Update();
        }
        return true;
    } catch (...) {
        ReportFailure("-007", messages::kErrorSettingSelectFlag);
        return false;
    }
}

}  // namespace BillingEngine
