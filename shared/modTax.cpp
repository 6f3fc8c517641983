/*
 * Finds a company's tax system, codes and rates, and computes the tax on an amount. The text from
 * GetTaxSystem and the percentage from GetTaxRate fit the parameters of GetTaxAmount. Each public
 * function reports its failures under its own step and then returns normally, so an empty code or
 * a zero rate may also stand for an error.
 */
#include "OrlanShared/modTax.h"

#include "ModuleSupport.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modCompanyProcessing.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modTax {
namespace {

constexpr std::int16_t kWholesaleSalesTaxSystem = 1;
constexpr std::int16_t kGoodsAndServicesTaxSystem = 2;

std::string Point(const char* step) { return support::Point(messages::kTaxCode, step); }

// A left-out argument means the component's current company. Null is not the same as left out: it
// becomes company 0.
long CompanyOf(const Component& component, const orlan::Variant& companyId) {
    return companyId.IsMissing() ? component.vlngCompanyID : modStringHandler::NzLong(companyId);
}

}  // namespace

std::string GetTaxSystem(Component& component) {
    try {
        // This preset holds if the call below leaves the variable untouched. A number other than
        // the two known systems gives an empty text without a report.
        std::int16_t taxSystem = kWholesaleSalesTaxSystem;
        modCompanyProcessing::GetTaxSystemInUse(component, component.vlngCompanyID, taxSystem);
        if (taxSystem == kWholesaleSalesTaxSystem) return messages::kWholesaleSalesTax;
        if (taxSystem == kGoodsAndServicesTaxSystem) return messages::kGoodsAndServicesTax;
        return {};
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-001"), messages::kTaxSystemError);
        return {};
    }
}

std::string GetZeroRatedCode(Component& component, const orlan::Variant& vlngCompanyID) {
    std::string code;
    try {
        modCompanyProcessing::GetZeroGSTFreeCode(component, CompanyOf(component, vlngCompanyID), code);
        return code;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-002"), messages::kZeroRatedCodeError);
        return {};
    }
}

std::string GetDefaultGSTCode(Component& component, const orlan::Variant& vlngCompanyID) {
    std::string code;
    try {
        modCompanyProcessing::GetDefaultGSTCode(component, CompanyOf(component, vlngCompanyID), code);
        return code;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-005"), messages::kDefaultGSTCodeError);
        return {};
    }
}

double GetTaxRate(Component& component, const std::string& vstrTaxCode, const orlan::Variant& vlngCompanyID) {
    // Declared before the try block so that the error report can show the statement. Its
    // parameters are set inside, because converting the company may raise.
    orlan::data::Statement sql{"SELECT tcdeTaxRate FROM TaxCodes WHERE CompanyID = ? AND tcdeTaxCode = ?", {}};
    support::ScopedRecordset rs(component);
    try {
        sql.parameters = {CompanyOf(component, vlngCompanyID), vstrTaxCode};
        rs.OpenReadOnly(sql);
        // A tax code the company does not have counts as rate 0, as does a Null rate.
        if (rs.Empty()) return 0;
        return modStringHandler::NzDouble((*rs)["tcdeTaxRate"].Value());
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-003"), messages::kTaxRateError,
                                            orlan::data::ShownStatement(sql));
        return 0;
    }
}

// vdblTaxRate is a percentage, so 10 means 10 %. The system is compared by its message text; any
// text other than the wholesale one is handled by the two later branches.
double GetTaxAmount(Component& component, double vdblGrossAmount, double vdblDiscountAmount, double vdblTaxRate,
                    bool vbooWholesaleCompany, double vdblWholesaleValue, double vdblQuantity,
                    const std::string& vstrTaxSystem, bool vbooPricesIncludeTax, const orlan::Variant& vintDecimals) {
    double tax = 0;
    try {
        // Null decimals round to whole units, while a left-out argument uses the company's
        // currency setting.
        const int decimals = vintDecimals.IsMissing() ? component.companySettings.currencyDecimals
                                                      : modStringHandler::NzInteger(vintDecimals);
        if (vdblTaxRate == 0) return 0;
        if (vstrTaxSystem == messages::kWholesaleSalesTax) {
            // Outside a wholesale company the base is the wholesale value times the quantity;
            // gross amount and discount then play no part.
            tax = vbooWholesaleCompany ? (vdblGrossAmount - vdblDiscountAmount) * vdblTaxRate / 100
                                       : vdblWholesaleValue * vdblQuantity * vdblTaxRate / 100;
        } else if (!vbooPricesIncludeTax) {
            tax = (vdblGrossAmount - vdblDiscountAmount) * vdblTaxRate / 100;
        } else {
            // Takes the included tax out of both amounts first. Gross 110, discount 11 and rate 10
            // give factor 1.1, a net base of 100 - 10 = 90 and a tax of 9.
            const double factor = vdblTaxRate / 100 + 1;
            tax = (vdblGrossAmount / factor - vdblDiscountAmount / factor) * vdblTaxRate / 100;
        }
        // Rounding comes last, on the finished tax, so the steps before it keep full precision.
        tax = orlan::Round(tax, decimals);
        return tax;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-004"), messages::kTaxAmountError);
        return tax;
    }
}

}  // namespace OrlanShared::modTax
