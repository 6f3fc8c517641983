// An invoice's items and service revenue allocations in the sales files.
// Each step reports its own failure, which fails the invoice.
#include "CycleCloser/CycleCloser.h"
#include "CycleCloser/clsPeriodEndProcessing.h"
#include "CycleCloser/messages.h"
#include "OrlanShared/modStringHandler.h"
#include "SalesFile.h"
#include "Support.h"
#include "orlan/value/Value.h"

namespace CycleCloser {

using namespace periodend;
using orlan::Variant;

namespace {

std::vector<std::pair<std::string, Variant>> InvoicedWithoutHours(double quantity, double amount) {
    return InvoicedRowAmounts(SalesSide::Debtor, quantity, amount, ThisComponent().vlngCompanyID);
}

}  // namespace

void clsPeriodEndProcessing::PostInvoiceProjectPeriodSales(const std::string& strProjectCode, double dblQuantitySold,
                                                           double dblSalesAmount, const std::string& strFinancialYear,
                                                           const std::string& strFinancialPeriod) {
    RunStep<StepFailed>(mstatement, "-071", messages::kErrorPostingInvoiceProjectSales, [&] {
        SalesFilePosting posting{"ProjectPeriodSales",
                                 SalesFormulas::Project,
                                 {{"ProjectCode", strProjectCode},
                                  {"FinancialYear", strFinancialYear},
                                  {"FinancialPeriod", strFinancialPeriod}},
                                 {{"InvoiceQuantitySold", dblQuantitySold}, {"InvoiceSalesAmount", dblSalesAmount}},
                                 InvoicedWithoutHours(dblQuantitySold, dblSalesAmount),
                                 true};
        PostToSalesFile(ThisComponent(), mstatement, posting);
    });
}

void clsPeriodEndProcessing::PostInvoiceItemSales(const char* table, const char* itemKeyColumn,
                                                  const char* itemColumn, const char* step, const char* text,
                                                  const std::string& strFinancialYear,
                                                  const std::string& strFinancialPeriod) {
    using OrlanShared::modStringHandler::NzDouble;
    RunStep<StepFailed>(mstatement, step, text, [&] {
        // An empty figure on the item adds nothing.
        const double quantity = NzDouble(ItemField("ItemQuantity"));
        const double amount = NzDouble(ItemField("ItemDiscountedAmount"));
        const double discount = NzDouble(ItemField("ItemDiscAmount"));
        const double tax = NzDouble(ItemField("ItemTaxAmount"));
        const SalesFilePosting posting =
            ItemSalesPosting(SalesSide::Debtor, table, itemKeyColumn, orlan::CStr(ItemField("ProjectCode")),
                             orlan::CStr(ItemField(itemColumn)), strFinancialYear, strFinancialPeriod,
                             {quantity, amount, discount, tax}, ThisComponent().vlngCompanyID);
        PostToSalesFile(ThisComponent(), mstatement, posting);
    });
}

void clsPeriodEndProcessing::PostInvoiceProductSales(const std::string& strFinancialYear,
                                                     const std::string& strFinancialPeriod) {
    PostInvoiceItemSales("ProjectPeriodProductSales", "PurchaseProductCode", "PurchaseProductCode", "-072",
                         messages::kErrorPostingInvoiceProductSales, strFinancialYear, strFinancialPeriod);
}

void clsPeriodEndProcessing::PostInvoiceSoftwareSales(const std::string& strFinancialYear,
                                                      const std::string& strFinancialPeriod) {
    PostInvoiceItemSales("ProjectPeriodSWProductSales", "ProductCode", "ProductCode", "-076",
                         messages::kErrorPostingInvoiceSoftwareSales, strFinancialYear, strFinancialPeriod);
}

void clsPeriodEndProcessing::PostInvoiceMiscSales(const std::string& strFinancialYear,
                                                  const std::string& strFinancialPeriod) {
    PostInvoiceItemSales("ProjectPeriodMiscSales", "MiscDescription", "ItemDescription", "-075",
                         messages::kErrorPostingInvoiceMiscSales, strFinancialYear, strFinancialPeriod);
}

void clsPeriodEndProcessing::PostInvoiceEmployeeServiceSales(
    const std::string& strProjectCode, const std::string& strServiceID, const std::string& strEmployeeNumber,
    double dblQuantitySold, double dblSalesAmount, const std::string& strFinancialYear,
    const std::string& strFinancialPeriod) {
    RunStep<StepFailed>(mstatement, "-073", messages::kErrorPostingInvoiceEmployeeServiceSales, [&] {
        SalesFilePosting posting{"ProjectPeriodEmployeeServiceSales",
                                 SalesFormulas::Project,
                                 {{"ProjectCode", strProjectCode},
                                  {"EmployeeNumber", strEmployeeNumber},
                                  {"ServiceID", strServiceID},
                                  {"FinancialYear", strFinancialYear},
                                  {"FinancialPeriod", strFinancialPeriod}},
                                 {{"InvoiceQuantitySold", dblQuantitySold}, {"InvoiceSalesAmount", dblSalesAmount}},
                                 InvoicedWithoutHours(dblQuantitySold, dblSalesAmount),
                                 true};
        PostToSalesFile(ThisComponent(), mstatement, posting);
    });
}

void clsPeriodEndProcessing::PostInvoiceEmployeeServiceSalesDetail(
    const std::string& strProjectCode, const std::string& strServiceID, const std::string& strEmployeeNumber,
    double dblQuantitySold, double dblSalesAmount, const std::string& strServiceChargeBasis,
    const std::string& strFinancialYear, const std::string& strFinancialPeriod) {
    RunStep<StepFailed>(mstatement, "-074", messages::kErrorPostingInvoiceEmployeeServiceSalesDetail, [&] {
        SalesFilePosting posting{"ProjectPeriodEmployeeServiceSalesDetail",
                                 SalesFormulas::Detail,
                                 {{"ProjectCode", strProjectCode},
                                  {"EmployeeNumber", strEmployeeNumber},
                                  {"ServiceID", strServiceID},
                                  {"Billable", std::string("Yes")},
                                  {"Costed", std::string(" ")},
                                  {"ServiceChargeBasis", strServiceChargeBasis},
                                  {"ServiceCostBasis", std::string(" ")},
                                  {"FinancialYear", strFinancialYear},
                                  {"FinancialPeriod", strFinancialPeriod}},
                                 {{"InvoiceQuantitySold", dblQuantitySold}, {"InvoiceSalesAmount", dblSalesAmount}},
                                 InvoicedWithoutHours(dblQuantitySold, dblSalesAmount),
                                 true};
        PostToSalesFile(ThisComponent(), mstatement, posting);
    });
}

void clsPeriodEndProcessing::PostInvoiceSalesAnalysis(
    const std::string& strProjectCode, const std::string& strServiceID, const std::string& strEmployeeNumber,
    const std::string& strItemType, double dblQuantitySold, double dblSalesAmount,
    const std::string& strPurchaseProductCode, const std::string& strMiscDescription,
    const std::string& strProductCode, const std::string& strFinancialYear, const std::string& strFinancialPeriod) {
    PostAmountToSalesAnalysis(false, "-077", messages::kErrorPostingInvoiceProjectSales, strProjectCode, strServiceID,
                              strEmployeeNumber, strItemType, dblQuantitySold, dblSalesAmount, strPurchaseProductCode,
                              strMiscDescription, strProductCode, strFinancialYear, strFinancialPeriod);
}

void clsPeriodEndProcessing::PostAmountToSalesAnalysis(
    bool booCreditors, const char* step, const char* text, const std::string& strProjectCode,
    const std::string& strServiceID, const std::string& strEmployeeNumber, const std::string& strItemType,
    double dblQuantity, double dblAmount, const std::string& strPurchaseProductCode,
    const std::string& strMiscDescription, const std::string& strProductCode, const std::string& strFinancialYear,
    const std::string& strFinancialPeriod) {
    const std::string space = " ";
    const bool service = strItemType == messages::kServiceItem;
    const bool purchased = strItemType == messages::kPurchasedProductItem;
    const bool software = strItemType == messages::kSoftwareItem;
    // What only the item's own kind carries; the rest is " ".
    const std::string serviceID = service ? strServiceID : space;
    const std::string employeeNumber = service ? strEmployeeNumber : space;
    if (service) {
        mstrServiceDescription = InvoiceServiceDescription(strServiceID);
        LoadInvoiceEmployeeDetails(strEmployeeNumber);
    } else {
        mstrServiceDescription = space;
        ClearEmployeeDetails();
    }
    const std::string purchaseProductCode = purchased ? strPurchaseProductCode : space;
    const std::string purchaseProductDescription = purchased ? InvoicePurchaseProductDescription(strPurchaseProductCode)
                                                             : space;
    const std::string productCode = software ? strProductCode : space;
    const std::string productDescription = software ? InvoiceProductDescription(strProductCode) : space;
    const std::string miscDescription = strItemType == messages::kMiscItem ? strMiscDescription : space;
    RunStep<StepFailed>(mstatement, step, text, [&] {
        const SalesSide side = booCreditors ? SalesSide::Creditor : SalesSide::Debtor;
        const char* quantityColumn = booCreditors ? "CreditorsInvoiceQuantitySold" : "InvoiceQuantitySold";
        const char* amountColumn = booCreditors ? "CreditorsInvoiceAmount" : "InvoiceSalesAmount";
        SalesFilePosting posting{"ProjectPeriodSalesAnalysis",
                                 SalesFormulas::Project,
                                 {{"ProjectCode", strProjectCode},
                                  {"CustomerCode", mstrCustomerCode},
                                  {"ProductCode", productCode},
                                  {"ItemType", strItemType},
                                  {"EmployeeNumber", employeeNumber},
                                  {"ServiceID", serviceID},
                                  {"PurchaseProductCode", purchaseProductCode},
                                  {"MiscDescription", miscDescription},
                                  {"FinancialYear", strFinancialYear},
                                  {"FinancialPeriod", strFinancialPeriod}},
                                 {{quantityColumn, dblQuantity}, {amountColumn, dblAmount}},
                                 InvoicedRowAmounts(side, dblQuantity, dblAmount, ThisComponent().vlngCompanyID),
                                 true,
                                 side};
        const std::vector<std::pair<std::string, Variant>> described{
            {"Category", mstrCategory},
            {"ProfitCentre", mstrProfitCentre},
            {"CustomerName", mstrCustomerName},
            {"CategoryName", mstrCategoryName},
            {"ProductDescription", productDescription},
            {"ProfitCentreDescription", mstrProfitCentreDescription},
            {"ProjectTitle", mstrProjectTitle},
            {"EmployeeFirstName", mstrEmployeeFirstName},
            {"EmployeeSurname", mstrEmployeeSurname},
            {"ServiceDescription", mstrServiceDescription},
            {"PurchaseProductDescription", purchaseProductDescription},
            {"CalendarText", mstrPostingCalendarText},
            {"ShortCalendarText", mstrPostingShortCalendarText},
            {"LineOfBusinessCode", mstrLineOfBusinessCode},
            {"LineOfBusinessDescription", mstrLineOfBusinessDescription},
            {"EmployeeProfitCentre", mstrEmployeeProfitCentre},
            {"EmployeeProfitCentreDescription", mstrEmployeeProfitCentreDescription},
            {"EmployeeLineOfBusinessCode", mstrEmployeeLineOfBusinessCode},
            {"EmployeeLineOfBusinessDescription", mstrEmployeeLineOfBusinessDescription}};
        posting.created.insert(posting.created.end(), described.begin(), described.end());
        PostToSalesFile(ThisComponent(), mstatement, posting);
    });
}

void clsPeriodEndProcessing::PostInvoiceOrderSales(const std::string& strProjectCode,
                                                   const std::string& strQuoteNumber, const std::string& strItemType,
                                                   double dblSalesAmount, const std::string& strFinancialYear,
                                                   const std::string& strFinancialPeriod) {
    RunStep<StepFailed>(mstatement, "-078", messages::kErrorPostingInvoiceOrderSales, [&] {
        SalesFilePosting posting{"ProjectPeriodOrderSales",
                                 SalesFormulas::Order,
                                 {{"ProjectCode", strProjectCode},
                                  {"QuoteNumber", strQuoteNumber},
                                  {"ItemType", strItemType},
                                  {"FinancialYear", strFinancialYear},
                                  {"FinancialPeriod", strFinancialPeriod}},
                                 {{"InvoiceSalesAmount", dblSalesAmount}},
                                 {{"InvoiceSalesAmount", dblSalesAmount},
                                  {"CompanyID", ThisComponent().vlngCompanyID}},
                                 true};
        PostToSalesFile(ThisComponent(), mstatement, posting);
    });
}

namespace {

template <typename LookUp>
std::string CachedDescription(std::map<std::string, std::string>& cache, const std::string& code, LookUp lookUp) {
    const auto found = cache.find(code);
    if (found != cache.end()) return found->second;
    return cache.emplace(code, lookUp(code)).first->second;
}

}  // namespace

std::string clsPeriodEndProcessing::InvoiceServiceDescription(const std::string& strServiceID) {
    return CachedDescription(mInvoiceServiceDescriptions, strServiceID,
                             [&](const std::string& code) { return GetServiceDescription(code); });
}

std::string clsPeriodEndProcessing::InvoicePurchaseProductDescription(const std::string& strPurchaseProductCode) {
    return CachedDescription(mInvoicePurchaseProductDescriptions, strPurchaseProductCode,
                             [&](const std::string& code) { return GetPurchaseProductDescription(code); });
}

std::string clsPeriodEndProcessing::InvoiceProductDescription(const std::string& strProductCode) {
    return CachedDescription(mInvoiceProductDescriptions, strProductCode,
                             [&](const std::string& code) { return GetProductDescription(code); });
}

void clsPeriodEndProcessing::LoadInvoiceEmployeeDetails(const std::string& strEmployeeNumber) {
    std::string* const members[] = {&mstrEmployeeFirstName, &mstrEmployeeSurname,
                                    &mstrEmployeeSupplierCode, &mstrEmployeeProfitCentre,
                                    &mstrEmployeeProfitCentreDescription, &mstrEmployeeLineOfBusinessCode,
                                    &mstrEmployeeLineOfBusinessDescription};
    auto found = mInvoiceEmployeeDetails.find(strEmployeeNumber);
    if (found == mInvoiceEmployeeDetails.end()) {
        LoadEmployeeDetails(strEmployeeNumber);
        std::vector<std::string> details;
        for (const std::string* member : members) details.push_back(*member);
        found = mInvoiceEmployeeDetails.emplace(strEmployeeNumber, std::move(details)).first;
    }
    for (std::size_t i = 0; i < std::size(members); ++i) *members[i] = found->second[i];
}

std::string clsPeriodEndProcessing::GetPurchaseProductDescription(const std::string& strPurchaseProductCode) {
    return LookUpText("SELECT PurchasedProduct.ShortDescription FROM PurchasedProduct "
                      "WHERE PurchasedProduct.CompanyID = " + BoundCompany() +
                      " AND PurchasedProduct.PurchaseProductCode = " + Bound(strPurchaseProductCode),
                      "-082", messages::kErrorGettingPurchaseProduct);
}

}  // namespace CycleCloser
