#pragma once

#include <cstdint>
#include <string>

#include "OrlanShared/Component.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"

// Rates and currencies (COMMD005): the charge and cost rates of a timesheet
// or forecast line from the service rate procedures, an employee's loaded
// cost rate, the currencies of quotes and purchase orders, exchange rates,
// and the rate choices the billing code shares.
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

// The cost twin of SelectChargeRates: there is no override set, so the
// default cost set is always chosen. The row's own hours play no part.
void SelectCostRates(bool vbooRatesIncludeTax, double vdblHoursWorked, double vdblDefaultCostHours,
                     double vdblDefaultCostRate, double vdblDefaultCostRateIncludingTax,
                     const std::string& vstrDefaultCostTaxCode, double vdblDefaultCostTaxPercentage,
                     double& rdblCostHours, double& rdblCostRate, std::string& rstrTaxCode,
                     double& rdblTaxPercentage);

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

// ---- Service rates of a line

// The eight fields of a service rate procedure's answer, with the two
// tax-inclusive rates worked out from the tax percentage (unrounded).
struct ServiceRates {
    double Hours = 0;  // the hours to charge or cost
    double Rate = 0;
    double RateIncludingTax = 0;
    std::string TaxCode;
    double TaxPercentage = 0;  // 15 means 15 %
    double TXCRate = 0;        // in the quote's (charge) or purchase order's (cost) currency
    double TXCRateIncludingTax = 0;
    double Field6 = 0;
    orlan::Date Field7;
    orlan::Date Field8;
};

// The charge of a piece of service work, asked without tax. Traps nothing:
// an answer that cannot be read (a failed procedure call answers the empty
// text) raises into the caller's error handling, the outputs left cleared.
void GetServiceChargeRates(Component& component, long vlngProjectCompanyID, const std::string& vstrProjectCurrencyCode,
                           const std::string& vstrQuoteNumber, const std::string& vstrEmployeeNumber,
                           const std::string& vstrServiceCode, double vdblHours, orlan::Date vdteServiceDate,
                           std::int16_t vintServiceItem, ServiceRates& rRates);
// The same for the cost, with the supplier purchase order.
void GetServiceCostRates(Component& component, long vlngProjectCompanyID, const std::string& vstrProjectCurrencyCode,
                         const std::string& vstrOrderNumber, const std::string& vstrEmployeeNumber,
                         const std::string& vstrServiceCode, double vdblHours, orlan::Date vdteServiceDate,
                         std::int16_t vintServiceItem, ServiceRates& rRates);

// The procedures' answer texts ("hours|rate|tax code|tax %|TXC rate|f6|f7|f8");
// the empty text when the call failed (reported).
std::string GetServiceCharge(Component& component, long vlngProjectCompanyID, const std::string& vstrProjectCurrencyCode,
                             bool vbooPricesIncludeTax, const std::string& vstrQuoteNumber,
                             const std::string& vstrEmployeeNumber, const std::string& vstrServiceCode,
                             double vdblHours, orlan::Date vdteServiceDate, std::int16_t vintServiceItem);
std::string GetServiceCost(Component& component, long vlngProjectCompanyID, const std::string& vstrProjectCurrencyCode,
                           bool vbooPricesIncludeTax, const std::string& vstrOrderNumber,
                           const std::string& vstrEmployeeNumber, const std::string& vstrServiceCode,
                           double vdblHours, orlan::Date vdteServiceDate, std::int16_t vintServiceItem);
// One call of spORLAN_SRVMD001_GetServiceCharge (GetServiceCost); False, the
// text left empty, when it failed (reported).
bool GetServiceChargeViaSP(Component& component, long vlngProjectCompanyID, const std::string& vstrProjectCurrencyCode,
                           const std::string& vstrQuoteNumber, const std::string& vstrEmployeeNumber,
                           const std::string& vstrServiceCode, std::int16_t vintServiceItem,
                           orlan::Date vdteServiceDate, double vdblHours, bool vbooPricesIncludeTax,
                           std::string& rstrResult);
bool GetServiceCostViaSP(Component& component, long vlngProjectCompanyID, const std::string& vstrProjectCurrencyCode,
                         const std::string& vstrOrderNumber, const std::string& vstrEmployeeNumber,
                         const std::string& vstrServiceCode, std::int16_t vintServiceItem,
                         orlan::Date vdteServiceDate, double vdblHours, bool vbooPricesIncludeTax,
                         std::string& rstrResult);

// The employee's latest loaded hourly cost rate effective on the date, in the
// currency asked for: converted at the day's rate and rounded to the company
// currency's places when its own currency differs (0 without a rate), else as
// stored. 0 for no employee ("~~~~~~~~") or no rate. Traps nothing.
// The look-up of an employee's cost rates that GetEmployeeLoadedCostRate
// asks, latest first, for a run to ask ahead.
orlan::data::Statement EmployeeCostRatesLookUp(const std::string& vstrEmployeeNumber);
void GetEmployeeLoadedCostRate(Component& component, const std::string& vstrCurrencyCode,
                               const std::string& vstrEmployeeNumber, orlan::Date vdteDate,
                               double& rdblLoadedCostRate);

// The currency of a customer quote or order, and of a supplier purchase order
// (its company's); the company currency for a blank or unknown number.
std::string GetCustomerQuoteOrderCurrencyCode(Component& component, const std::string& vstrQuoteNumber);
std::string GetSupplierOrderCurrencyCode(Component& component, const std::string& vstrOrderNumber);

}  // namespace OrlanShared::modPrice
