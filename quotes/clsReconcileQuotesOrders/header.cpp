// The totals of the quote or version in hand, kept for the rebuild, and
// written into its header row.
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "Rebuild.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "SalesDesk/messages.h"
#include "Support.h"
#include "orlan/value/Value.h"

namespace SalesDesk {

using namespace OrlanShared;
using namespace reconcile;
using orlan::Variant;

HeaderTotals clsReconcileQuotesOrders::TakeHeaderTotals(bool booVersion) {
    HeaderTotals totals;
    totals.version = booVersion;
    totals.quoteNumber = orlan::CStr(QuoteField("QuoteNumber"));
    if (booVersion) totals.versionNumber = (*mrstQuoteVersionHeader)["VersionNumber"].Value();
    totals.taxAmount = mdblInvoiceTaxAmount;
    totals.txcTaxAmount = mdblTXCInvoiceTaxAmount;
    auto& columns = totals.columns;
    columns = {{"NoOfLineItems", mintItemChargeCount},      {"QuoteAmount", mdblTotalGrossAmount},
               {"DiscountAmount", mdblTotalDiscAmount},     {"TaxAmount", mdblInvoiceTaxAmount},
               {"TXCQuoteAmount", mdblTXCTotalGrossAmount}, {"TXCDiscountAmount", mdblTXCTotalDiscAmount},
               {"TXCTaxAmount", mdblTXCInvoiceTaxAmount}};
    if (mbooTMServiceBasedOnEstimate) {
        columns.insert(columns.end(), {{"TMServiceAmountIncTax", mdblEstimatedChargeAmountIncTax},
                                       {"TMServiceAmountExTax", mdblEstimatedChargeAmountExTax},
                                       {"TXCTMServiceAmountIncTax", mdblTXCEstimatedChargeAmountIncTax},
                                       {"TXCTMServiceAmountExTax", mdblTXCEstimatedChargeAmountExTax}});
    } else if (mbooTMServiceBasedOnActual) {
        columns.insert(columns.end(), {{"TMServiceAmountIncTax", mdblTMServicesTotalAmountIncTax},
                                       {"TMActualServiceAmountIncTax", mdblTMServicesTotalAmountIncTax},
                                       {"TMServiceAmountExTax", mdblTMServicesTotalAmountExTax},
                                       {"TMActualServiceAmountExTax", mdblTMServicesTotalAmountExTax},
                                       {"TMActualServiceHours", mdblTMServicesTotalHours},
                                       {"TXCTMServiceAmountIncTax", mdblTXCTMServicesTotalAmountIncTax},
                                       {"TXCTMActualServiceAmountIncTax", mdblTXCTMServicesTotalAmountIncTax},
                                       {"TXCTMServiceAmountExTax", mdblTXCTMServicesTotalAmountExTax},
                                       {"TXCTMActualServiceAmountExTax", mdblTXCTMServicesTotalAmountExTax}});
    } else {
        columns.insert(columns.end(), {{"TMServiceAmountIncTax", mdblTMServicesAmountIncTax},
                                       {"TMServiceAmountExTax", mdblTMServicesAmountExTax},
                                       {"TXCTMServiceAmountIncTax", mdblTXCTMServicesAmountIncTax},
                                       {"TXCTMServiceAmountExTax", mdblTXCTMServicesAmountExTax}});
    }
    for (const Kind* kind : {&kServices, &kProducts, &kSoftware, &kMisc}) {
        const std::string word = kind->word;
        const KindTotals kindTotals = TotalsOf(*kind);
        columns.insert(columns.end(), {{word + "AmountIncTax", kindTotals.AmountIncTax},
                                       {word + "AmountExTax", kindTotals.AmountExTax},
                                       {word + "OriginalSaleAmountIncTax", kindTotals.AmountIncTaxOnQuoteDate},
                                       {word + "OriginalSaleAmountExTax", kindTotals.AmountExTaxOnQuoteDate},
                                       {word + "VariationSaleAmountIncTax", kindTotals.AmountIncTaxOnOtherDates},
                                       {word + "VariationSaleAmountExTax", kindTotals.AmountExTaxOnOtherDates},
                                       {"TXC" + word + "AmountIncTax", kindTotals.TXCAmountIncTax},
                                       {"TXC" + word + "AmountExTax", kindTotals.TXCAmountExTax}});
    }
    return totals;
}

bool clsReconcileQuotesOrders::UpdateQuoteOrderHeader(const HeaderTotals& totals) {
    RecordsetPtr header;
    ClosedAtEnd closed(header);
    try {
        // Only the columns the totals set: the row's others are not needed to write them.
        std::string columns = "ChargeAmount, TXCChargeAmount";
        for (const auto& column : totals.columns) columns += ", " + column.first;
        mstrSQL = totals.version ? "SELECT " + columns + " FROM QuoteVersionHeader WHERE QuoteNumber = " +
                                       Text(totals.quoteNumber) +
                                       " AND VersionNumber = " + Number(orlan::CDbl(totals.versionNumber))
                                 : "SELECT " + columns + " FROM QuoteHeader WHERE QuoteNumber = " +
                                       Text(totals.quoteNumber);
        modDataAccessHandler::OpenRecordsetDynamic(ThisComponent(), mstrSQL, header);
        // A header deleted since the selection fails at the first column.
        orlan::data::Recordset& row = *header;
        for (const auto& [column, value] : totals.columns) row[column] = value;
        // From the amounts as the row holds them, so that its column types round them.
        row["ChargeAmount"] =
            orlan::CDbl(row["QuoteAmount"].Value()) - orlan::CDbl(row["DiscountAmount"].Value()) + totals.taxAmount;
        row["TXCChargeAmount"] = orlan::CDbl(row["TXCQuoteAmount"].Value()) -
                                 orlan::CDbl(row["TXCDiscountAmount"].Value()) + totals.txcTaxAmount;
        header->Update();
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), Point("-021"),
                                            messages::kErrorUpdatingHeader + totals.quoteNumber, mstrSQL);
        return false;
    }
}

}  // namespace SalesDesk
