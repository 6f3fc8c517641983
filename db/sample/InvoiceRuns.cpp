// The sample firm's invoicing: its sales options, the administrator's saved
// invoice-run filters, and its agreed-charge quotes and orders made ready for
// billing: billing terms that say which of their items are billed (the order
// items, or the billing schedule where there is one), and items of the
// company at the open stage with their amounts after discount.
#include "SampleBuilder.h"
#include "SampleRows.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleInvoiceRuns.h"
#include "SampleCompany.h"

namespace orlan::sample {
namespace {

constexpr std::int32_t kOpenStage = 5;
constexpr const char* kNoCode = "!!!!!!!!";

void AddSalesParameters(data::Connection& connection) {
    InsertRow(connection, "SalesOrlanParameters",
              {"CompanyID", "saapUniqueID", "saapGLCodesMandatoryForInvoicing", "saapInvoiceDefaultAddress"},
              {kCompany, 1, false, 1});
}

// Every restriction at its "none" value; no dates, so no end to the range.
void AddFilters(data::Connection& connection) {
    const Fields keys = {{"tacpCompanyID", kCompany}, {"tacpSystemUserID", kSampleInvoicingUserID}};
    Fields timesheets = keys;
    timesheets.insert(timesheets.end(),
                      {{"tacpProcessType", "INV"}, {"tacpUniqueID", static_cast<std::int32_t>(kSampleTimesheetRunFilterID)},
                       {"tacpFilterName", "All time awaiting invoicing"}, {"CustomerAnalysis", false},
                       {"\"From Customer Code\"", kNoCode}, {"ProjectAnalysis", false}, {"FromProjectCode", kNoCode},
                       {"FromProfitCentre", "!!"}, {"EmployeeAnalysis", false}, {"FromEmployeeCode", kNoCode},
                       {"FromProjectCategory", "!!!"}, {"FromProjectType", "!!!"}, {"UseBillingDate", false},
                       {"BillingType", "All"}, {"QuoteNumber", kNoCode}, {"tacpProjectProcessID", 0},
                       {"tacpApproverType", "ALL"}});
    InsertRow(connection, "TimesheetAppProFilter", timesheets);
    Fields orders = keys;
    orders.insert(orders.end(),
                  {{"tacpProcessType", "ORD"}, {"tacpUniqueID", static_cast<std::int32_t>(kSampleOrderRunFilterID)},
                   {"tacpFilterName", "All agreed charges"}, {"CustomerAnalysis", false},
                   {"\"From Customer Code\"", kNoCode}, {"QuoteNumber", kNoCode}, {"QuoteOrderTypeID", 0},
                   {"QuoteOrderTypeStatusID", 0}, {"OpenCompletedAll", 0}, {"ItemType", "!!"}, {"ItemNumber", 0},
                   {"BillingDateFrom", DateSerial(1900, 1, 1)}, {"BillingDateTo", DateSerial(1900, 1, 1)},
                   {"ProjectAnalysis", false}, {"FromProjectCode", kNoCode}, {"FromProfitCentre", "!!"},
                   {"FromProjectCategory", "!!!"}, {"InvoiceNumber", kNoCode}});
    InsertRow(connection, "TimesheetAppProFilter", orders);
}

void MakeAgreedChargesReady(data::Connection& connection) {
    connection.Execute(
        "INSERT INTO QuoteBillingTerms (pbteQuoteNumber, pbteUseCurrentQuoteSaleDate) "
        "SELECT QuoteHeader.QuoteNumber, CASE WHEN EXISTS (SELECT 1 FROM QuoteBillingScheduleAC "
        "WHERE QuoteBillingScheduleAC.QuoteNumber = QuoteHeader.QuoteNumber) THEN 0 ELSE 1 END FROM QuoteHeader "
        "WHERE EXISTS (SELECT 1 FROM QuoteItemAC WHERE QuoteItemAC.QuoteNumber = QuoteHeader.QuoteNumber) "
        "AND NOT EXISTS (SELECT 1 FROM QuoteBillingTerms WHERE QuoteBillingTerms.pbteQuoteNumber = QuoteHeader.QuoteNumber)");
    for (const std::string t : {"QuoteItemAC", "QuoteBillingScheduleAC"}) {
        auto fromHeader = [&](const std::string& column) {
            return "(SELECT QuoteHeader." + column + " FROM QuoteHeader WHERE QuoteHeader.QuoteNumber = " + t +
                   ".QuoteNumber)";
        };
        // The billing schedule keeps its amounts in the company's currency only: the transaction ones are the same.
        const std::string scheduleAmounts =
            t == "QuoteBillingScheduleAC"
                ? ", ItemPrice = ItemNettAmount - ItemTaxAmount, TXCItemPrice = ItemNettAmount - ItemTaxAmount, "
                  "\"ItemDisc%\" = 0, ItemDiscAmount = 0, TXCItemDiscAmount = 0, TXCItemTaxAmount = ItemTaxAmount, "
                  "TXCItemNettAmount = ItemNettAmount, ItemDiscountedAmount = ItemNettAmount - ItemTaxAmount, "
                  "TXCItemDiscountedAmount = ItemNettAmount - ItemTaxAmount"
                : ", ItemDiscountedAmount = ItemGrossAmount - ItemDiscAmount, "
                  "TXCItemDiscountedAmount = TXCItemGrossAmount - TXCItemDiscAmount";
        connection.Execute("UPDATE " + t + " SET CompanyID = " + fromHeader("CompanyID") +
                               ", CurrencyCode = " + fromHeader("CurrencyCode") +
                               ", QuoteItemStageSequence = ?, SelectedForInvoiceGeneration = 0" + scheduleAmounts,
                           {kOpenStage});
    }
}

}  // namespace

void AddInvoiceRuns(const SampleBuilder& builder) {
    AddSalesParameters(builder.connection);
    AddFilters(builder.connection);
    MakeAgreedChargesReady(builder.connection);
    builder.Report("invoice run filters and billable agreed charges", 1, 1);
}

}  // namespace orlan::sample
