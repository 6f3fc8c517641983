// The charge and cost rates of a timesheet or forecast line: one call of the
// service rate procedure, whose answer is split into its eight fields.
#include <string>
#include <vector>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modPrice.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/data/Command.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modPrice {
namespace {

using orlan::data::Command;
using orlan::data::adParamInput;
using orlan::data::adParamOutput;

constexpr const char* kFieldDelimiter = "|";

// What the charge and the cost calls differ in.
struct RateProcedure {
    const char* name;
    const char* documentParameter;  // the quote or purchase order number
    const char* resultParameter;
    const char* callStep;
    const char* callText;
    const char* step;
    const char* text;
};

constexpr RateProcedure kCharge{messages::kServiceChargeProcedure, "@strQuoteNumber", "@rtnBillableHoursTaxCodeRate",
                                "-SP01", messages::kServiceChargeProcedureError, "-001", messages::kServiceChargeError};
constexpr RateProcedure kCost{messages::kServiceCostProcedure, "@strOrderNumber", "@rtnCostHoursTaxCodeRate",
                              "-SP02", messages::kServiceCostProcedureError, "-002", messages::kServiceCostError};

// The arguments every call takes.
struct RateQuestion {
    long projectCompanyID;
    const std::string& projectCurrencyCode;
    const std::string& documentNumber;
    const std::string& employeeNumber;
    const std::string& serviceCode;
    std::int16_t serviceItem;
    orlan::Date serviceDate;
    double hours;
    bool pricesIncludeTax;
};

bool CallViaSP(Component& component, const RateProcedure& procedure, const RateQuestion& question,
               std::string& result) {
    result.clear();
    try {
        Command command;
        command.CommandText = procedure.name;
        command.CommandType = orlan::data::adCmdStoredProc;
        command.CommandTimeout = support::kProcedureTimeoutSeconds;
        command.ActiveConnection = component.connection;
        auto& parameters = command.Parameters();
        auto input = [&](const char* name, orlan::data::DataTypeEnum type, long size, orlan::Variant value) {
            parameters.Append(Command::CreateParameter(name, type, adParamInput, size, std::move(value)));
        };
        input("@SystemUserID", orlan::data::adVarChar, 30, component.vstrSystemUserID);
        input("@SystemPID", orlan::data::adInteger, 0, static_cast<std::int32_t>(component.vlngPID));
        input("@vlngProjectCompanyID", orlan::data::adInteger, 0, static_cast<std::int32_t>(question.projectCompanyID));
        input("@vstrProjectCurrencyCode", orlan::data::adVarChar, 3, question.projectCurrencyCode);
        input(procedure.documentParameter, orlan::data::adVarChar, 8, question.documentNumber);
        input("@strEmployeeNumber", orlan::data::adVarChar, 8, question.employeeNumber);
        input("@strServiceCode", orlan::data::adVarChar, 8, question.serviceCode);
        input("@intServiceItem", orlan::data::adInteger, 0, static_cast<std::int32_t>(question.serviceItem));
        input("@dteServiceDate", orlan::data::adDate, 0, question.serviceDate);
        // Hours travel as a currency amount: four places at most.
        input("@dblServiceHours", orlan::data::adCurrency, 0, question.hours);
        input("@bolServiceGSTInclusive", orlan::data::adBoolean, 0, question.pricesIncludeTax);
        parameters.Append(
            Command::CreateParameter(procedure.resultParameter, orlan::data::adVarChar, adParamOutput, 200));
        command.Execute();
        // A Null answer cannot be read as text: a failure of the call.
        result = orlan::CStr(parameters[procedure.resultParameter].Value);
        return true;
    } catch (...) {
        result.clear();
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kPriceCode, procedure.callStep),
                                            procedure.callText);
        return false;
    }
}

std::string AnswerOf(Component& component, const RateProcedure& procedure, const RateQuestion& question) {
    std::string answer;
    try {
        CallViaSP(component, procedure, question, answer);
        return answer;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kPriceCode, procedure.step),
                                            procedure.text);
        return answer;
    }
}

// Rates are always asked without tax; the tax-inclusive forms follow from the percentage.
void SplitRates(Component& component, const RateProcedure& procedure, const RateQuestion& question,
                ServiceRates& rates) {
    rates = ServiceRates();
    RateQuestion withoutTax = question;
    withoutTax.pricesIncludeTax = false;
    // The answer is split once, not searched again from its start for each field.
    const std::vector<std::string> fields = orlan::Split(AnswerOf(component, procedure, withoutTax), kFieldDelimiter);
    auto field = [&](std::size_t number) {
        return orlan::Variant(number <= fields.size() ? fields[number - 1] : std::string());
    };
    ServiceRates read;
    read.Hours = modStringHandler::NzDouble(field(1));
    read.Rate = modStringHandler::NzDouble(field(2));
    read.TaxCode = modStringHandler::NzString(field(3));
    read.TaxPercentage = modStringHandler::NzDouble(field(4));
    read.TXCRate = modStringHandler::NzDouble(field(5));
    read.Field6 = modStringHandler::NzDouble(field(6));
    read.Field7 = modStringHandler::NzDate(field(7));
    read.Field8 = modStringHandler::NzDate(field(8));
    read.RateIncludingTax = read.TaxPercentage * read.Rate / 100 + read.Rate;
    read.TXCRateIncludingTax = read.TXCRate * read.TaxPercentage / 100 + read.TXCRate;
    rates = read;
}

}  // namespace

