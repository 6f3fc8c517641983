/*
 * Reprices one item row in place in two passes: first the converted amounts are written to the
 * row, then discount, tax and nett are calculated from them and written over the old values. No
 * update is called here, so saving the row is left to the caller.
 */
#include "shared/OrderItemPricing.h"

#include <utility>

#include "BillingEngine/BillingEngine.h"
#include "OrlanShared/modCompanyProcessing.h"
#include "orlan/value/Rounding.h"
#include "orlan/value/Value.h"

namespace BillingEngine::pricing {

namespace {

// Company-currency amounts converted from their transaction-currency twins;
// discount, tax and nett follow from them.
constexpr std::pair<const char*, const char*> kOrderItemConvertedAmounts[] = {
    {"ItemPrice", "TXCItemPrice"},
    {"ItemPriceIncludingTax", "TXCItemPriceIncludingTax"},
    {"ItemDiscountedAmount", "TXCItemDiscountedAmount"},
    {"ItemDiscAmountIncludingTax", "TXCItemDiscAmountIncludingTax"},
    {"ItemGrossAmount", "TXCItemGrossAmount"},
    {"ItemTaxableCost", "TXCItemTaxableCost"},
};

}  // namespace

void RevalueOrderItemAmounts(orlan::data::Recordset& item, double rate, int digits, const std::string& taxSystem,
                             bool pricesIncludeGST, bool wholesaleCompany) {
    // With a twin of 0.25, a rate of 0.5 and 2 digits, 0.125 is stored as 0.12.
    for (const auto& [column, twin] : kOrderItemConvertedAmounts)
        item[column] = orlan::Round(orlan::Round(orlan::CDbl(item[twin].Value()) * rate, 6), digits);
    double discount = 0, nett = 0, tax = 0;
    // Reads back the price and taxable cost just converted, so it must follow the loop; quantity
    // and percentages carry no currency and stay as they are.
    OrlanShared::modCompanyProcessing::CalculateLineAmounts(
        ThisComponent(), discount, nett, orlan::CDbl(item["ItemQuantity"].Value()),
        orlan::CDbl(item["ItemPrice"].Value()), orlan::CDbl(item["ItemDisc%"].Value()),
        orlan::CDbl(item["ItemTax%"].Value()), orlan::CDbl(item["ItemTaxableCost"].Value()), taxSystem,
        pricesIncludeGST, wholesaleCompany, tax, orlan::Variant(static_cast<std::int16_t>(digits)));
    item["ItemDiscAmount"] = discount;
    item["ItemTaxAmount"] = tax;
    item["ItemNettAmount"] = nett;
}

}  // namespace BillingEngine::pricing
