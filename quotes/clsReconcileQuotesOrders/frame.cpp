// The class's life, its progress bar, its counters and its initialisation.
#include "OrlanShared/FailureWatch.h"
#include "OrlanShared/modCompanyProcessing.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modTax.h"
#include "Rebuild.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "Support.h"

namespace SalesDesk {

using namespace OrlanShared;

// The rebuild is created here, so that methods such as UpdateCrossReferenceTable can use mRebuild
// without testing it for null.
clsReconcileQuotesOrders::clsReconcileQuotesOrders() : mRebuild(std::make_unique<reconcile::QuoteRebuild>()) {}

clsReconcileQuotesOrders::~clsReconcileQuotesOrders() {
    mobjProgressBar.reset();
    modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

// The first bar given is kept and later ones are ignored until pClearProgressBar lets it go.
void clsReconcileQuotesOrders::pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar) {
    if (!mobjProgressBar) mobjProgressBar = std::move(progressBar);
}

orlan::Variant clsReconcileQuotesOrders::pClearProgressBar() {
    mobjProgressBar.reset();
    return orlan::Variant();
}

// Initialize comes first because the look-ups below work through the component and its currency
// code. A failed look-up does not throw from here; it surfaces when RefuseWithoutSetUp is called.
void clsReconcileQuotesOrders::pInitializeReconcileQuotesOrders(const CallerContext& context) {
    Component& component = ThisComponent();
    component.Initialize(context);
    mstrCallingObjectID = context.vstrCallingObjectID;
    // Each look-up reports its own failure and answers a default, which would
    // price every item of every quote: the failure is kept, and the class refuses.
    const FailureWatch setUp(component);
    mstrTaxSystem = modTax::GetTaxSystem(component);
    // One call fills the currency's names, symbols and digit counts. The digits after the decimal
    // are what the time-and-materials amounts are rounded to, so this must run before charges are
    // calculated.
    modCompanyProcessing::GetCurrencyDetails(component, component.vstrCurrencyCode, mstrCurrencyName,
                                             mstrCurrencyAbbreviatedName, mstrCurrencySymbol,
                                             mstrCurrencyDecimalSymbol, mstrCurrencyDigitGroupingSymbol,
                                             mintCurrencyDigitsAfterDecimal, mintCurrencyDigitGrouping);
    // Assigned on each initialisation, so a later successful one clears an earlier failure.
    mstrSetUpFailure = setUp.StopText();
    // The next time-and-materials operation loads its quote's currency afresh.
    mstrTXCQuoteNumber.clear();
}

// An empty text means that the set-up succeeded. Call this before work that depends on the tax
// system or currency.
void clsReconcileQuotesOrders::RefuseWithoutSetUp() const {
    if (!mstrSetUpFailure.empty()) RaiseLookUpFailed(ThisComponent(), mstrSetUpFailure);
}

// Binds the kind's member totals by position, so the order here must match the fields of
// KindTotals: two swapped names would still compile and would add to the wrong total. The kind is
// matched by address, and whatever is not one of the three constants gets the miscellaneous
// totals.
clsReconcileQuotesOrders::KindTotals clsReconcileQuotesOrders::TotalsOf(const Kind& kind) {
    if (&kind == &reconcile::kProducts)
        return {mdblProductsAmountExTax,       mdblProductsAmountIncTax,         mdblProductsAmountExTaxOnQuoteDate,
                mdblProductsAmountIncTaxOnQuoteDate, mdblProductsAmountExTaxOnOtherDates,
                mdblProductsAmountIncTaxOnOtherDates, mdblProductsGrossAmount, mdblProductsDiscAmount,
                mdblTXCProductsAmountExTax,    mdblTXCProductsAmountIncTax,      mdblTXCProductsGrossAmount,
                mdblTXCProductsDiscAmount};
    if (&kind == &reconcile::kServices)
        return {mdblServicesAmountExTax,       mdblServicesAmountIncTax,         mdblServicesAmountExTaxOnQuoteDate,
                mdblServicesAmountIncTaxOnQuoteDate, mdblServicesAmountExTaxOnOtherDates,
                mdblServicesAmountIncTaxOnOtherDates, mdblServicesGrossAmount, mdblServicesDiscAmount,
                mdblTXCServicesAmountExTax,    mdblTXCServicesAmountIncTax,      mdblTXCServicesGrossAmount,
                mdblTXCServicesDiscAmount};
    if (&kind == &reconcile::kSoftware)
        return {mdblSoftwareAmountExTax,       mdblSoftwareAmountIncTax,         mdblSoftwareAmountExTaxOnQuoteDate,
                mdblSoftwareAmountIncTaxOnQuoteDate, mdblSoftwareAmountExTaxOnOtherDates,
                mdblSoftwareAmountIncTaxOnOtherDates, mdblSoftwareGrossAmount, mdblSoftwareDiscAmount,
                mdblTXCSoftwareAmountExTax,    mdblTXCSoftwareAmountIncTax,      mdblTXCSoftwareGrossAmount,
                mdblTXCSoftwareDiscAmount};
    return {mdblMiscAmountExTax,         mdblMiscAmountIncTax,         mdblMiscAmountExTaxOnQuoteDate,
            mdblMiscAmountIncTaxOnQuoteDate, mdblMiscAmountExTaxOnOtherDates, mdblMiscAmountIncTaxOnOtherDates,
            mdblMiscGrossAmount,         mdblMiscDiscAmount,           mdblTXCMiscAmountExTax,
            mdblTXCMiscAmountIncTax,     mdblTXCMiscGrossAmount,       mdblTXCMiscDiscAmount};
}

// The held header is preferred, but only while it exists, is open and has rows. Otherwise
// mrstQuoteHeader is used without a test, so it must have been loaded by then.
orlan::data::Recordset& clsReconcileQuotesOrders::QuoteRow() const {
    const bool held = mrstQuoteHeaderHeld && mrstQuoteHeaderHeld->State() == orlan::data::adStateOpen &&
                      !reconcile::HasNoRows(mrstQuoteHeaderHeld);
    return *(held ? mrstQuoteHeaderHeld : mrstQuoteHeader);
}

// Hands back a reference into the header row, not a copy, so convert or copy the value before that
// recordset is moved or closed.
const orlan::Variant& clsReconcileQuotesOrders::QuoteField(const char* name) const { return QuoteRow()[name].Value(); }

}  // namespace SalesDesk
