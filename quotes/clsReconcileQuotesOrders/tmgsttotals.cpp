// The time-and-materials part of the quote's amounts by tax code: its line
// items each under their own code, or its estimate or actual amount under
// the quote's default code.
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
using modStringHandler::NzDouble;
using orlan::Variant;

void clsReconcileQuotesOrders::AddServicesTMGSTTotals() {
    // Left open: the item charges read the same rows.
    RecordsetPtr& items = mrstWorkQuoteItemTM;
    try {
        OpenLogonWorkRows("wkQuoteItemTM", "wpci", items, true);
        if (HasNoRows(items)) return;
        const int digits = mintCurrencyDigitsAfterDecimal;
        const int txcDigits = mintTXCCurrencyDigitsAfterDecimal;
        for (; !items->IsEOF(); items->MoveNext()) {
            orlan::data::Recordset& item = *items;
            const Variant estimated = item["EstimatedCharge"].Value();
            const Variant minimum = item["DefaultMinimumCharge"].Value();
            // The minimum only when both are there and it is the greater; an
            // empty figure counts as nothing.
            const double quantity = !estimated.IsNull() && !minimum.IsNull() && orlan::CDbl(minimum) > orlan::CDbl(estimated)
                                        ? orlan::CDbl(minimum)
                                        : NzDouble(estimated);
            const double rate = NzDouble(item["Rate"].Value());
            const double tax = NzDouble(item["TaxAmount"].Value());
            const double txcRate = NzDouble(item["TXCRate"].Value());
            const double txcTax = NzDouble(item["TXCTaxAmount"].Value());
            // The tax is per unit whichever way the rates are kept, as the item
            // charges and the value tables count it.
            const bool included = mbooPricesIncludeGST;
            const double amount = RoundAmount(quantity * (included ? rate - tax : rate), digits);
            const double nett = RoundAmount(quantity * (included ? rate : rate + tax), digits);
            const double txcAmount = RoundAmount(quantity * (included ? txcRate - txcTax : txcRate), txcDigits);
            const double txcNett = RoundAmount(quantity * (included ? txcRate : txcRate + txcTax), txcDigits);
            AddToGSTTotalsRow(item["TaxCode"].Value(), item["TaxPercent"].Value(), amount, nett, txcAmount, txcNett);
        }
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), Point("-015"), messages::kErrorServiceTMGSTTotals,
                                            orlan::data::ShownStatement(mstatement));
    }
}

void clsReconcileQuotesOrders::AddServicesTMEstimatedGSTTotals() {
    try {
        if (mdblEstimatedChargeAmountExTax == 0) return;
        AddQuoteDefaultTaxCodeTotals(mdblEstimatedChargeAmountExTax, mdblEstimatedChargeAmountIncTax,
                                     mdblTXCEstimatedChargeAmountExTax, mdblTXCEstimatedChargeAmountIncTax);
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), Point("-016"), messages::kErrorServiceTMEstimatedGSTTotals,
                                            orlan::data::ShownStatement(mstatement));
    }
}

void clsReconcileQuotesOrders::AddServicesTMActualGSTTotals() {
    try {
        if (mdblTMServicesTotalAmountExTax == 0) return;
        AddQuoteDefaultTaxCodeTotals(mdblTMServicesTotalAmountExTax, mdblTMServicesTotalAmountIncTax,
                                     mdblTXCTMServicesTotalAmountExTax, mdblTXCTMServicesTotalAmountIncTax);
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), Point("-035"), messages::kErrorServiceTMEstimatedGSTTotals,
                                            orlan::data::ShownStatement(mstatement));
    }
}

// The quote header's default tax code and rate, also while a version is reconciled.
void clsReconcileQuotesOrders::AddQuoteDefaultTaxCodeTotals(double amountExTax, double amountIncTax,
                                                            double txcAmountExTax, double txcAmountIncTax) {
    AddToGSTTotalsRow(QuoteField("DefaultTaxCode"), QuoteField("DefaultTaxRate"), amountExTax, amountIncTax,
                      txcAmountExTax, txcAmountIncTax);
}

}  // namespace SalesDesk