void GetServiceChargeRates(Component& component, long vlngProjectCompanyID, const std::string& vstrProjectCurrencyCode,
                           const std::string& vstrQuoteNumber, const std::string& vstrEmployeeNumber,
                           const std::string& vstrServiceCode, double vdblHours, orlan::Date vdteServiceDate,
                           std::int16_t vintServiceItem, ServiceRates& rRates) {
    SplitRates(component, kCharge,
               {vlngProjectCompanyID, vstrProjectCurrencyCode, vstrQuoteNumber, vstrEmployeeNumber, vstrServiceCode,
                vintServiceItem, vdteServiceDate, vdblHours, false},
               rRates);
}

void GetServiceCostRates(Component& component, long vlngProjectCompanyID, const std::string& vstrProjectCurrencyCode,
                         const std::string& vstrOrderNumber, const std::string& vstrEmployeeNumber,
                         const std::string& vstrServiceCode, double vdblHours, orlan::Date vdteServiceDate,
                         std::int16_t vintServiceItem, ServiceRates& rRates) {
    SplitRates(component, kCost,
               {vlngProjectCompanyID, vstrProjectCurrencyCode, vstrOrderNumber, vstrEmployeeNumber, vstrServiceCode,
                vintServiceItem, vdteServiceDate, vdblHours, false},
               rRates);
}

std::string GetServiceCharge(Component& component, long vlngProjectCompanyID, const std::string& vstrProjectCurrencyCode,
                             bool vbooPricesIncludeTax, const std::string& vstrQuoteNumber,
                             const std::string& vstrEmployeeNumber, const std::string& vstrServiceCode,
                             double vdblHours, orlan::Date vdteServiceDate, std::int16_t vintServiceItem) {
    return AnswerOf(component, kCharge,
                    {vlngProjectCompanyID, vstrProjectCurrencyCode, vstrQuoteNumber, vstrEmployeeNumber,
                     vstrServiceCode, vintServiceItem, vdteServiceDate, vdblHours, vbooPricesIncludeTax});
}

std::string GetServiceCost(Component& component, long vlngProjectCompanyID, const std::string& vstrProjectCurrencyCode,
                           bool vbooPricesIncludeTax, const std::string& vstrOrderNumber,
                           const std::string& vstrEmployeeNumber, const std::string& vstrServiceCode,
                           double vdblHours, orlan::Date vdteServiceDate, std::int16_t vintServiceItem) {
    return AnswerOf(component, kCost,
                    {vlngProjectCompanyID, vstrProjectCurrencyCode, vstrOrderNumber, vstrEmployeeNumber,
                     vstrServiceCode, vintServiceItem, vdteServiceDate, vdblHours, vbooPricesIncludeTax});
}

bool GetServiceChargeViaSP(Component& component, long vlngProjectCompanyID, const std::string& vstrProjectCurrencyCode,
                           const std::string& vstrQuoteNumber, const std::string& vstrEmployeeNumber,
                           const std::string& vstrServiceCode, std::int16_t vintServiceItem,
                           orlan::Date vdteServiceDate, double vdblHours, bool vbooPricesIncludeTax,
                           std::string& rstrResult) {
    return CallViaSP(component, kCharge,
                     {vlngProjectCompanyID, vstrProjectCurrencyCode, vstrQuoteNumber, vstrEmployeeNumber,
                      vstrServiceCode, vintServiceItem, vdteServiceDate, vdblHours, vbooPricesIncludeTax},
                     rstrResult);
}

bool GetServiceCostViaSP(Component& component, long vlngProjectCompanyID, const std::string& vstrProjectCurrencyCode,
                         const std::string& vstrOrderNumber, const std::string& vstrEmployeeNumber,
                         const std::string& vstrServiceCode, std::int16_t vintServiceItem,
                         orlan::Date vdteServiceDate, double vdblHours, bool vbooPricesIncludeTax,
                         std::string& rstrResult) {
    return CallViaSP(component, kCost,
                     {vlngProjectCompanyID, vstrProjectCurrencyCode, vstrOrderNumber, vstrEmployeeNumber,
                      vstrServiceCode, vintServiceItem, vdteServiceDate, vdblHours, vbooPricesIncludeTax},
                     rstrResult);
}

}  // namespace OrlanShared::modPrice
