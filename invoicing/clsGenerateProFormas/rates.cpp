// The per-line steps of the walk: the hours, rate and tax charged on a
// time-and-materials line, the exchange rate of the line's currencies, the
// look-up records of the line, and the write-back of what was charged.
#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/messages.h"
#include "FieldReads.h"
#include "Generation.h"
#include "OrlanShared/FailureWatch.h"
#include "OrlanShared/modCompanyProcessing.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modPrice.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace BillingEngine::proforma {

using namespace OrlanShared;
using orlan::Variant;

namespace {

// Keeps a look-up record on the line's key, apart from the grouping key: the
// record is read again only when the key differs (a Null never does). A
// blank key leaves no record (unless `readBlank`) and becomes the key, so
// that the next line naming the code before reads it again. A record the run
// keeps for its code is let go of, not closed.
template <typename Read>
void FollowLookUpKey(const Variant& key, std::string& member, orlan::data::RecordsetPtr& record, Read read,
                     bool kept, bool readBlank = false) {
    if (!Differs(key, member)) return;
    if (!IsBlank(key) || readBlank) read(orlan::CStr(key));
    else if (kept) record.reset();
    else modDataAccessHandler::CloseRecordset(ThisComponent(), record);
    // Set last, so that a read that throws leaves the old key in place and the next line with this
    // code tries again.
    member = orlan::CStr(key);
}

}  // namespace

// Works on the current line and mdteGenerateInvoiceDate. The date is not part of the comparison,
// so the kept rate holds only while the invoice date stays the same from line to line.
void Generation::RefreshChargingCurrency() {
    const std::string quoteCurrency = TextOrEmpty(LineField("CustomerQuoteCurrencyCode").Value());
    const std::string projectCurrency = TextOrEmpty(LineField("ProjectCurrencyCode").Value());
    // The rate belongs to the pair: lines of one quote currency may be charged in different project currencies.
    if (mbooCurrencyLookedUp && quoteCurrency == mstrLastQuoteCurrencyCode &&
        projectCurrency == mstrLastProjectCurrencyCode)
        return;
    Component& component = ThisComponent();
    // Created before both look-ups, so that a failure in either one shows in Failed() below.
    const FailureWatch lookUps(component);
    modCompanyProcessing::GetCurrencyDetails(component, quoteCurrency, mstrCurrencyName, mstrCurrencyAbbreviatedName,
                                             mstrCurrencySymbol, mstrCurrencyDecimalSymbol,
                                             mstrCurrencyDigitGroupingSymbol, mintCurrencyDigitsAfterDecimal,
                                             mintCurrencyDigitGrouping);
    modPrice::GetCurrencyRate(component, quoteCurrency, projectCurrency, mdteGenerateInvoiceDate,
                              mdblChargingCurrencyRate, mdteChargingCurrencyEffectiveDate);
    // The pair is stored even when a look-up failed, and mbooCurrencyLookedUp alone then forces
    // the next one. So the codes must not be tested without the flag.
    mstrLastQuoteCurrencyCode = quoteCurrency;
    mstrLastProjectCurrencyCode = projectCurrency;
    // A pair whose look-up failed is asked again by the next line (the walk fails all the same).
    mbooCurrencyLookedUp = !lookUps.Failed();
    // Stamped only when a look-up is made, so following lines of the same pair share its time.
    // Other runs stamp it in GetChargeHoursAndRate, when a line is converted again.
    if (IsAgreedChargeRun()) mdteChargingCurrencyAsAtDateTime = orlan::Now();
}

// A zero rate counts as none. Lines whose two codes are equal, both Null included, need no rate
// and pass. Call it after RefreshChargingCurrency, which sets the rate for this line.
bool Generation::LacksExchangeRate() {
    return TextOrEmpty(LineField("CustomerQuoteCurrencyCode").Value()) !=
               TextOrEmpty(LineField("ProjectCurrencyCode").Value()) &&
           mdblChargingCurrencyRate == 0;
}

