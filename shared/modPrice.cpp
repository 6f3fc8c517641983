#include "OrlanShared/modPrice.h"

#include "ModuleSupport.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/data/Command.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modPrice {
namespace {

using orlan::data::Command;
using orlan::data::adParamInput;
using orlan::data::adParamOutput;

std::string Point(const char* step) { return support::Point(messages::kPriceCode, step); }

}  // namespace

void SelectChargeRates(bool vbooRatesIncludeTax, double, double vdblOverrideRate, double vdblOverrideRateIncludingTax,
                       const std::string& vstrOverrideTaxCode, double vdblOverrideTaxPercentage,
                       double vdblDefaultBillableHours, double vdblDefaultRate, double vdblDefaultRateIncludingTax,
                       const std::string& vstrDefaultTaxCode, double vdblDefaultTaxPercentage,
                       double& rdblBillableHours, double& rdblRate, std::string& rstrTaxCode,
                       double& rdblTaxPercentage) {
    rdblBillableHours = vdblDefaultBillableHours;
    if (vdblOverrideRate != 0) {
        rdblRate = vbooRatesIncludeTax ? vdblOverrideRateIncludingTax : vdblOverrideRate;
        rstrTaxCode = vstrOverrideTaxCode;
        rdblTaxPercentage = vdblOverrideTaxPercentage;
    } else {
        rdblRate = vbooRatesIncludeTax ? vdblDefaultRateIncludingTax : vdblDefaultRate;
        rstrTaxCode = vstrDefaultTaxCode;
        rdblTaxPercentage = vdblDefaultTaxPercentage;
    }
}

void SelectCostRates(bool vbooRatesIncludeTax, double, double vdblDefaultCostHours, double vdblDefaultCostRate,
                     double vdblDefaultCostRateIncludingTax, const std::string& vstrDefaultCostTaxCode,
                     double vdblDefaultCostTaxPercentage, double& rdblCostHours, double& rdblCostRate,
                     std::string& rstrTaxCode, double& rdblTaxPercentage) {
    rdblCostHours = vdblDefaultCostHours;
    rdblCostRate = vbooRatesIncludeTax ? vdblDefaultCostRateIncludingTax : vdblDefaultCostRate;
    rstrTaxCode = vstrDefaultCostTaxCode;
    rdblTaxPercentage = vdblDefaultCostTaxPercentage;
}

bool GetCurrencyRate(Component& component, const std::string& vstrBaseCurrencyCode,
                     const std::string& vstrForeignCurrencyCode, orlan::Date vdteTransactionDate,
                     double& rdblExchangeRate, orlan::Date& rdteEffectiveDate) {
    rdblExchangeRate = 0;
    rdteEffectiveDate = orlan::Date();
    try {
        if (vstrBaseCurrencyCode == vstrForeignCurrencyCode) {
            rdblExchangeRate = 1;
            return true;
        }
        double rate = 0;
        orlan::Date effective;
        GetCurrencyExchangeRateViaSP(component, vstrBaseCurrencyCode, vstrForeignCurrencyCode, vdteTransactionDate,
                                     messages::kDailyCurrencyType, messages::kClosestOption, rate, effective);
        if (effective.IsZero()) return false;
        rdblExchangeRate = rate;
        rdteEffectiveDate = effective;
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-CR01"), messages::kCurrencyRateError);
        rdblExchangeRate = 0;
        rdteEffectiveDate = orlan::Date();
        return false;
    }
}

bool GetCurrencyExchangeRateViaSP(Component& component, const std::string& vstrBaseCurrencyCode,
                                  const std::string& vstrForeignCurrencyCode, orlan::Date vdteTransactionDate,
                                  const std::string& vstrCurrencyType, const std::string& vstrOption,
                                  double& rdblExchangeRate, orlan::Date& rdteEffectiveDate) {
    try {
        Command command;
        command.ActiveConnection = component.connection;
        command.CommandText = messages::kExchangeRateProcedure;
        command.CommandType = orlan::data::adCmdStoredProc;
        command.CommandTimeout = support::kProcedureTimeoutSeconds;
        auto& parameters = command.Parameters();
        parameters.Append(Command::CreateParameter("@SystemUserId", orlan::data::adVarChar, adParamInput, 30,
                                                   component.vstrSystemUserID));
        parameters.Append(Command::CreateParameter("@SystemPID", orlan::data::adInteger, adParamInput, 0,
                                                   static_cast<std::int32_t>(component.vlngPID)));
        parameters.Append(Command::CreateParameter("@vstrBASECurrencyCode", orlan::data::adVarChar, adParamInput, 3,
                                                   vstrBaseCurrencyCode));
        parameters.Append(Command::CreateParameter("@vstrFOREIGNCurrencyCode", orlan::data::adVarChar, adParamInput,
                                                   3, vstrForeignCurrencyCode));
        parameters.Append(Command::CreateParameter("@vdteTransactionDate", orlan::data::adDate, adParamInput, 0,
                                                   vdteTransactionDate));
        parameters.Append(Command::CreateParameter("@vstrCurrencyType", orlan::data::adVarChar, adParamInput, 8,
                                                   vstrCurrencyType));
        parameters.Append(
            Command::CreateParameter("@vstrOption", orlan::data::adVarChar, adParamInput, 30, vstrOption));
        orlan::data::Parameter rate = Command::CreateParameter("@rdblExchangeRate", orlan::data::adDecimal, adParamOutput);
        rate.Precision = 24;
        rate.NumericScale = 10;
        parameters.Append(rate);
        parameters.Append(
            Command::CreateParameter("@rdteCurrencyEffectiveDate", orlan::data::adDate, adParamOutput));
        command.Execute();
        rdblExchangeRate = modStringHandler::NzDouble(parameters["@rdblExchangeRate"].Value);
        const orlan::Variant effective = parameters["@rdteCurrencyEffectiveDate"].Value;
        if (effective.IsNull()) {
            // The pair has no rate at the date: told as a Null that is no date, yet no failed call,
            // so that work asking for the rate finds none rather than fail.
            const std::string point = Point("-SP03");
            const ErrObject err{orlan::err::InvalidUseOfNull, orlan::kDefaultErrorSource,
                                orlan::ClassicErrorDescription(orlan::err::InvalidUseOfNull)};
            modErrorHandler::ReportError(component, point,
                                         modErrorHandler::ErrorMessage(point, messages::kExchangeRateProcedureError, err),
                                         err);
            return false;
        }
        rdteEffectiveDate = orlan::CDate(effective);
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-SP03"), messages::kExchangeRateProcedureError);
        return false;
    }
}

}  // namespace OrlanShared::modPrice
