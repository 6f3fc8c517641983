// The item row of an agreed-charge order item or billing-schedule item: its
// stored prices and amounts, converted again where the exchange rate at the
// invoice date differs from the one stored, and negated in a credit run.
#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/messages.h"
#include "Generation.h"
#include "ItemRow.h"
#include "OrlanShared/modCompanyProcessing.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "orlan/value/Value.h"

namespace BillingEngine::proforma {

using namespace OrlanShared;
using orlan::Variant;

namespace {

// Gives the word that SetItemGLCodes is handed for the item type: "SE" becomes "Service". Null and
// codes outside the four give an empty string, not an error, so a new item type needs its own line
// here.
std::string ItemTypeWord(const Variant& itemType) {
    if (itemType.IsNull()) return {};
    const std::string type = orlan::CStr(itemType);
    if (type == "SE") return "Service";
    if (type == "PP") return "Product";
    if (type == "SW") return "Software";
    if (type == "MI") return "Miscellaneous";
    return {};
}

// The nine company-currency values, in the order they are read and converted.
constexpr const char* kValueColumns[] = {"ItemPrice",          "ItemPriceIncludingTax",      "ItemTaxAmount",
                                         "ItemDiscAmount",     "ItemNettAmount",             "ItemDiscountedAmount",
                                         "ItemDiscAmountIncludingTax", "ItemGrossAmount", "ItemTaxableCost"};
// Indexes into both kValueColumns and the values array of CreateOrderItemDetail, so the two lists
// must keep the same order: kNett is 4, and kValueColumns[4] is "ItemNettAmount". A column moved
// in one list alone would put amounts under the wrong names, and an added one also needs the
// literal 9 in the array and loops raised.
enum Value { kPrice, kPriceIncludingTax, kTax, kDisc, kNett, kDiscounted, kDiscIncludingTax, kGross, kTaxableCost };

}  // namespace

// Works on the current work-table line: reads the stored item, settles its nine amounts, fills and
// saves the item row, then leaves the charge in members for the caller. The project, service and
// order records are expected to be loaded for this line already, as none of them is read here. An
// exception doesn't leave the method; it is reported and answered with false.
bool Generation::CreateOrderItemDetail() {
    Component& component = ThisComponent();
    try {
        orlan::data::Recordset& record = *mrstWorkfile;
        const std::string quoteNumber = orlan::CStr(record["CustomerQuoteNumber"].Value());
        const Variant& orderItem = record["QuoteItemACItemNumber"].Value();
        // A Null, empty or zero order-item number means a billing-schedule item. With 7 in
        // QuoteItemACItemNumber, order item 7 is read; with Null there and 3 in
        // QuoteBillingScheduleACItemNumber, schedule item 3 is.
        const bool billingItem = modStringHandler::IsNullOrEmpty(orderItem) || orlan::CLng(orderItem) == 0;
        const std::int32_t itemNumber =
            orlan::CLng(billingItem ? record["QuoteBillingScheduleACItemNumber"].Value() : orderItem);
        ReadQuoteItem(quoteNumber, itemNumber, billingItem ? 2 : 1);
        if (!mrstQuoteItem)
            orlan::Raise(messages::kErrNoMasterRow, std::string(billingItem ? "Billing-schedule item " : "Order item ") +
                                                        quoteNumber + "/" + std::to_string(itemNumber) +
                                                        " does not exist.");
        orlan::data::Recordset& item = *mrstQuoteItem;
        double values[9];
        for (int i = 0; i < 9; ++i) values[i] = orlan::CDbl(item[kValueColumns[i]].Value());
        const Variant& storedRate = item["CurrencyRate"].Value();
        // A Null stored rate, like an equal one, leaves the stored amounts as they are. The
        // comparison is exact, so even the smallest difference converts again.
        if (!storedRate.IsNull() && orlan::CDbl(storedRate) != mdblChargingCurrencyRate) {
            const int digits = mintCompanyCurrencyDigits;
            // Starts from the TXC amounts, not the stored company ones, so their earlier rounding
            // isn't carried along. The product is rounded to six decimals, then to the company
            // currency's digits: 99.95 at 1.2345 gives 123.388275, which becomes 123.39 with two
            // digits.
            for (int i = 0; i < 9; ++i)
                values[i] = orlan::Round(orlan::Round(orlan::CDbl(item[std::string("TXC") + kValueColumns[i]].Value()) *
                                                          mdblChargingCurrencyRate,
                                                      6),
                                         digits);
            // Tax, discount and nett are calculated afresh from the converted price, so their own
            // converted values are dropped. This has to follow the loop, which supplies the price
            // and taxable cost passed in.
            values[kTax] = values[kDisc] = values[kNett] = 0;
            if (!mrstQuote) orlan::Raise(messages::kErrNoMasterRow, "The order " + quoteNumber + " does not exist.");
            modCompanyProcessing::CalculateLineAmounts(
                component, values[kDisc], values[kNett], orlan::CDbl(item["ItemQuantity"].Value()), values[kPrice],
                orlan::CDbl(item["ItemDisc%"].Value()), orlan::CDbl(item["ItemTax%"].Value()), values[kTaxableCost],
                mstrTaxSystem, orlan::CBool(mrstQuote->Fields("PricesIncludeGST").Value()), mbooWholesaleCompany,
                values[kTax], Variant(static_cast<int>(digits)));
        }
        // Opened only once the amounts are settled, so that a missing item or order fails before a
        // row is started.
        orlan::data::Recordset& row = OpenItemRow(*this);
        const Variant& itemType = item["ItemType"].Value();
        const bool service = !itemType.IsNull() && orlan::CStr(itemType) == "SE";
        row["wigiItemType"] = itemType;
        row["wigiProjectCode"] = record["ProjectCode"].Value();
        row["wigiProjectDescription"] = mrstProject ? mrstProject->Fields("Project Title").Value() : Variant::Null();
        const Variant& serviceID = item["ServiceID"].Value();
        row["wigiServiceID"] = serviceID;
        row["wigiServiceDescription"] = mrstService && !(serviceID.IsString() && serviceID.AsString() == kNoCode)
                                            ? mrstService->Fields("Description").Value()
                                            : Variant::Null();
        const Variant& product = item["ProductCode"].Value();
        row["wigiProductCode"] = product;
        if (!modStringHandler::IsNullOrEmpty(product)) {
            const Variant description = ReadProductDescription(orlan::CStr(product));
            // An Empty result leaves the column as OpenItemRow set it; a Null one would be
            // written.
            if (!description.IsEmpty()) row["wigiProductDescription"] = description;
        }
        const Variant& purchased = item["PurchaseProductCode"].Value();
        row["wigiPurchaseProductCode"] = purchased;
        if (!modStringHandler::IsNullOrEmpty(purchased)) {
            const Variant description = ReadPurchasedProductDescription(orlan::CStr(purchased));
            if (!description.IsEmpty()) row["wigiPurchaseProductDescription"] = description;
        }
        row["wigiItemDescription"] = item["ItemDescription"].Value();
        row["wigiEmployeeNumber"] = service ? record["EmployeeNumber"].Value() : Variant::Null();
        row["wigiItemUnit"] = item["ItemUnit"].Value();
        row["wigiTXCItemPrice"] = item["TXCItemPrice"].Value();
        row["wigiTXCItemPriceIncludingTax"] = item["TXCItemPriceIncludingTax"].Value();
        row["wigiItemPrice"] = values[kPrice];
        row["wigiItemPriceIncludingTax"] = values[kPriceIncludingTax];
        row["wigiItemDiscRate"] = item["ItemDisc%"].Value();
        row["wigiItemTaxCode"] = item["ItemTaxCode"].Value();
        row["wigiItemTaxRate"] = orlan::CDbl(item["ItemTax%"].Value()) / 100;
        row["wigiTXCItemTaxableCost"] = item["TXCItemTaxableCost"].Value();
        row["wigiItemTaxableCost"] = values[kTaxableCost];
        // A credit note takes the quantity and amounts back; prices and rates keep their signs.
        const double sign = IsCreditRun() ? -1 : 1;
        // Null stays Null in a credit run too, and outside one the value passes through unchanged.
        // In a credit run a quantity of 3 becomes -3.
        auto signedValue = [sign](const Variant& value) {
            return value.IsNull() || sign > 0 ? value : Variant(-orlan::CDbl(value));
        };
        row["wigiItemQuantity"] = signedValue(item["ItemQuantity"].Value());
        for (const char* column : {"TXCItemTaxAmount", "TXCItemNettAmount", "TXCItemGrossAmount",
                                   "TXCItemDiscountedAmount", "TXCItemDiscAmount", "TXCItemDiscAmountIncludingTax"})
            row[std::string("wigi") + column] = signedValue(item[column].Value());
        row["wigiItemTaxAmount"] = sign * values[kTax];
        row["wigiItemNettAmount"] = sign * values[kNett];
        row["wigiItemGrossAmount"] = sign * values[kGross];
        row["wigiItemDiscountedAmount"] = sign * values[kDiscounted];
        row["wigiItemDiscAmount"] = sign * values[kDisc];
        row["wigiItemDiscAmountIncludingTax"] = sign * values[kDiscIncludingTax];
        row["wigiNarrative"] = item["Narrative"].Value();
        row["wigiSerialNumber"] = item["SerialNumber"].Value();
        SetItemGLCodes(*this, row, ItemTypeWord(record["QuoteItemType"].Value()), item["ItemTaxCode"].Value());
        SetItemDetailLevels(*this, row);
        row["wigiRequestNumber"] = std::string();
        row["wigiCustomerServiceItemNumber"] = record["ItemNumber"].Value();
        SaveItemRow(*this, row);
        // The hand-over values stay unsigned: invoice creation negates a credit's.
        mdblHoursBilled = orlan::CDbl(item["ItemQuantity"].Value());
        // The price stands in for an hourly rate, as the quantity does for the hours, so item
        // lines and time lines leave their figures in the same members, which
        // UpdateCustomerServicesWorkfile writes back.
        mdblHourlyRate = values[kPrice];
        mdblTaxRate = orlan::CDbl(item["ItemTax%"].Value()) * 100;
        mstrTaxCode = modStringHandler::NzString(item["ItemTaxCode"].Value());
        mcurCharge = orlan::CCur(Variant(values[kDiscounted]));
        mdblTXCHourlyRate = orlan::CDbl(item["TXCItemPrice"].Value());
        mcurTXCCharge = orlan::CCur(item["TXCItemDiscountedAmount"].Value());
        return true;
    } catch (...) {
        ReportFailure("-008", messages::kErrorCreatingItem);
        // The failure may have come before OpenItemRow, so this is also called with no row
        // started.
        GiveUpRow(*this);
        // Keeps the caller from picking up the figures of the line before, or a half-set mixture,
        // for an item that failed.
        ClearHandOverValues();
        return false;
    }
}

}  // namespace BillingEngine::proforma
