#pragma once

#include <cstdint>
#include <string>

#include "OrlanShared/Component.h"
#include "orlan/value/Variant.h"

// Company, currency and invoicing settings (COMMD027). A missing row is no
// failure: the routine answers False without a message.
namespace OrlanShared::modCompanyProcessing {

// Fills the component's company settings from the company's Company and
// CurrencyCodes rows (its currency code replaces the caller context's), then
// the locale's currency settings. False, nothing changed, when either row is missing.
bool GetCompanyDetails(Component& component, long vlngCompanyID);

// The currency's details; with no row the defaults "?", "?", "?", ".", ",", 2 and 3 stay and the answer is False.
bool GetCurrencyDetails(Component& component, const std::string& vstrCurrencyCode, std::string& rstrCurrencyName,
                        std::string& rstrCurrencyAbbreviatedName, std::string& rstrCurrencySymbol,
                        std::string& rstrDecimalSymbol, std::string& rstrDigitGroupingSymbol,
                        std::int16_t& rintDecimals, std::int16_t& rintDigitGrouping);

// Company.TaxSystem (1 wholesale sales tax, 2 goods and services tax; Null as
// 0); 1 when the company has no row.
bool GetTaxSystemInUse(Component& component, long vlngCompanyID, std::int16_t& rintTaxSystem);
bool GetZeroGSTFreeCode(Component& component, long vlngCompanyID, std::string& rstrZeroGSTFreeCode);
bool GetDefaultGSTCode(Component& component, long vlngCompanyID, std::string& rstrDefaultGSTCode);
// A Null flag cannot be read as a Boolean: a failure.
bool GetCompanyInvoicingSettings(Component& component, long vlngCompanyID, bool& rbooWholesaleCompany,
                                 bool& rbooPriceIncludesTax, std::string& rstrDefaultInvoiceType,
                                 std::string& rstrDefaultCreditNoteType);

// Fills the component's locale currency settings from the user's locale.
void GetLocaleCurrencySettings(Component& component);

// The part of a text before its first NUL; "" when it holds none.
std::string TrimAtNull(const std::string& vstrText);

// The amounts of one document line: gross = quantity × price and the
// discount (from the rate when it is not 0) rounded to the decimals, the tax
// from modTax::GetTaxAmount, and the line amount, which includes the tax only
// for "GST" with prices excluding tax. vintDecimals: Missing for the company
// currency's decimals, Null for 0. Reports nothing.
void CalculateLineAmounts(Component& component, double& rdblDiscountAmount, double& rdblLineAmount,
                          double vdblQuantity, double vdblPrice, double vdblDiscountRate, double vdblTaxRate,
                          double vdblWholesaleValue, const std::string& vstrTaxSystem, bool vbooPricesIncludeTax,
                          bool vbooWholesaleCompany, double& rdblTaxAmount,
                          const orlan::Variant& vintDecimals = orlan::Variant::Missing());

}  // namespace OrlanShared::modCompanyProcessing