// Settles the charge in steps: exchange rate, early exit for a line not charged, conversion of the
// four rates, choice of hours, rate and tax, and last the tax code. The results stay in members
// for UpdateCustomerServicesWorkfile. An exception is reported but not passed on, and there is no
// return value to show it.
void Generation::GetChargeHoursAndRate() {
    // Cleared first, so that an early return leaves zero hours and an empty tax code, not those of
    // the line before; the write-back then enters the tax code as "N/A".
    mdblHoursBilled = mdblHourlyRate = mdblTXCHourlyRate = mdblTaxRate = 0;
    mstrTaxCode.clear();
    mbooLineLacksExchangeRate = false;
    try {
        auto number = [this](const char* column) { return orlan::CDbl(LineField(column).Value()); };
        // A line that is not charged keeps its rates as they stand, Null ones included.
        mdblOverrideRate = modStringHandler::NzDouble(LineField("OverrideRate").Value());
        mdblOverrideRateIncludingTax = modStringHandler::NzDouble(LineField("OverrideRateIncludingTax").Value());
        mdblDefaultBillableRate = modStringHandler::NzDouble(LineField("DefaultBillableRate").Value());
        mdblDefaultBillableRateIncludingTax =
            modStringHandler::NzDouble(LineField("DefaultBillableRateIncludingTax").Value());
        // Comes before the test for a charged line, because the write-back enters the exchange
        // rate for lines that are not charged too.
        RefreshChargingCurrency();
        const Variant& billable = LineField("Billable").Value();
        // Only a billable "TM" line with a quote number is charged; a Null Billable counts as not
        // billable.
        if (billable.IsNull() || !orlan::CBool(billable) || TextOrEmpty(LineField("ProjectType").Value()) != "TM" ||
            LineField("CustomerQuoteNumber").Value().IsNull())
            return;
        // A line without an override rate is charged at its default rate.
        auto overrideNumber = [this](const char* column) {
            return modStringHandler::NzDouble(LineField(column).Value());
        };
        mdblDefaultBillableRate = number("DefaultBillableRate");
        mdblDefaultBillableRateIncludingTax = number("DefaultBillableRateIncludingTax");
        if (LacksExchangeRate()) {
            // Converting at a rate of 0 would make each rate 0. The flag tells this line from one
            // that is simply not charged, since both leave here with zero hours.
            mbooLineLacksExchangeRate = true;
            return;
        }
        const Variant& zeroRated = LineField("ZeroRatedGSTFree").Value();
        const bool isZeroRated = !zeroRated.IsNull() && orlan::CBool(zeroRated);
        const bool includeTax = mbooPricesIncludeTax && !zeroRated.IsNull() && !isZeroRated;
        double rates[4] = {mdblOverrideRate, mdblOverrideRateIncludingTax, mdblDefaultBillableRate,
                           mdblDefaultBillableRateIncludingTax};
        const double txcRates[4] = {overrideNumber("TXCOverrideBillableRate"),
                                    overrideNumber("TXCOverrideBillableRateIncludingTax"),
                                    number("TXCDefaultBillableRate"), number("TXCDefaultBillableRateIncludingTax")};
        const Variant& locked = LineField("ChargingCurrencyRateLockedFlag").Value();
        const bool unlocked = !locked.IsNull() && !orlan::CBool(locked);
        // Converts only when the currencies differ, the rate is not locked and the line carries
        // another exchange rate; otherwise the stored rates stand. A Null lock flag counts as
        // locked.
        if (TextOrEmpty(LineField("CustomerQuoteCurrencyCode").Value()) !=
                TextOrEmpty(LineField("ProjectCurrencyCode").Value()) &&
            unlocked &&
            modStringHandler::NzDouble(LineField("ChargingCurrencyRate").Value()) != mdblChargingCurrencyRate) {
            mdteChargingCurrencyAsAtDateTime = orlan::Now();
            // Each rate is taken from its TXC counterpart, so converting a line twice doesn't pile
            // up rounding. For example, 80 at 1.05517 gives 84.4136, and 84.41 with two digits.
            for (int i = 0; i < 4; ++i)
                rates[i] = orlan::Round(orlan::Round(txcRates[i] * mdblChargingCurrencyRate, 6), mintCompanyCurrencyDigits);
        }
        const double hoursWorked = number("HoursWorked");
        const double defaultHours = number("DefaultBillableHours");
        const std::string overrideTaxCode = modStringHandler::NzString(LineField("OverrideRateTaxCode").Value());
        const std::string defaultTaxCode = modStringHandler::NzString(LineField("DefaultBillableRateTaxCode").Value());
        const double overrideTax = overrideNumber("OverrideRateTaxPercentage");
        const double defaultTax = number("DefaultBillableRateTaxPercentage");
        modPrice::SelectChargeRates(includeTax, hoursWorked, rates[0], rates[1], overrideTaxCode, overrideTax,
                                    defaultHours, rates[2], rates[3], defaultTaxCode, defaultTax, mdblHoursBilled,
                                    mdblHourlyRate, mstrTaxCode, mdblTaxRate);
        // The second pass makes the same choice on the TXC rates. Its hours and tax go into these
        // locals and are dropped, as only mdblTXCHourlyRate is wanted from it.
        double txcHours = 0, txcTax = 0;
        std::string txcTaxCode;
        modPrice::SelectChargeRates(includeTax, hoursWorked, txcRates[0], txcRates[1], overrideTaxCode, overrideTax,
                                    defaultHours, txcRates[2], txcRates[3], defaultTaxCode, defaultTax, txcHours,
                                    mdblTXCHourlyRate, txcTaxCode, txcTax);
        // Zero rating outranks the tax that came with the chosen rate. It stands before the test
        // for an empty code, so a zero-rated line still falls back on the default GST code if
        // mstrZeroRatedTaxCode is empty.
        if (isZeroRated) {
            mstrTaxCode = mstrZeroRatedTaxCode;
            mdblTaxRate = mdblZeroRatedTaxRate;
        }
        if (modStringHandler::IsNullOrEmpty(mstrTaxCode)) {
            mstrTaxCode = mstrDefaultGSTCode;
            mdblTaxRate = mdblDefaultGSTRate;
        }
        // Held in the local array until now, so that an exception during the selection leaves the
        // members with the line's stored rates.
        mdblOverrideRate = rates[0];
        mdblOverrideRateIncludingTax = rates[1];
        mdblDefaultBillableRate = rates[2];
        mdblDefaultBillableRateIncludingTax = rates[3];
    } catch (...) {
        ReportFailure("-039", messages::kErrorChargeHoursAndRate);
    }
}

