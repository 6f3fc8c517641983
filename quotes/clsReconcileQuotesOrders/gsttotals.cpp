// The quote's amounts by tax code in the logon's wkQuoteGSTTotals, and its
// gross and discount grand totals.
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
using modStringHandler::NzDouble;
using orlan::Variant;

void clsReconcileQuotesOrders::BuildGSTGrandTotals() {
    try {
        CalculateQuoteGrandTotals();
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
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), Point("-012"), messages::kErrorBuildingGSTTotals, mstrSQL);
    }
}

void clsReconcileQuotesOrders::CompleteGSTTaxColumns() {
    Component& component = ThisComponent();
    RecordsetPtr rows;
    RecordsetPtr taxCode;
    ClosedAtEnd closeRows(rows);
    ClosedAtEnd closeTaxCode(taxCode);
    mstrSQL = "SELECT * FROM wkQuoteGSTTotals WHERE " + LogonCondition("wkQuoteGSTTotals", "wpcg") + ";";
    modDataAccessHandler::OpenRecordsetDynamic(component, mstrSQL, rows);
    for (; !rows->IsEOF(); rows->MoveNext()) {
        orlan::data::Recordset& row = *rows;
        mstrSQL = "SELECT * FROM TaxCodes WHERE TaxCodes.tcdeTaxCode = " +
                  Text(modStringHandler::NzString(row["TaxCode"].Value())) +
                  " AND TaxCodes.CompanyID = " + Number(component.vlngCompanyID);
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstrSQL, taxCode);
        // A code the company does not have keeps its tax at 0 and no description, and the user is told.
        if (!HasNoRows(taxCode)) {
            row["Description"] = (*taxCode)["tcdeDescription"].Value();
            row["TaxAmount"] = orlan::CDbl(row["InvoiceNettAmount"].Value()) - orlan::CDbl(row["InvoiceAmount"].Value());
            row["TXCTaxAmount"] =
                orlan::CDbl(row["TXCInvoiceNettAmount"].Value()) - orlan::CDbl(row["TXCInvoiceAmount"].Value());
            rows->Update();
        } else {
            ReportUnknownTaxCode(row["TaxCode"].Value());
        }
        modDataAccessHandler::CloseRecordset(component, taxCode);
    }
}

void clsReconcileQuotesOrders::ReportUnknownTaxCode(const Variant& taxCode) {
    const std::string code = modStringHandler::NzString(taxCode);
    // Once for the quote and its versions; codes compare without regard to case.
    if (!mRebuild->unknownTaxCodes.insert(orlan::UCase(code)).second) return;
    const std::string point = Point("-012");
    const OrlanShared::ErrObject err{messages::kErrUnknownTaxCode, messages::kReconcileCode,
                                     messages::kUnknownTaxCode + code + messages::kUnknownTaxCodeEnd};
    modErrorHandler::ReportError(ThisComponent(), point,
                                 modErrorHandler::ErrorMessage(point, messages::kTaxCodeNotFound, err), err, mstrSQL);
}

void clsReconcileQuotesOrders::CalculateQuoteGrandTotals() {
    mdblTotalGrossAmount = mdblTotalDiscAmount = mdblTXCTotalGrossAmount = mdblTXCTotalDiscAmount = 0;
    for (const Kind* kind : {&kSoftware, &kProducts, &kServices, &kMisc}) {
        const KindTotals totals = TotalsOf(*kind);
        mdblTotalGrossAmount += totals.GrossAmount;
        mdblTotalDiscAmount += totals.DiscAmount;
        mdblTXCTotalGrossAmount += totals.TXCGrossAmount;
        mdblTXCTotalDiscAmount += totals.TXCDiscAmount;
    }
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

void clsReconcileQuotesOrders::AddAgreedChargeGSTTotals(const Kind& kind) {
    RecordsetPtr items;
    ClosedAtEnd closed(items);
    try {
        mstrSQL = std::string("SELECT * FROM ") + kind.workTable + " WHERE " +
                  LogonCondition(kind.workTable, kind.prefix) + ";";
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(ThisComponent(), mstrSQL, items);
        const std::string word = kind.word;
        for (; !items->IsEOF(); items->MoveNext()) {
            orlan::data::Recordset& item = *items;
            const double amount = orlan::CDbl(item[word + "Amount"].Value());
            const double tax = orlan::CDbl(item[word + "TaxAmount"].Value());
            const double txcAmount = orlan::CDbl(item["TXC" + word + "Amount"].Value());
            const double txcTax = orlan::CDbl(item["TXC" + word + "TaxAmount"].Value());
            AddToGSTTotalsRow(item[word + "TaxCode"].Value(), item[word + "TaxPercent"].Value(), amount - tax, amount,
                              txcAmount - txcTax, txcAmount, false);
        }
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), Point(kind.gstStep), kind.gstText, mstrSQL);
    }
}

void clsReconcileQuotesOrders::AddToGSTTotalsRow(const Variant& taxCode, const Variant& taxRate,
                                                 double invoiceAmount, double invoiceNettAmount,
                                                 double txcInvoiceAmount, double txcInvoiceNettAmount,
                                                 bool zeroTaxOnUpdate) {
    Component& component = ThisComponent();
    RecordsetPtr totals;
    ClosedAtEnd closed(totals);
    const std::string logon = LogonCondition("wkQuoteGSTTotals", "wpcg");
    // An item without a tax code shares no row, not even with another such item.
    mstrSQL = taxCode.IsNull()
                  ? "SELECT * FROM wkQuoteGSTTotals WHERE 1 = 0;"
                  : "SELECT * FROM wkQuoteGSTTotals WHERE " + logon + " AND wkQuoteGSTTotals.TaxCode = " +
                        Text(taxCode) + ";";
    modDataAccessHandler::OpenRecordsetDynamic(component, mstrSQL, totals);
    orlan::data::Recordset& row = *totals;
    if (HasNoRows(totals)) {
        row.AddNew();
        row["wpcgSystemUserID"] = component.vstrSystemUserID;
        row["wpcgSystemPID"] = component.vlngPID;
        row["QuoteNumber"] = QuoteField("QuoteNumber");
        row["TaxCode"] = taxCode;
        row["TaxRate"] = taxRate;
        row["InvoiceAmount"] = invoiceAmount;
        row["InvoiceNettAmount"] = invoiceNettAmount;
        row["TaxAmount"] = 0.0;
        row["TXCInvoiceAmount"] = txcInvoiceAmount;
        row["TXCInvoiceNettAmount"] = txcInvoiceNettAmount;
        row["TXCTaxAmount"] = 0.0;
    } else {
        row["InvoiceAmount"] = NzDouble(row["InvoiceAmount"].Value()) + invoiceAmount;
        row["InvoiceNettAmount"] = NzDouble(row["InvoiceNettAmount"].Value()) + invoiceNettAmount;
        row["TXCInvoiceAmount"] = NzDouble(row["TXCInvoiceAmount"].Value()) + txcInvoiceAmount;
        row["TXCInvoiceNettAmount"] = NzDouble(row["TXCInvoiceNettAmount"].Value()) + txcInvoiceNettAmount;
        if (zeroTaxOnUpdate) {
            row["TaxAmount"] = 0.0;
            row["TXCTaxAmount"] = 0.0;
        }
    }
    totals->Update();
}

}  // namespace SalesDesk
