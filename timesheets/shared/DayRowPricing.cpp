/*
 * Prices the charge or the cost side of a day row. SetDefaultFigures resets the side's columns,
 * asks modPrice for the service rates and writes them back, passing through Converted for the
 * project currency. The Side supplies the column names, so one routine serves both sides.
 */
#include "DayRowPricing.h"

#include <string>

#include "HoursCapture/HoursCapture.h"
#include "OrlanShared/Component.h"
#include "OrlanShared/modPrice.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/Value.h"

namespace HoursCapture::pricing {

using namespace OrlanShared;
using modStringHandler::IsNullOrEmpty;
using modStringHandler::NzString;
using modStringHandler::VariantToBoolean;

namespace {

constexpr int kConversionDecimals = 6;

std::string Column(const char* a, const char* b = "", const char* c = "") { return std::string(a) + b + c; }

}  // namespace

double Converted(double transactionRate, double currencyRate, int projectDigits) {
    // The first rounding clears binary noise from the product, so that a half is seen as a half by
    // the second. For example 2.25 at 0.5 gives 1.125, and with two digits 1.12.
    return orlan::Round(orlan::Round(transactionRate * currencyRate, kConversionDecimals), projectDigits);
}

void SetDefaultFigures(orlan::data::Recordset& row, const Side& side, int transactionDigits, int projectDigits) {
    // With "Billable" the names become DefaultBillableRate and TXCDefaultBillableRate, each with
    // its IncludingTax twin.
    const std::string head = Column("Default", side.figures);
    const std::string rate = head + "Rate";
    const std::string txcRate = Column("TXC", rate.c_str());
    for (const std::string& column :
         {head + "Hours", rate, rate + "IncludingTax", rate + "TaxPercentage", txcRate, txcRate + "IncludingTax"})
        row[column] = 0.0;
    row[rate + "TaxCode"] = orlan::Variant::Null();

    const std::string basis = NzString(row[side.basis].Value());
    // Leaving here keeps the zeros and the Null tax code set above, so figures from an earlier
    // pricing do not linger.
    if (!VariantToBoolean(row[side.flag].Value()) || IsNullOrEmpty(row[side.documentNumber].Value()) ||
        (basis != "AC" && basis != "TM"))
        return;
    Component& component = ThisComponent();
    auto value = [&](const char* column) { return row[column].Value(); };
    modPrice::ServiceRates rates;
    // Compares addresses, not contents: a copy of kCharge would be priced with the cost rates.
    auto lookUp = &side == &kCharge ? modPrice::GetServiceChargeRates : modPrice::GetServiceCostRates;
    lookUp(component, orlan::CLng(value("ProjectCompanyID")), NzString(value("ProjectCurrencyCode")),
           NzString(value(side.documentNumber)), orlan::CStr(value("Employee Number")), orlan::CStr(value("ServiceID")),
           orlan::CDbl(value("Hours")), orlan::CDate(value("Todays Date")),
           modStringHandler::NzInteger(value("ServiceItemNumber")), rates);
    // Rounded before converting, so the project rate follows from the very figure stored in the
    // row.
    const double transaction = orlan::Round(rates.TXCRate, transactionDigits);
    const double transactionIncludingTax = orlan::Round(rates.TXCRateIncludingTax, transactionDigits);
    const double currencyRate = orlan::CDbl(row[Column(side.rate, "CurrencyRate")].Value());
    row[head + "Hours"] = rates.Hours;
    row[rate + "TaxCode"] = rates.TaxCode;
    row[rate + "TaxPercentage"] = rates.TaxPercentage;
    row[txcRate] = transaction;
    row[txcRate + "IncludingTax"] = transactionIncludingTax;
    row[rate] = Converted(transaction, currencyRate, projectDigits);
    row[rate + "IncludingTax"] = Converted(transactionIncludingTax, currencyRate, projectDigits);
}

}  // namespace HoursCapture::pricing