void Generation::GetAssociatedTableDetails() {
    try {
        // The customer and the project are read even for a blank code.
        FollowLookUpKey(
            LineField("CustomerCode").Value(), mstrCustomerCode, mrstCustomer,
            [this](const std::string& key) { ReadCustomer(key); }, false, true);
        FollowLookUpKey(
            LineField("ProjectCode").Value(), mstrProjectCode, mrstProject,
            [this](const std::string& key) { ReadProject(key); }, false, true);
        // The run keeps employee and service records for their codes, so a blank code here must
        // not close them; hence the true.
        FollowLookUpKey(
            LineField("EmployeeNumber").Value(), mstrEmployeeNumber, mrstEmployee,
            [this](const std::string& key) { ReadEmployee(key); }, true);
        FollowLookUpKey(
            LineField("Service").Value(), mstrService, mrstService,
            [this](const std::string& key) { ReadService(key); }, true);
        // Has to follow the customer's look-up, since the carrier code is read from the customer
        // record settled there.
        if (mrstCustomer)
            FollowLookUpKey(
                mrstCustomer->Fields("CarrierCode").Value(), mstrCarrierCode, mrstCarrier,
                [this](const std::string& key) { ReadCarrier(key); }, false);
    } catch (...) {
        ReportFailure("-041", messages::kErrorAssociatedTableDetails);
    }
}

void Generation::LoadQuoteDetails() {
    try {
        FollowLookUpKey(
            mrstWorkfile->Fields("CustomerQuoteNumber").Value(), mstrCustomerQuoteNumber, mrstQuote,
            [this](const std::string& key) { ReadQuote(key); }, false);
    } catch (...) {
        ReportFailure("-042", messages::kErrorLoadingQuote);
    }
}

void Generation::LoadRequestDetails() {
    try {
        orlan::data::Recordset& line = *mrstWorkfile;
        // Other kinds of line leave the last request and its key in place, so that a later line of
        // the same request needs no new read.
        if (!IsRequestLine(line["Work Type"].Value())) return;
        FollowLookUpKey(
            line["Work Id"].Value(), mstrWorkID, mrstRequest, [this](const std::string& key) { ReadRequest(key); },
            false);
    } catch (...) {
        ReportFailure("-043", messages::kErrorLoadingRequest);
    }
}

// Fills the line from the members set by the charging step. With writeNow false the changes stay
// pending on the line for the caller to finish. On failure the pending edit is cancelled, so a
// half-filled line isn't left to be saved, and false is returned.
bool Generation::UpdateCustomerServicesWorkfile(orlan::Currency charge, orlan::Currency txcCharge, bool writeNow) {
    try {
        orlan::data::Recordset& line = *mrstWorkfile;
        LineField("Item") = mlngInvoiceSequenceNumber;
        LineField("HoursBilled") = mdblHoursBilled;
        LineField("HourlyRate") = mdblHourlyRate;
        LineField("TXCHourlyRate") = mdblTXCHourlyRate;
        LineField("OverrideRate") = mdblOverrideRate;
        LineField("OverrideRateIncludingTax") = mdblOverrideRateIncludingTax;
        LineField("DefaultBillableRate") = mdblDefaultBillableRate;
        LineField("DefaultBillableRateIncludingTax") = mdblDefaultBillableRateIncludingTax;
        LineField("ChargingCurrencyRate") = mdblChargingCurrencyRate;
        LineField("ChargingCurrencyEffectiveDate") = mdteChargingCurrencyEffectiveDate;
        LineField("ChargingCurrencyAsAtDateTime") = mdteChargingCurrencyAsAtDateTime;
        LineField("Charge") = charge;
        LineField("TXCCharge") = txcCharge;
        LineField("TaxCode") = mstrTaxCode.empty() ? std::string("N/A") : mstrTaxCode;
        LineField("TaxRate") = mdblTaxRate / 100;
        // The description is looked up only when there is a tax code, by the same test that chose
        // "N/A" above.
        LineField("TaxDescription") =
            mstrTaxCode.empty() ? std::string("Not Applicable") : ReadTaxCodeDescription(mstrTaxCode);
        if (writeNow) {
            // The line's figures go with the walk's next batch; the line itself is done with.
            GatherLineFigures(line);
            // Must follow GatherLineFigures, which is handed the line while the new values still
            // stand in its fields; cancelling first would discard them.
            line.CancelUpdate();
        }
        return true;
    } catch (...) {
        ReportFailure("-044", messages::kErrorUpdatingWorkfile);
        mrstWorkfile->CancelPendingEdit();
        return false;
    }
}

}  // namespace BillingEngine::proforma
