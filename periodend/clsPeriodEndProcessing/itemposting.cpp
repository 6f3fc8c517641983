// What the items of a debtor and of a creditor invoice post alike: the
// project's period sales, the file of the item's kind and the sales analysis
// file, each side from its own item columns into its own columns of the files.
#include "CycleCloser/CycleCloser.h"
#include "CycleCloser/clsPeriodEndProcessing.h"
#include "CycleCloser/messages.h"
#include "orlan/value/Value.h"

namespace CycleCloser {

using Self = clsPeriodEndProcessing;

const Self::InvoiceItemSide Self::kDebtorItems = {
    &Self::ItemField,
    "ProjectCode",
    "ItemQuantity",
    "ItemDiscountedAmount",
    "PurchaseProductCode",
    "ItemDescription",
    "ProductCode",
    &Self::PostInvoiceProjectPeriodSales,
    &Self::PostInvoiceProductSales,
    &Self::PostInvoiceSoftwareSales,
    &Self::PostInvoiceMiscSales,
    &Self::PostInvoiceSalesAnalysis,
};

const Self::InvoiceItemSide Self::kCreditorItems = {
    &Self::CreditorItemField,
    "ciniProjectCode",
    "ciniItemQuantity",
    "ciniItemDiscountedAmount",
    "ciniPurchaseProductCode",
    "ciniItemDescription",
    "ciniProductCode",
    &Self::PostCreditorInvoiceProjectSales,
    &Self::PostCreditorInvoiceProjectProductSales,
    &Self::PostCreditorInvoiceSoftwareSales,
    &Self::PostCreditorInvoiceProjectMiscSales,
    &Self::PostCreditorInvoiceSalesAnalysis,
};

Self::PostedItem Self::PostItemToSalesFiles(const InvoiceItemSide& side, const std::string& strItemType,
                                            const std::string& strFinancialYear,
                                            const std::string& strFinancialPeriod) {
    auto field = [&](const char* column) { return (this->*side.field)(column); };
    const std::string strProjectCode = orlan::CStr(field(side.projectColumn));
    const double dblQuantity = orlan::CDbl(field(side.quantityColumn));
    const double dblAmount = orlan::CDbl(field(side.amountColumn));
    LoadProjectIfChanged(strProjectCode);
    (this->*side.projectSales)(strProjectCode, dblQuantity, dblAmount, strFinancialYear, strFinancialPeriod);
    if (strItemType == messages::kPurchasedProductItem)
        (this->*side.productSales)(strFinancialYear, strFinancialPeriod);
    else if (strItemType == messages::kSoftwareItem)
        (this->*side.softwareSales)(strFinancialYear, strFinancialPeriod);
    else if (strItemType == messages::kMiscItem)
        (this->*side.miscSales)(strFinancialYear, strFinancialPeriod);
    // The code of the item's own kind; a blank for the others.
    const auto ownCode = [&](const char* kind, const char* column) {
        return strItemType == kind ? orlan::CStr(field(column)) : std::string(" ");
    };
    (this->*side.salesAnalysis)(strProjectCode, " ", " ", strItemType, dblQuantity, dblAmount,
                                ownCode(messages::kPurchasedProductItem, side.purchaseProductColumn),
                                ownCode(messages::kMiscItem, side.descriptionColumn),
                                ownCode(messages::kSoftwareItem, side.productColumn), strFinancialYear,
                                strFinancialPeriod);
    return {strProjectCode, dblAmount};
}

}  // namespace CycleCloser
