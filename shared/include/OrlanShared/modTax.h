#pragma once

#include <string>

#include "OrlanShared/Component.h"
#include "orlan/value/Variant.h"

// Tax (COMMD012): the company's tax system ("WST" wholesale sales tax, "GST"
// goods and services tax), its tax codes and rates, and a line's tax. An
// optional company id is Missing for the caller context's company.
namespace OrlanShared::modTax {

// "WST" for tax system 1 (and for a company with no row), "GST" for 2, else "".
std::string GetTaxSystem(Component& component);
std::string GetZeroRatedCode(Component& component, const orlan::Variant& vlngCompanyID = orlan::Variant::Missing());
std::string GetDefaultGSTCode(Component& component, const orlan::Variant& vlngCompanyID = orlan::Variant::Missing());
// The rate in percent (10 means 10 %); 0 when the company has no such code.
double GetTaxRate(Component& component, const std::string& vstrTaxCode,
                  const orlan::Variant& vlngCompanyID = orlan::Variant::Missing());

// The tax of a line, rounded half to even to the decimals (Missing: the
// company currency's; Null: 0). "WST": on the discounted gross for a
// wholesale company, else on wholesale value × quantity. Any other system:
// on the discounted gross, or the tax contained in it when prices include tax.
double GetTaxAmount(Component& component, double vdblGrossAmount, double vdblDiscountAmount, double vdblTaxRate,
                    bool vbooWholesaleCompany, double vdblWholesaleValue, double vdblQuantity,
                    const std::string& vstrTaxSystem, bool vbooPricesIncludeTax,
                    const orlan::Variant& vintDecimals = orlan::Variant::Missing());

}  // namespace OrlanShared::modTax
