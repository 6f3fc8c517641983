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
        // The select flag starts False.
        mstatement = std::string(kOrderSummaryColumns) + "SELECT " + kOrderGroupColumns +
                     ", SUM(wkOrderItemsSelectedInvoicingDetail.wkoiChargeAmount), "
                     "QuoteOrderTypesStatus.QuoteOrderTypeStatusDescription, 0, " +
                     kOrderAmount + ", QuoteHeader.CurrencyCode" + kOrderSummarySources + " WHERE " +
                     support::LogonCondition("wkOrderItemsSelectedInvoicingDetail.wkoi") + " GROUP BY " +
                     kOrderGroupColumns + ", QuoteOrderTypesStatus.QuoteOrderTypeStatusDescription, " +
                     kOrderAmountColumns + ", QuoteHeader.CurrencyCode";
        modDataAccessHandler::ExecuteSQL(ThisComponent(), mstatement);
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
        mstatement = "SELECT wkOrderItemsSelectedInvoicing.wkohChargeAmount FROM wkOrderItemsSelectedInvoicing WHERE " +
                     support::LogonCondition("wkOrderItemsSelectedInvoicing.wkoh");
        rows.OpenReadOnly(mstatement);
        // An order whose items carry no charge amount adds nothing.
        for (; !rows->IsEOF(); rows->MoveNext())
            mdblTotalChargeAmount += modStringHandler::NzDouble((*rows)["wkohChargeAmount"].Value());
        return true;
    } catch (...) {
        ReportFailure("-006", messages::kErrorCalculatingTotals);
        return false;
    }
}

support::Statement clsOrderItemsSelected::BuildSummaryRowCriteria(const std::string& quoteOrderNumber) {
    return " WHERE " + support::LogonCondition("wkOrderItemsSelectedInvoicingDetail.wkoi") +
           " AND wkOrderItemsSelectedInvoicingDetail.wkoiQuoteOrderNumber = " + support::Bound(quoteOrderNumber);
}

bool clsOrderItemsSelected::SetupSelectFlag() {
    Component& component = ThisComponent();
    support::ScopedRecordset summary(component);
    try {
        // Every order's flag in one statement, its items found as BuildSummaryRowCriteria finds them;
        // an order row without a number (which that cannot name) is walked, and fails.
        mstatement = "SELECT COUNT(*) AS Unnamed FROM wkOrderItemsSelectedInvoicing WHERE " +
                     support::LogonCondition("wkOrderItemsSelectedInvoicing.wkoh") +
                     " AND wkOrderItemsSelectedInvoicing.wkohQuoteOrderNumber IS NULL";
        summary.OpenReadOnly(mstatement);
        const bool named = orlan::CLng((*summary)["Unnamed"].Value()) == 0;
        summary.Close();
        if (named) {
            mstatement = selection::SelectFlagsAtOnce("wkOrderItemsSelectedInvoicing", "wkohSelect",
                                                      "wkOrderItemsSelectedInvoicingDetail", "wkoiSelect",
                                                      " AND wkOrderItemsSelectedInvoicingDetail.wkoiQuoteOrderNumber = "
                                                      "wkOrderItemsSelectedInvoicing.wkohQuoteOrderNumber");
            modDataAccessHandler::ExecuteSQL(component, mstatement);
            return true;
        }
        mstatement = "SELECT wkOrderItemsSelectedInvoicing.* FROM wkOrderItemsSelectedInvoicing WHERE " +
                     support::LogonCondition("wkOrderItemsSelectedInvoicing.wkoh");
        summary.OpenDynamic(mstatement);
        for (; !summary->IsEOF(); summary->MoveNext()) {
            mstatement = selection::CountSelectedStatement("wkOrderItemsSelectedInvoicingDetail", "wkoiSelect") +
                         BuildSummaryRowCriteria(orlan::CStr((*summary)["wkohQuoteOrderNumber"].Value()));
            (*summary)["wkohSelect"] = selection::SelectFlagOfCounts(mstatement);
            summary->Update();
        }
        return true;
    } catch (...) {
        ReportFailure("-007", messages::kErrorSettingSelectFlag);
        return false;
    }
}

}  // namespace BillingEngine
