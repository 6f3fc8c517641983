// The totals of the quote or version in hand, written into its header row.
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "SalesDesk/messages.h"
#include "Support.h"
#include "orlan/value/Value.h"

namespace SalesDesk {

using namespace OrlanShared;
using namespace reconcile;

bool clsReconcileQuotesOrders::UpdateQuoteOrderHeader(const bool& booVersion) {
    RecordsetPtr header;
    ClosedAtEnd closed(header);
    std::string quoteNumber;
    try {
        quoteNumber = orlan::CStr(QuoteField("QuoteNumber"));
        mstrSQL = booVersion ? "SELECT * FROM QuoteVersionHeader WHERE QuoteNumber = " + Text(quoteNumber) +
                                   " AND VersionNumber = " +
                                   Number(orlan::CDbl((*mrstQuoteVersionHeader)["VersionNumber"].Value()))
                             : "SELECT * FROM QuoteHeader WHERE QuoteNumber = " + Text(quoteNumber);
        modDataAccessHandler::OpenRecordsetDynamic(ThisComponent(), mstrSQL, header);
        // A header deleted since the selection fails at the first column.
        orlan::data::Recordset& row = *header;
        row["NoOfLineItems"] = mintItemChargeCount;
        row["QuoteAmount"] = mdblTotalGrossAmount;
        row["DiscountAmount"] = mdblTotalDiscAmount;
        row["TaxAmount"] = mdblInvoiceTaxAmount;
        // From the amounts as the row holds them, so that its column types round them.
        row["ChargeAmount"] =
            orlan::CDbl(row["QuoteAmount"].Value()) - orlan::CDbl(row["DiscountAmount"].Value()) + mdblInvoiceTaxAmount;
        row["TXCQuoteAmount"] = mdblTXCTotalGrossAmount;
        row["TXCDiscountAmount"] = mdblTXCTotalDiscAmount;
        row["TXCTaxAmount"] = mdblTXCInvoiceTaxAmount;
        row["TXCChargeAmount"] = orlan::CDbl(row["TXCQuoteAmount"].Value()) -
                                 orlan::CDbl(row["TXCDiscountAmount"].Value()) + mdblTXCInvoiceTaxAmount;

        if (mbooTMServiceBasedOnEstimate) {
            row["TMServiceAmountIncTax"] = mdblEstimatedChargeAmountIncTax;
            row["TMServiceAmountExTax"] = mdblEstimatedChargeAmountExTax;
            row["TXCTMServiceAmountIncTax"] = mdblTXCEstimatedChargeAmountIncTax;
            row["TXCTMServiceAmountExTax"] = mdblTXCEstimatedChargeAmountExTax;
        } else if (mbooTMServiceBasedOnActual) {
            row["TMServiceAmountIncTax"] = mdblTMServicesTotalAmountIncTax;
            row["TMActualServiceAmountIncTax"] = mdblTMServicesTotalAmountIncTax;
            row["TMServiceAmountExTax"] = mdblTMServicesTotalAmountExTax;
            row["TMActualServiceAmountExTax"] = mdblTMServicesTotalAmountExTax;
            row["TMActualServiceHours"] = mdblTMServicesTotalHours;
            row["TXCTMServiceAmountIncTax"] = mdblTXCTMServicesTotalAmountIncTax;
            row["TXCTMActualServiceAmountIncTax"] = mdblTXCTMServicesTotalAmountIncTax;
            row["TXCTMServiceAmountExTax"] = mdblTXCTMServicesTotalAmountExTax;
            row["TXCTMActualServiceAmountExTax"] = mdblTXCTMServicesTotalAmountExTax;
        } else {
            row["TMServiceAmountIncTax"] = mdblTMServicesAmountIncTax;
            row["TMServiceAmountExTax"] = mdblTMServicesAmountExTax;
            row["TXCTMServiceAmountIncTax"] = mdblTXCTMServicesAmountIncTax;
            row["TXCTMServiceAmountExTax"] = mdblTXCTMServicesAmountExTax;
        }

        for (const Kind* kind : {&kServices, &kProducts, &kSoftware, &kMisc}) {
            const std::string word = kind->word;
            const KindTotals totals = TotalsOf(*kind);
            row[word + "AmountIncTax"] = totals.AmountIncTax;
            row[word + "AmountExTax"] = totals.AmountExTax;
            row[word + "OriginalSaleAmountIncTax"] = totals.AmountIncTaxOnQuoteDate;
            row[word + "OriginalSaleAmountExTax"] = totals.AmountExTaxOnQuoteDate;
            row[word + "VariationSaleAmountIncTax"] = totals.AmountIncTaxOnOtherDates;
            row[word + "VariationSaleAmountExTax"] = totals.AmountExTaxOnOtherDates;
            row["TXC" + word + "AmountIncTax"] = totals.TXCAmountIncTax;
            row["TXC" + word + "AmountExTax"] = totals.TXCAmountExTax;
        }
        header->Update();
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), Point("-021"),
                                            messages::kErrorUpdatingHeader + quoteNumber, mstrSQL);
        return false;
    }
}

}  // namespace SalesDesk
