// Writing a forecast day row: a new one under the line's key, or the
// existing one rewritten in place keeping its key; each priced in the
// project's and the transaction's currency before it is stored. Nothing here
// is trapped: a failure fails the save.
#include <fmt/core.h>

#include "../shared/DayRowPricing.h"
#include "../shared/EntryWords.h"
#include "Forecast.h"
#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/modCompanyProcessing.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modPrice.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/Value.h"

namespace HoursCapture {

using namespace forecast;
using namespace OrlanShared;
using modStringHandler::IsNullOrEmpty;
using modStringHandler::NzString;
using orlan::Variant;

namespace {

using words::kTimeAndMaterials;

// The work row's line columns that every day row of the line carries.
constexpr const char* kForecastLineColumnsOfDayRow[] = {"Activity",     "Work Type",   "Work Id",     "ServiceItemNumber",
                                                        "MSP_TASK_UID", "MSP_PROJ_ID", "MSP_ASSN_UID"};

}  // namespace

// Adds a day row to the recordset that SaveForecastDetails opened, taking the key from the current
// work row and the day's values from the caller. AddForecastDetail and UpdateForecastDetail share
// the same two steps: SetDayRowColumns fills the line, billing and currency columns, then
// SetForecastDetailPrices works out rates and figures from those columns. Update leaves the row in
// the batch, and SaveForecastDetails sends the batch once every line has been gone through.
void clsForecastEntry::AddForecastDetail(const DayValues& day, orlan::Date todaysDate) {
    mstrCurrentStep = "S04";
    Recordset& row = *mrstSource;
    Recordset& work = *mrstWorkfile;
    try {
        row.AddNew();
        // The key goes in before pricing, because the rate look-ups read the employee and the day
        // back from this row and the missing-rate message names its week and item number.
        row["Week End Date"] = work["Week End Date"].Value();
        row["Employee Number"] = work["Employee Number"].Value();
        row["Item Number"] = work["Item Number"].Value();
        row["Todays Date"] = todaysDate;
        SetDayRowColumns(day, todaysDate);
        SetForecastDetailPrices(row, day);
        row.Update();
    } catch (...) {
        // The unfinished row is dropped before the recordset is closed. The rethrow then reaches
        // FailSave, which rolls the whole week back.
        row.CancelPendingEdit();
        CloseRecordset(mrstSource);
        throw;
    }
}

// The recordset must already stand on the stored row, where StandOnDayRow placed it. The key
// columns are not written, so the row stays the same day of the same line.
void clsForecastEntry::UpdateForecastDetail(const DayValues& day) {
    mstrCurrentStep = "S05";
    Recordset& row = *mrstSource;
    try {
        // The billing day is the stored row's own date, which is the day the caller looked it up
        // by.
        SetDayRowColumns(day, orlan::CDate(row["Todays Date"].Value()));
        SetForecastDetailPrices(row, day);
        row.Update();
    } catch (...) {
        row.CancelPendingEdit();
        CloseRecordset(mrstSource);
        throw;
    }
}

void clsForecastEntry::SetDayRowColumns(const DayValues& day, orlan::Date billingDay) {
    Component& component = ThisComponent();
    Recordset& row = *mrstSource;
    Recordset& work = *mrstWorkfile;
    const std::string project = NzString(work["Project Code"].Value());
    // During a save mLine.projectCode tells which project mrstProject was loaded for. The save
    // clears it first, so the first day loads, and the further days of that project reuse the open
    // recordset.
    if (project != mLine.projectCode) {
        LoadProjectRecordset(project);
        mLine.projectCode = project;
    }
    row["Project Code"] = work["Project Code"].Value();
    const Variant service = work["ServiceID"].Value();
    row["ServiceID"] = service.IsNull() ? Variant(kNoService) : service;
    grids::WriteDayEntry(row, day);
    for (const char* column : kForecastLineColumnsOfDayRow) row[column] = work[column].Value();

    const bool quoted = !IsNullOrEmpty(Variant(day.customerQuoteNumber));
    orlan::Date billingDate = billingDay;
    // Only a quoted day charged as time and materials can get another billing date from the quote;
    // otherwise the date stays the day worked.
    if (quoted && day.serviceChargeBasis == kTimeAndMaterials)
        modQuoteOrderProcessing::DetermineTimesheetBillingDates(component, day.customerQuoteNumber, billingDay,
                                                                billingDate);
    row["BillingDateDefault"] = billingDate;
    row["BillingDateOverride"] = billingDate;

    // LoadProjectRecordset reports its own failure without throwing, so a failed load and an
    // unknown project both surface here, before a currency is read.
    if (!mrstProject || mrstProject->IsEOF())
        orlan::Raise(orlan::err::NoCurrentRecord, fmt::format(fmt::runtime(messages::kProjectMissing), project,
                                                              orlan::CLng(work["Item Number"].Value())));
    const std::string projectCurrency = grids::ProjectCurrencyCode(*mrstProject);
    row["ProjectCurrencyCode"] = projectCurrency;
    // Without a customer quote the charging side uses the project's currency, and without a
    // purchase order the costing side does the same below. SetCurrencyRate therefore finds a base
    // currency column filled in either case.
    row["CustomerQuoteCurrencyCode"] =
        quoted ? modPrice::GetCustomerQuoteOrderCurrencyCode(component, day.customerQuoteNumber) : projectCurrency;
    row["SupplierPurchaseOrderCurrencyCode"] =
        IsNullOrEmpty(Variant(day.supplierPurchaseOrderNumber))
            ? projectCurrency
            : modPrice::GetSupplierOrderCurrencyCode(component, day.supplierPurchaseOrderNumber);
    for (const char* column : {"ProjectPhaseCode", "EmployeeCompanyID", "ProjectCompanyID"})
        row[column] = work[column].Value();
}

// Works on columns that SetDayRowColumns has already filled, so it must run after it. The charging
// side is priced in the quote currency and the costing side in the order currency, each beside the
// project currency. The result is true whenever it returns; failures leave as exceptions.
bool clsForecastEntry::SetForecastDetailPrices(Recordset& row, const DayValues& day) {
    Component& component = ThisComponent();
    // Digits are kept separately for the project, quote and order currencies. The save clears what
    // each was read for, so they are looked up afresh in every save.
    const int projectDigits = CurrencyDigits(mProjectCurrency, row["ProjectCurrencyCode"].Value());
    const int quoteDigits = CurrencyDigits(mQuoteCurrency, row["CustomerQuoteCurrencyCode"].Value());
    const int orderDigits = CurrencyDigits(mOrderCurrency, row["SupplierPurchaseOrderCurrencyCode"].Value());

    SetCurrencyRate(row, "Charging", "CustomerQuoteCurrencyCode");
    pricing::SetDefaultFigures(row, pricing::kCharge, quoteDigits, projectDigits);

    row["OverrideRateTaxCode"] = grids::NullIfEmpty(day.overrideRateTaxCode);
    row["OverrideRateTaxPercentage"] = day.overrideRateTaxPercentage;
    row["TXCOverrideBillableRate"] = day.txcOverrideRate;
    row["TXCOverrideBillableRateIncludingTax"] = day.txcOverrideRateIncludingTax;
    // This rate is the one SetCurrencyRate has just stored, so the override rates below are
    // converted at the same rate that is recorded on the row.
    const double chargingRate = orlan::CDbl(row["ChargingCurrencyRate"].Value());
    // The override is entered in the transaction currency. The project-currency amount is derived
    // from it and rounded to the project's digits, not the quote's.
    row["OverrideRate"] =
        pricing::Converted(orlan::CDbl(row["TXCOverrideBillableRate"].Value()), chargingRate, projectDigits);
    row["OverrideRateIncludingTax"] = pricing::Converted(
        orlan::CDbl(row["TXCOverrideBillableRateIncludingTax"].Value()), chargingRate, projectDigits);

    // The same two steps as for charging, now with the purchase order's currency and digits.
    SetCurrencyRate(row, "Costing", "SupplierPurchaseOrderCurrencyCode");
    pricing::SetDefaultFigures(row, pricing::kCost, orderDigits, projectDigits);

    double loadedCostRate = 0;
    // Asked for in the project's currency, for this employee on this day, so the cost follows the
    // date of the row and not the date of the save.
    modPrice::GetEmployeeLoadedCostRate(component, orlan::CStr(row["ProjectCurrencyCode"].Value()),
                                        orlan::CStr(row["Employee Number"].Value()),
                                        orlan::CDate(row["Todays Date"].Value()), loadedCostRate);
    row["DefaultEmployeeLoadedCostRate"] = loadedCostRate;
    return true;
}

// The side names the three columns written: "Charging" gives ChargingCurrencyRate,
// ChargingCurrencyEffectiveDate and ChargingCurrencyAsAtDateTime. The base currency comes from the
// given column, the other is the project's, and the rate is the one for the row's own day.
void clsForecastEntry::SetCurrencyRate(Recordset& row, const char* side, const char* baseCurrencyColumn) {
    const std::string prefix = std::string(side) + "Currency";
    row[prefix + "Rate"] = 0.0;
    row[prefix + "EffectiveDate"] = Variant::Null();
    row[prefix + "AsAtDateTime"] = Variant::Null();
    const std::string base = NzString(row[baseCurrencyColumn].Value());
    const std::string foreign = NzString(row["ProjectCurrencyCode"].Value());
    const orlan::Date today = orlan::CDate(row["Todays Date"].Value());
    double rate = 0;
    orlan::Date effective;
    // A day priced at a rate of 0 would read as free: without a rate nothing is saved.
    if (!modPrice::GetCurrencyRate(ThisComponent(), base, foreign, today, rate, effective))
        orlan::Raise(orlan::err::InvalidProcedureCall,
                     fmt::format(fmt::runtime(messages::kNoCurrencyRate), base, foreign, orlan::IsoDate(today),
                                 NzString(row["Employee Number"].Value()),
                                 grids::WeekText(orlan::CDate(row["Week End Date"].Value())),
                                 orlan::CLng(row["Item Number"].Value())));
    row[prefix + "Rate"] = rate;
    row[prefix + "EffectiveDate"] = effective;
    // The moment of the look-up is kept beside the date the rate took effect, since the day being
    // priced can differ from both.
    row[prefix + "AsAtDateTime"] = orlan::Now();
}

// The company's digits, set by pInitializeForecastEntry, are passed along with the currency's own
// details.
std::int16_t clsForecastEntry::CurrencyDigits(CurrencyDetails& details, const Variant& currencyCode) {
    return grids::CurrencyDigits(details, currencyCode, mintCompanyCurrencyDigits);
}

}  // namespace HoursCapture
