// The currency of a customer quote or order, and of a supplier purchase order.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modPrice.h"
#include "OrlanShared/modStringHandler.h"

namespace OrlanShared::modPrice {
namespace {

// The first row's CurrencyCode of the statement (ending in the number's "?"),
// starting from the company currency; that when the number is blank or unknown.
std::string CurrencyOfDocument(Component& component, const std::string& number, const std::string& selectAndFrom,
                               const char* step, const char* text) {
    std::string currency = component.vstrCurrencyCode;
    if (modStringHandler::IsNullOrEmpty(orlan::Variant(number))) return currency;
    const orlan::data::Statement sql{selectAndFrom, {number}};
    support::ScopedRecordset rs(component);
    try {
        rs.OpenLookUp(sql);
        if (!rs.Empty()) currency = modStringHandler::NzString((*rs)["CurrencyCode"].Value());
        return currency;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kPriceCode, step), text,
                                            orlan::data::ShownStatement(sql));
        return currency;
    }
}

}  // namespace

std::string GetCustomerQuoteOrderCurrencyCode(Component& component, const std::string& vstrQuoteNumber) {
    return CurrencyOfDocument(component, vstrQuoteNumber,
                              "SELECT QuoteHeader.CurrencyCode FROM QuoteHeader WHERE QuoteHeader.QuoteNumber = ?",
                              "-CQCC1", messages::kQuoteCurrencyError);
}

std::string GetSupplierOrderCurrencyCode(Component& component, const std::string& vstrOrderNumber) {
    return CurrencyOfDocument(component, vstrOrderNumber,
                              "SELECT Company.CurrencyCode FROM PurchaseOrderHeader INNER JOIN Company "
                              "ON PurchaseOrderHeader.CompanyID = Company.CompanyID "
                              "WHERE PurchaseOrderHeader.PurchaseOrderNumber = ?",
                              "-SOCC1", messages::kPurchaseOrderCurrencyError);
}

}  // namespace OrlanShared::modPrice
