// The quote's amounts by tax code in the logon's wkQuoteGSTTotals, added up
// in memory and written once complete, and its gross and discount grand totals.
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

// Rebuilds the quote's amounts by tax code in memory, starting from empty rows, and sums its gross
// and discount grand totals on the way. The agreed-charge kinds and one form of time-and-materials
// amount are folded in first; the tax columns come last, because they are differences between
// finished sums. The estimate flag wins over the actual flag, and line items apply when neither is
// set; the grand totals make the same choice. The finished rows are then either held in memory or
// written to the work table. A failure is reported at the end and not rethrown.
void clsReconcileQuotesOrders::BuildGSTGrandTotals() {
    try {
        mRebuild->gstTotals.Clear();
        CalculateQuoteGrandTotals();
        // If the delete fails this raises, and the catch below reports it without passing it on.
        // The workTableNotCleared flag that ClearLogonRows sets on mRebuild is what still marks
        // the quote afterwards.
        ClearQuoteGSTTotalsWorkFile();
        AddProductsGSTTotals();
        AddServicesACGSTTotals();
        if (mbooTMServiceBasedOnEstimate)
            AddServicesTMEstimatedGSTTotals();
        else if (mbooTMServiceBasedOnActual)
            AddServicesTMActualGSTTotals();
        else
            AddServicesTMGSTTotals();
        AddSoftwareGSTTotals();
        AddMiscGSTTotals();
        CompleteGSTTaxColumns();
        // In a run's quote transaction the rows would be cleared again before
        // it commits, and only this load reads them: they stay in memory.
        if (mWorkTablesKnownClear && !mbooWorkfilesAlreadyLoaded && mWorkTablesKnownClear->count("wkQuoteGSTTotals")) {
            // The table stays on the known-clear list on this path, since nothing reaches the
            // database, so the next clear of it sends no delete.
            mRebuild->gstTotals.HoldUnwritten();
            return;
        }
        const Component& component = ThisComponent();
        // Must come before the write: a write that fails part way may leave rows, and the table
        // must by then be off the known-clear list so that the next clear really deletes them.
        WritingWorkTable("wkQuoteGSTTotals");
        mRebuild->gstTotals.Write(*component.connection, Variant(component.vstrSystemUserID), component.vlngPID,
                                  QuoteField("QuoteNumber"), mstatement);
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), Point("-012"), messages::kErrorBuildingGSTTotals,
                                            orlan::data::ShownStatement(mstatement));
    }
}

// Runs one lookup for each tax code row, leaving its statement in mstatement, where
// ReportUnknownTaxCode picks it up for its message.
void clsReconcileQuotesOrders::CompleteGSTTaxColumns() {
    const Component& component = ThisComponent();
    for (GSTTotalsRows::Row& row : mRebuild->gstTotals.Rows()) {
        mstatement =
            "SELECT * FROM TaxCodes WHERE TaxCodes.tcdeTaxCode = " + Bound(modStringHandler::NzString(row.taxCode)) +
            " AND TaxCodes.CompanyID = " + Bound(component.vlngCompanyID);
        // A code the company does not have keeps its tax at 0 and no description, and the user is told.
        if (const auto description = LookUp(mstatement, "tcdeDescription")) {
            row.description = *description;
            // The nett amount is the one that includes tax. A row summed to 100 without tax and
            // 110 nett gets a tax amount of 10.
            row.taxAmount = row.invoiceNettAmount - row.invoiceAmount;
            row.txcTaxAmount = row.txcInvoiceNettAmount - row.txcInvoiceAmount;
        } else {
            ReportUnknownTaxCode(row.taxCode);
        }
    }
}

// Expects mstatement to hold the lookup that found nothing, because the report shows it. A code in
// any mix of cases is reported on its first sight and skipped afterwards.
void clsReconcileQuotesOrders::ReportUnknownTaxCode(const Variant& taxCode) {
    const std::string code = modStringHandler::NzString(taxCode);
    // Once for the quote and its versions; codes compare without regard to case.
    if (!mRebuild->unknownTaxCodes.insert(orlan::UCase(code)).second) return;
    const std::string point = Point("-034");
    const OrlanShared::ErrObject err{messages::kErrUnknownTaxCode, messages::kReconcileCode,
                                     messages::kUnknownTaxCode + code + messages::kUnknownTaxCodeEnd};
    modErrorHandler::ReportError(ThisComponent(), point,
                                 modErrorHandler::ErrorMessage(point, messages::kTaxCodeNotFound, err), err,
                                 orlan::data::ShownStatement(mstatement));
}

