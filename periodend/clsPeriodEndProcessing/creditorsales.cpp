// A supplier invoice's items and service cost allocations in the creditor
// columns of the sales files. Each step reports its own failure, which fails
// the invoice.
#include "CycleCloser/CycleCloser.h"
#include "CycleCloser/clsPeriodEndProcessing.h"
#include "CycleCloser/messages.h"
#include "OrlanShared/modStringHandler.h"
#include "SalesFile.h"
#include "Support.h"
#include "orlan/value/Value.h"

namespace CycleCloser {

using namespace periodend;

namespace {

// The posting of a creditor amount into a file of the project formulas or the detail's.
SalesFilePosting CreditorAmountPosting(const char* table, SalesFormulas formulas,
                                       std::vector<std::pair<std::string, orlan::Variant>> key, double quantity,
                                       double amount) {
    return SalesFilePosting{table,
                            formulas,
                            std::move(key),
                            {{"CreditorsInvoiceQuantitySold", quantity}, {"CreditorsInvoiceAmount", amount}},
                            InvoicedRowAmounts(SalesSide::Creditor, quantity, amount, ThisComponent().vlngCompanyID),
                            true,
                            SalesSide::Creditor};
}

}  // namespace

void clsPeriodEndProcessing::PostCreditorInvoiceProjectSales(const std::string& strProjectCode, double dblQuantity,
                                                             double dblAmount, const std::string& strFinancialYear,
                                                             const std::string& strFinancialPeriod) {
    RunStep<StepFailed>(mstatement, "-091", messages::kErrorPostingCreditorInvoiceProjectSales, [&] {
        PostToSalesFile(ThisComponent(), mstatement,
                        CreditorAmountPosting("ProjectPeriodSales", SalesFormulas::Project,
                                              {{"ProjectCode", strProjectCode},
                                               {"FinancialYear", strFinancialYear},
                                               {"FinancialPeriod", strFinancialPeriod}},
                                              dblQuantity, dblAmount));
    });
}

void clsPeriodEndProcessing::PostCreditorInvoiceProjectEmployeeServiceSales(
    const std::string& strProjectCode, const std::string& strServiceID, const std::string& strEmployeeNumber,
    double dblQuantity, double dblAmount, const std::string& strFinancialYear, const std::string& strFinancialPeriod) {
    RunStep<StepFailed>(mstatement, "-093", messages::kErrorPostingCreditorInvoiceEmployeeServiceSales, [&] {
        PostToSalesFile(ThisComponent(), mstatement,
                        CreditorAmountPosting("ProjectPeriodEmployeeServiceSales", SalesFormulas::Project,
                                              {{"ProjectCode", strProjectCode},
                                               {"EmployeeNumber", strEmployeeNumber},
                                               {"ServiceID", strServiceID},
                                               {"FinancialYear", strFinancialYear},
                                               {"FinancialPeriod", strFinancialPeriod}},
                                              dblQuantity, dblAmount));
    });
}

void clsPeriodEndProcessing::PostCreditorInvoiceProjectEmployeeServiceSalesDetail(
    const std::string& strProjectCode, const std::string& strServiceID, const std::string& strEmployeeNumber,
    double dblQuantity, double dblAmount, const std::string& strFinancialYear, const std::string& strFinancialPeriod) {
    const std::string blank = " ";
    RunStep<StepFailed>(mstatement, "-094", messages::kErrorPostingCreditorInvoiceEmployeeServiceSalesDetail, [&] {
        // A cost allocation carries no flags: its row is the one whose four flag keys are " ".
        PostToSalesFile(ThisComponent(), mstatement,
                        CreditorAmountPosting("ProjectPeriodEmployeeServiceSalesDetail", SalesFormulas::Detail,
                                              {{"ProjectCode", strProjectCode},
                                               {"EmployeeNumber", strEmployeeNumber},
                                               {"ServiceID", strServiceID},
                                               {"Billable", blank},
                                               {"Costed", blank},
                                               {"ServiceChargeBasis", blank},
                                               {"ServiceCostBasis", blank},
                                               {"FinancialYear", strFinancialYear},
                                               {"FinancialPeriod", strFinancialPeriod}},
                                              dblQuantity, dblAmount));
    });
}

void clsPeriodEndProcessing::PostCreditorItemSales(const char* table, const char* itemKeyColumn,
                                                   const char* itemColumn, const char* step, const char* text,
                                                   const std::string& strFinancialYear,
                                                   const std::string& strFinancialPeriod) {
    using OrlanShared::modStringHandler::NzDouble;
    RunStep<StepFailed>(mstatement, step, text, [&] {
        // An empty discount or tax on the item adds nothing.
        const ItemFigures figures{NzDouble(CreditorItemField("ciniItemQuantity")),
                                  NzDouble(CreditorItemField("ciniItemDiscountedAmount")),
                                  NzDouble(CreditorItemField("ciniItemDiscAmount")),
                                  NzDouble(CreditorItemField("ciniItemTaxAmount"))};
        PostToSalesFile(ThisComponent(), mstatement,
                        ItemSalesPosting(SalesSide::Creditor, table, itemKeyColumn,
                                         orlan::CStr(CreditorItemField("ciniProjectCode")),
                                         orlan::CStr(CreditorItemField(itemColumn)), strFinancialYear,
                                         strFinancialPeriod, figures, ThisComponent().vlngCompanyID));
    });
}

void clsPeriodEndProcessing::PostCreditorInvoiceProjectProductSales(const std::string& strFinancialYear,
                                                                    const std::string& strFinancialPeriod) {
    PostCreditorItemSales("ProjectPeriodProductSales", "PurchaseProductCode", "ciniPurchaseProductCode", "-092",
                          messages::kErrorPostingCreditorInvoiceProductSales, strFinancialYear, strFinancialPeriod);
}

void clsPeriodEndProcessing::PostCreditorInvoiceSoftwareSales(const std::string& strFinancialYear,
                                                              const std::string& strFinancialPeriod) {
    PostCreditorItemSales("ProjectPeriodSWProductSales", "ProductCode", "ciniProductCode", "-096",
                          messages::kErrorPostingCreditorInvoiceSoftwareSales, strFinancialYear, strFinancialPeriod);
}

void clsPeriodEndProcessing::PostCreditorInvoiceProjectMiscSales(const std::string& strFinancialYear,
                                                                 const std::string& strFinancialPeriod) {
    PostCreditorItemSales("ProjectPeriodMiscSales", "MiscDescription", "ciniItemDescription", "-095",
                          messages::kErrorPostingCreditorInvoiceMiscSales, strFinancialYear, strFinancialPeriod);
}

void clsPeriodEndProcessing::PostCreditorInvoiceSalesAnalysis(
    const std::string& strProjectCode, const std::string& strServiceID, const std::string& strEmployeeNumber,
    const std::string& strItemType, double dblQuantity, double dblAmount, const std::string& strPurchaseProductCode,
    const std::string& strMiscDescription, const std::string& strProductCode, const std::string& strFinancialYear,
    const std::string& strFinancialPeriod) {
    PostAmountToSalesAnalysis(true, "-097", messages::kErrorPostingCreditorInvoiceProjectSales, strProjectCode,
                              strServiceID, strEmployeeNumber, strItemType, dblQuantity, dblAmount,
                              strPurchaseProductCode, strMiscDescription, strProductCode, strFinancialYear,
                              strFinancialPeriod);
}

}  // namespace CycleCloser
