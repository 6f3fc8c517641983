// Reckoning the quote in hand, then each of its versions: their work tables
// and totals, and the quote's value rows, kept for the rebuild.
#include "OrlanShared/modCompanyProcessing.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "Rebuild.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "SalesDesk/messages.h"
#include "Support.h"
#include "orlan/ui/EventLog.h"
#include "orlan/value/Value.h"

namespace SalesDesk {

using namespace OrlanShared;
using namespace reconcile;
using modStringHandler::NzDouble;

namespace {

// The quote's number for an error message, whatever state the quote row is in.
std::string QuoteNumberOf(const orlan::data::RecordsetPtr& quote) {
    // Called from catch blocks while another failure is being reported: an exception leaving here
    // would take that report's place. A number that cannot be read is logged, and the message then
    // ends without one.
    try {
        return modStringHandler::NzString((*quote)["QuoteNumber"].Value());
    } catch (...) {
        orlan::ui::WriteCaughtFailure("SalesDesk: the quote's number could not be read for its error message");
        return {};
    }
}

}  // namespace

// Called by ReconcileLoads once the quote is locked and its dates are checked. False means stop:
// the transaction then rolls the whole quote back, so nothing is undone here.
bool clsReconcileQuotesOrders::ReconcileQuote() {
    ClosedAtEnd closeItems(mrstAgreedChargeItems);
    try {
        ResetReconcileTotals();
        // Work rows the caller loaded are the input of this run, so they are neither cleared here
        // nor loaded again below.
        if (!mbooWorkfilesAlreadyLoaded) ClearItemWorkFiles();
        // Comes before the load and the calculations, since it replaces the settings left by the
        // quote before. An unknown currency throws here, before any item is loaded.
        TakeHeaderSettings(QuoteRow());
        if (!mbooWorkfilesAlreadyLoaded && !LoadItemWorkFiles(false)) return false;
        OpenItemWorkFiles();
        // A run for the cross-reference alone skips the charges and the GST totals, and for the
        // same reason queues no header totals further down.
        if (!mbooOnlyUpdateCrossReferenceTable) {
            if (!CalculateItemCharges()) return false;
            if (!CalculateGSTInvoiceTotals()) return false;
        }
        if (!UpdateCrossReferenceTable()) return false;
        // Queued, not written: WriteRebuild runs only after the quote and all its versions have
        // succeeded. The quote's entry goes in first, and the versions' entries follow in the
        // order ReconcileLoads walks them.
        if (!mbooOnlyUpdateCrossReferenceTable) mRebuild->headers.push_back(TakeHeaderTotals(false));
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), Point("-003"),
                                            messages::kErrorReconcilingQuote + QuoteNumberOf(mrstQuoteHeader),
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

// Run by CheckTakenQuote under the quote's lock. The select, cursor type and lock type must stay
// the same as those TakeQuote passes to OpeningStatement: OpenAnswered finds the answer read ahead
// by that statement's text and parameters, and with a difference it would ask the database again.
bool clsReconcileQuotesOrders::OpenQuoteVersions() {
    try {
        mstatement = QuoteVersionsSelect();
        OpenAnswered(mstatement, mrstQuoteVersionHeader, orlan::data::adOpenDynamic, orlan::data::adLockOptimistic);
        return true;
    } catch (...) {
        ReportVersionFailure();
        return false;
    }
}

// Works on the row where ReconcileLoads has placed mrstQuoteVersionHeader. Unlike the quote
// itself, a version always clears and loads its own work rows, even when the caller loaded the
// quote's, and it leaves the cross-reference alone.
bool clsReconcileQuotesOrders::ReconcileQuoteVersion() {
    try {
        ResetReconcileTotals();
        ClearItemWorkFiles();
        // A version carries its own tax rate, estimates, basis flags and currency, which replace
        // those of the quote or of the version before it.
        TakeHeaderSettings(*mrstQuoteVersionHeader);
        if (!LoadItemWorkFiles(true)) return false;
        OpenItemWorkFiles();
        if (!CalculateItemCharges()) return false;
        if (!CalculateGSTInvoiceTotals()) return false;
        mRebuild->headers.push_back(TakeHeaderTotals(true));
        CloseItemWorkFiles();
        return true;
    } catch (...) {
        ReportVersionFailure();
        return false;
    }
}

// Shared with TakeQuote, so that the read sent ahead and the later open ask for the same thing.
Statement clsReconcileQuotesOrders::QuoteVersionsSelect() const {
    return "SELECT QuoteVersionHeader.* FROM QuoteVersionHeader WHERE QuoteVersionHeader.QuoteNumber = " +
           Bound(QuoteField("QuoteNumber"));
}

// Uses the step code TakeQuote gives the versions' read, so a failure is told alike whether it
// came early or here. The message names the quote, not the version.
void clsReconcileQuotesOrders::ReportVersionFailure() {
    modErrorHandler::ReportCurrentError(ThisComponent(), Point("-004"),
                                        messages::kErrorReconcilingQuoteVersion + QuoteNumberOf(mrstQuoteHeader),
                                        orlan::data::ShownStatement(mstatement));
}

// Every field is read into a local before a member is set, so a value that does not convert throws
// with the former settings still whole.
void clsReconcileQuotesOrders::TakeHeaderSettings(orlan::data::Recordset& header) {
    const bool pricesIncludeGST = orlan::CBool(header["PricesIncludeGST"].Value());
    const bool basedOnEstimate = orlan::CBool(header["TMServiceBasedOnEstimate"].Value());
    const double estimatedChargeAmount = NzDouble(header["EstimatedChargeAmount"].Value());
    const double estimatedChargeHours = NzDouble(header["EstimatedChargeHours"].Value());
    // Read for its check only: the line items are the basis when neither other flag is set.
    orlan::CBool(header["TMServiceBasedOnLineItems"].Value());
    const bool basedOnActual = orlan::CBool(header["TMServiceBasedOnActual"].Value());
    const double defaultTaxRate = NzDouble(header["DefaultTaxRate"].Value());
    const double txcEstimatedChargeAmount = NzDouble(header["TXCEstimatedChargeAmount"].Value());
    const std::string currencyCode = modStringHandler::NzString(header["CurrencyCode"].Value());
    const std::string quoteNumber = orlan::CStr(header["QuoteNumber"].Value());

    if (!LoadQuoteCurrency(currencyCode))
        // Stopping the run unannounced would leave the user guessing: say why.
        orlan::Raise(messages::kErrUnknownQuoteCurrency, messages::kUnknownQuoteCurrency + currencyCode);
    // Must follow LoadQuoteCurrency: the TXC estimates are rounded to the digits it has just set,
    // and would otherwise be rounded to those of the previous header's currency.
    SetQuoteHeaderValues(pricesIncludeGST, basedOnEstimate, estimatedChargeAmount, estimatedChargeHours,
                         basedOnActual, defaultTaxRate, txcEstimatedChargeAmount);
    mstrTXCQuoteNumber = quoteNumber;
}

// Fills the same seven members from the kept copy or from the database. False means no details
// were obtained; that answer is not kept, and TakeHeaderSettings turns it into an error.
bool clsReconcileQuotesOrders::LoadQuoteCurrency(const std::string& currencyCode) {
    // Nothing in a run writes the currencies: a currency found once is kept until the run ends.
    if (mRunCurrencies) {
        if (const auto kept = mRunCurrencies->find(currencyCode); kept != mRunCurrencies->end()) {
            const CurrencyDetails& details = kept->second;
            mstrTXCCurrencyName = details.name;
            mstrTXCCurrencyAbbreviatedName = details.abbreviatedName;
            mstrTXCCurrencySymbol = details.symbol;
            mstrTXCCurrencyDecimalSymbol = details.decimalSymbol;
            mstrTXCCurrencyDigitGroupingSymbol = details.digitGroupingSymbol;
            mintTXCCurrencyDigitsAfterDecimal = details.digitsAfterDecimal;
            mintTXCCurrencyDigitGrouping = details.digitGrouping;
            return true;
        }
    }
    if (!modCompanyProcessing::GetCurrencyDetails(ThisComponent(), currencyCode, mstrTXCCurrencyName,
                                                  mstrTXCCurrencyAbbreviatedName, mstrTXCCurrencySymbol,
                                                  mstrTXCCurrencyDecimalSymbol, mstrTXCCurrencyDigitGroupingSymbol,
                                                  mintTXCCurrencyDigitsAfterDecimal, mintTXCCurrencyDigitGrouping))
        return false;
    // CurrencyDetails is filled by position, so this order must match its declaration. A detail
    // added later belongs here and in the copying above, or a second quote in the same currency
    // would keep a stale value.
    if (mRunCurrencies)
        mRunCurrencies->emplace(currencyCode, CurrencyDetails{mstrTXCCurrencyName, mstrTXCCurrencyAbbreviatedName,
                                                              mstrTXCCurrencySymbol, mstrTXCCurrencyDecimalSymbol,
                                                              mstrTXCCurrencyDigitGroupingSymbol,
                                                              mintTXCCurrencyDigitsAfterDecimal,
                                                              mintTXCCurrencyDigitGrouping});
    return true;
}

void clsReconcileQuotesOrders::SetQuoteHeaderValues(bool pricesIncludeGST, bool tmServiceBasedOnEstimate,
                                                    double estimatedChargeAmount, double estimatedChargeHours,
                                                    bool tmServiceBasedOnActual, double defaultTaxRate,
                                                    double txcEstimatedChargeAmount) {
    // Only stored here: the estimates below are taken as excluding tax whatever this flag says.
    mbooPricesIncludeGST = pricesIncludeGST;
    mbooTMServiceBasedOnEstimate = tmServiceBasedOnEstimate;
    mbooTMServiceBasedOnActual = tmServiceBasedOnActual;
    mdblDefaultTaxRate = defaultTaxRate;
    // The rate is a percentage. With 2 digits, an estimate of 100.456 at 10 gives a tax of
    // 10.0456, rounded to 10.05; the amount with tax is then 110.506, itself left unrounded, and
    // the amount without tax is 100.46.
    mdblEstimatedChargeHours = estimatedChargeHours;
    // The tax is rounded by itself and added to the unrounded estimate.
    mdblEstimatedChargeAmountIncTax =
        estimatedChargeAmount + RoundAmount(defaultTaxRate / 100 * estimatedChargeAmount, mintCurrencyDigitsAfterDecimal);
    mdblEstimatedChargeAmountExTax = RoundAmount(estimatedChargeAmount, mintCurrencyDigitsAfterDecimal);
    // The same reckoning with the digits of the quote's currency: with 0 digits, 100.456 at 10
    // gives 110.456 with tax and 100 without.
    mdblTXCEstimatedChargeAmountIncTax = txcEstimatedChargeAmount +
                                         RoundAmount(defaultTaxRate / 100 * txcEstimatedChargeAmount,
                                                     mintTXCCurrencyDigitsAfterDecimal);
    mdblTXCEstimatedChargeAmountExTax = RoundAmount(txcEstimatedChargeAmount, mintTXCCurrencyDigitsAfterDecimal);
}

}  // namespace SalesDesk