void clsReconcileQuotesOrders::CalculateQuoteGrandTotals() {
    // Starts from zero, so that a second call for the same quote does not add the parts twice.
    mdblTotalGrossAmount = mdblTotalDiscAmount = mdblTXCTotalGrossAmount = mdblTXCTotalDiscAmount = 0;
    for (const Kind* kind : {&kSoftware, &kProducts, &kServices, &kMisc}) {
        const KindTotals totals = TotalsOf(*kind);
        mdblTotalGrossAmount += totals.GrossAmount;
        mdblTotalDiscAmount += totals.DiscAmount;
        mdblTXCTotalGrossAmount += totals.TXCGrossAmount;
        mdblTXCTotalDiscAmount += totals.TXCDiscAmount;
    }
    // The estimate and the actuals bring a gross amount but no discount, so the discount totals
    // keep just the agreed-charge part. With 500 gross from the four kinds and an estimate of 200,
    // the gross total is 700.
    if (mbooTMServiceBasedOnEstimate) {
        mdblTotalGrossAmount += mdblEstimatedChargeAmountExTax;
        mdblTXCTotalGrossAmount += mdblTXCEstimatedChargeAmountExTax;
    } else if (mbooTMServiceBasedOnActual) {
        // Without tax like every other part: the charge adds the tax once.
        mdblTotalGrossAmount += mdblTMServicesTotalAmountExTax;
        mdblTXCTotalGrossAmount += mdblTXCTMServicesTotalAmountExTax;
    } else {
        mdblTotalGrossAmount += mdblTMServicesGrossAmount;
        mdblTotalDiscAmount += mdblTMServicesDiscAmount;
        mdblTXCTotalGrossAmount += mdblTXCTMServicesGrossAmount;
        mdblTXCTotalDiscAmount += mdblTXCTMServicesDiscAmount;
    }
}

void clsReconcileQuotesOrders::AddProductsGSTTotals() { AddAgreedChargeGSTTotals(kProducts); }
void clsReconcileQuotesOrders::AddServicesACGSTTotals() { AddAgreedChargeGSTTotals(kServices); }
void clsReconcileQuotesOrders::AddSoftwareGSTTotals() { AddAgreedChargeGSTTotals(kSoftware); }
void clsReconcileQuotesOrders::AddMiscGSTTotals() { AddAgreedChargeGSTTotals(kMisc); }

// Adds each work row of one kind to the row of its tax code. A failure is reported under the
// kind's own step and text and not rethrown, so the kinds after it are still added.
void clsReconcileQuotesOrders::AddAgreedChargeGSTTotals(const Kind& kind) {
    // Left open: the item charges read the same rows.
    RecordsetPtr& items = WorkRecordsetOf(kind);
    try {
        OpenLogonWorkRows(kind.workTable, kind.prefix, items, true);
        // A table known to be clear leaves the recordset closed, so this test has to come before
        // the loop touches it.
        if (HasNoRows(items)) return;
        const std::string word = kind.word;
        for (; !items->IsEOF(); items->MoveNext()) {
            orlan::data::Recordset& item = *items;
            const double amount = orlan::CDbl(item[word + "Amount"].Value());
            const double tax = orlan::CDbl(item[word + "TaxAmount"].Value());
            const double txcAmount = orlan::CDbl(item["TXC" + word + "Amount"].Value());
            const double txcTax = orlan::CDbl(item["TXC" + word + "TaxAmount"].Value());
            // The item's amount includes its tax. An amount of 110 with tax of 10 is passed as 100
            // without tax and 110 nett, and the TXC pair is split in the same way.
            AddToGSTTotalsRow(item[word + "TaxCode"].Value(), item[word + "TaxPercent"].Value(), amount - tax, amount,
                              txcAmount - txcTax, txcAmount);
        }
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), Point(kind.gstStep), kind.gstText,
                                            orlan::data::ShownStatement(mstatement));
    }
}

// In both pairs the amount without tax comes before the nett one. Swapping them would turn the
// sign of the tax worked out in CompleteGSTTaxColumns.
void clsReconcileQuotesOrders::AddToGSTTotalsRow(const Variant& taxCode, const Variant& taxRate,
                                                 double invoiceAmount, double invoiceNettAmount,
                                                 double txcInvoiceAmount, double txcInvoiceNettAmount) {
    mRebuild->gstTotals.Add(taxCode, taxRate, invoiceAmount, invoiceNettAmount, txcInvoiceAmount,
                            txcInvoiceNettAmount);
}

}  // namespace SalesDesk
