// The item charges of the quote or version in hand, kind by kind, the number
// of items, and its invoice tax from the amounts by tax code.
#include <limits>

#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "Rebuild.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "SalesDesk/messages.h"
#include "Support.h"
#include "orlan/value/Value.h"

namespace SalesDesk {

using namespace OrlanShared;
using namespace reconcile;
using orlan::Variant;

// The steps add to the member totals and to mintItemChargeCount without zeroing either, so running
// this twice on the same state would count the items twice. The true result means that the steps
// ran to the end; a failure in the time-and-materials step shows only in its own report.
bool clsReconcileQuotesOrders::CalculateItemCharges() {
    // Only the time-and-materials step traps its own failures; the others end the reconciliation.
    AddProductsItemCharges();
    AddServicesItemCharges();
    AddTMServicesItemCharges();
    AddSoftwareItemCharges();
    AddMiscItemCharges();
    return true;
}

void clsReconcileQuotesOrders::AddProductsItemCharges() { AddAgreedChargeItemCharges(kProducts); }
void clsReconcileQuotesOrders::AddServicesItemCharges() { AddAgreedChargeItemCharges(kServices); }
void clsReconcileQuotesOrders::AddSoftwareItemCharges() { AddAgreedChargeItemCharges(kSoftware); }
void clsReconcileQuotesOrders::AddMiscItemCharges() { AddAgreedChargeItemCharges(kMisc); }

// Kinds are told apart by address, not by content, so pass the shared constant itself: a copy of
// kProducts would fall through to the miscellaneous recordset. The result refers to the member
// pointer.
clsReconcileQuotesOrders::RecordsetPtr& clsReconcileQuotesOrders::WorkRecordsetOf(const Kind& kind) {
    if (&kind == &kProducts) return mrstWorkQuoteItemProducts;
    if (&kind == &kServices) return mrstWorkQuoteItemServices;
    if (&kind == &kSoftware) return mrstWorkQuoteItemSoftware;
    return mrstWorkQuoteItemMisc;
}

// The loop moves the cursor of the member recordset, and AddItemChargeTotals finds that same
// recordset again through the kind's code and reads whatever row it stands on. With no rows,
// totals and count stay as they were.
void clsReconcileQuotesOrders::AddAgreedChargeItemCharges(const Kind& kind) {
    RecordsetPtr& items = WorkRecordsetOf(kind);
    if (HasNoRows(items)) return;
    for (items->MoveFirst(); !items->IsEOF(); items->MoveNext()) AddItemChargeTotals(kind.code);
}

// Needs the kind's work recordset to stand on the row to be added. The item is counted before its
// code is looked up, so a code without a kind raises the count but adds no amounts.
void clsReconcileQuotesOrders::AddItemChargeTotals(const std::string& kindCode) {
    CountItemCharges(1);
    const Kind* kind = KindOfCode(kindCode);
    if (!kind) return;
    orlan::data::Recordset& row = *WorkRecordsetOf(*kind);
    // The struct is const but its members refer to the class's own totals, so the additions below
    // change those directly.
    const KindTotals totals = TotalsOf(*kind);
    const std::string word = kind->word;
    // Column names are built from the kind's word, and the stored amount has the tax in it: an
    // Amount of 110 with a TaxAmount of 10 adds 100 to the total without tax and 110 to the one
    // with it.
    auto number = [&](const std::string& column) { return orlan::CDbl(row[column].Value()); };
    // Added one by one, so that a failure keeps what came before it.
    totals.AmountExTax += number(word + "Amount") - number(word + "TaxAmount");
    totals.AmountIncTax += number(word + "Amount");
    totals.TXCAmountExTax += number("TXC" + word + "Amount") - number("TXC" + word + "TaxAmount");
    totals.TXCAmountIncTax += number("TXC" + word + "Amount");
    // A row goes to one side of the date split or the other, so the two sides together grow by
    // what the undated totals gained. The TXC totals have no such split.
    if (IsOnQuoteDate(row[word + "QuoteOrderDate"].Value())) {
        totals.AmountExTaxOnQuoteDate += number(word + "Amount") - number(word + "TaxAmount");
        totals.AmountIncTaxOnQuoteDate += number(word + "Amount");
    } else {
        totals.AmountExTaxOnOtherDates += number(word + "Amount") - number(word + "TaxAmount");
        totals.AmountIncTaxOnOtherDates += number(word + "Amount");
    }
}

// The limit is tested before the sum is narrowed to 16 bits: 32766 plus 1 is accepted, while 32767
// plus 1 raises Overflow and leaves the count as it was.
void clsReconcileQuotesOrders::CountItemCharges(long rows) {
    if (mintItemChargeCount + rows > std::numeric_limits<std::int16_t>::max()) orlan::Raise(orlan::err::Overflow);
    mintItemChargeCount = static_cast<std::int16_t>(mintItemChargeCount + rows);
}

void clsReconcileQuotesOrders::AddTMServicesItemCharges() {
    try {
        if (HasNoRows(mrstWorkQuoteItemTM)) return;
        const int digits = mintCurrencyDigitsAfterDecimal;
        const int txcDigits = mintTXCCurrencyDigitsAfterDecimal;
        // Rows are counted locally and join the shared count in one go after the loop, unlike the
        // agreed-charge kinds, which count row by row. A failure part-way therefore skips the
        // count.
        long rows = 0;
        for (mrstWorkQuoteItemTM->MoveFirst(); !mrstWorkQuoteItemTM->IsEOF(); mrstWorkQuoteItemTM->MoveNext()) {
            if (rows == std::numeric_limits<std::int16_t>::max()) orlan::Raise(orlan::err::Overflow);
            ++rows;
            orlan::data::Recordset& item = *mrstWorkQuoteItemTM;
            const Variant estimated = item["EstimatedCharge"].Value();
            const Variant minimum = item["DefaultMinimumCharge"].Value();
            // The larger of estimate and minimum is charged: an estimate of 3 with a minimum of 5
            // gives 5. A Null minimum leaves the estimate, and a Null estimate gives way to a
            // minimum that is present.
            const bool minimumWins =
                !minimum.IsNull() && (estimated.IsNull() || orlan::CDbl(minimum) > orlan::CDbl(estimated));
            // An empty quantity, rate or tax cannot be charged: the step stops there.
            const double quantity = orlan::CDbl(minimumWins ? minimum : estimated);
            const double rate = orlan::CDbl(item["Rate"].Value());
            const double tax = orlan::CDbl(item["TaxAmount"].Value());
            const double txcRate = orlan::CDbl(item["TXCRate"].Value());
            const double txcTax = orlan::CDbl(item["TXCTaxAmount"].Value());
            double incTax, exTax, txcIncTax, txcExTax;
            // The flag says whether Rate already contains the tax, which is per unit. With
            // quantity 3 and tax 10, a rate of 110 with the flag set and a rate of 100 without it
            // both give 330 with tax and 300 without. Lines are rounded one by one, so the totals
            // are sums of rounded amounts.
            if (mbooPricesIncludeGST) {
                incTax = RoundAmount(quantity * rate, digits);
                exTax = RoundAmount(quantity * (rate - tax), digits);
                txcIncTax = RoundAmount(quantity * txcRate, txcDigits);
                txcExTax = RoundAmount(quantity * (txcRate - txcTax), txcDigits);
            } else {
                incTax = RoundAmount(quantity * (rate + tax), digits);
                exTax = RoundAmount(quantity * rate, digits);
                txcIncTax = RoundAmount(quantity * (txcRate + txcTax), txcDigits);
                txcExTax = RoundAmount(quantity * txcRate, txcDigits);
            }
            mdblTMServicesAmountExTax += exTax;
            mdblTMServicesAmountIncTax += incTax;
            mdblTXCTMServicesAmountExTax += txcExTax;
            mdblTXCTMServicesAmountIncTax += txcIncTax;
        }
        CountItemCharges(rows);
    } catch (...) {
        // The failure stops here, so CalculateItemCharges still goes on to software and
        // miscellaneous items.
        modErrorHandler::ReportCurrentError(ThisComponent(), Point("-019"), messages::kErrorTMItemCharges,
                                            orlan::data::ShownStatement(mstatement));
    }
}

bool clsReconcileQuotesOrders::CalculateGSTInvoiceTotals() {
    RecordsetPtr totals;
    ClosedAtEnd closed(totals);
    try {
        // Zeroing first lets this be run again without doubling the tax, and leaves zero when
        // there are no rows.
        mdblInvoiceTaxAmount = 0;
        mdblTXCInvoiceTaxAmount = 0;
        // The load in hand holds the logon's rows: no need to read them back.
        if (mRebuild->gstTotals.Complete()) {
            for (const GSTTotalsRows::Row& row : mRebuild->gstTotals.Rows()) {
                mdblInvoiceTaxAmount += row.taxAmount;
                mdblTXCInvoiceTaxAmount += row.txcTaxAmount;
            }
            return true;
        }
        mstatement = "SELECT * FROM wkQuoteGSTTotals  WHERE " + LogonCondition("wkQuoteGSTTotals", "wpcg") + ";";
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(ThisComponent(), mstatement.sql, mstatement.parameters,
                                                          totals);
        // There is no MoveFirst: the loop relies on a newly opened recordset standing on its first
        // row.
        for (; !totals->IsEOF(); totals->MoveNext()) {
            mdblInvoiceTaxAmount += orlan::CDbl((*totals)["TaxAmount"].Value());
            mdblTXCInvoiceTaxAmount += orlan::CDbl((*totals)["TXCTaxAmount"].Value());
        }
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), Point("-020"), messages::kErrorGSTInvoiceTotals,
                                            orlan::data::ShownStatement(mstatement));
        // After a failure the two totals may hold the sum of the rows read so far, so use them
        // only when the result is true.
        return false;
    }
}

}  // namespace SalesDesk
