#pragma once

#include <string>

#include "OrlanShared/Component.h"
#include "orlan/value/Date.h"

// Rate choices the billing code shares (COMMD005).
namespace OrlanShared::modPrice {

// Chooses between a line's override rate set and its default rate set: the
// override set when the override rate (without tax) is not 0, else the
// default set; within the set, the rate including tax when rates include
// tax. The billable hours are always the default billable hours.
void SelectChargeRates(bool vbooRatesIncludeTax, double vdblHoursWorked, double vdblOverrideRate,
                       double vdblOverrideRateIncludingTax, const std::string& vstrOverrideTaxCode,
                       double vdblOverrideTaxPercentage, double vdblDefaultBillableHours, double vdblDefaultRate,
                       double vdblDefaultRateIncludingTax, const std::string& vstrDefaultTaxCode,
                       double vdblDefaultTaxPercentage, double& rdblBillableHours, double& rdblRate,
                       std::string& rstrTaxCode, double& rdblTaxPercentage);

// The "Daily" rate "Closest" to the date that turns an amount of the base
// currency into the foreign currency. Equal codes (compared exactly): rate
// 1, the zero date, True. No rate: rate 0, the zero date, False.
bool GetCurrencyRate(Component& component, const std::string& vstrBaseCurrencyCode,
                     const std::string& vstrForeignCurrencyCode, orlan::Date vdteTransactionDate,
                     double& rdblExchangeRate, orlan::Date& rdteEffectiveDate);

// One call of spORLAN_SYSMD069_GetCurrencyExchangeRate. A Null effective
// date (no rate) cannot be read as a date and is reported as a failure.
bool GetCurrencyExchangeRateViaSP(Component& component, const std::string& vstrBaseCurrencyCode,
                                  const std::string& vstrForeignCurrencyCode, orlan::Date vdteTransactionDate,
                                  const std::string& vstrCurrencyType, const std::string& vstrOption,
                                  double& rdblExchangeRate, orlan::Date& rdteEffectiveDate);

}  // namespace OrlanShared::modPrice
