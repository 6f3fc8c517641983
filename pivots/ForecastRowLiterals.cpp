#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/ForecastPivot.h"
#include "CrossTabBuilder/PivotModules.h"
#include "OrlanShared/ModuleSupport.h"

namespace CrossTabBuilder {

namespace {

// The columns both forecast pivots write first: wkgpTextField1 to 22.
std::vector<std::string> ForecastSharedLiterals(const ForecastPivotRow& row) {
    const OrlanShared::Component& component = ThisComponent();
    std::vector<std::string> literals;
    for (const std::string* text :
         {&row.year, &row.period, &row.customerCode, &row.customerName, &row.projectCode, &row.projectTitle,
          &row.projectLineOfBusiness, &row.projectCategory, &row.projectProfitCentre, &row.purchasedProduct,
          &row.service, &row.employeeName, &row.employeeProfitCentre, &row.employmentBasis, &row.softwareProduct,
          &row.itemType, &row.quoteOrderType, &row.quoteOrderStatus, &row.quoteOrderOpen, &row.quoteOrderReference,
          &row.quoteNumber})
        literals.push_back(OrlanShared::support::TextLiteral(component, *text));
    literals.push_back(OrlanShared::support::TextLiteral(component, row.provisional ? "True" : "False"));
    return literals;
}

}  // namespace

std::vector<std::string> ForecastRevenueRowLiterals(const ForecastPivotRow& row) {
    const OrlanShared::Component& component = ThisComponent();
    std::vector<std::string> literals = ForecastSharedLiterals(row);
    for (const std::string* text : {&row.salesPersonName, &row.type, &row.employeeLineOfBusiness})
        literals.push_back(OrlanShared::support::TextLiteral(component, *text));
    literals.push_back(SQLMoneyLiteral(row.amount));
    return literals;
}

std::vector<std::string> ForecastBillingsRowLiterals(const ForecastPivotRow& row) {
    const OrlanShared::Component& component = ThisComponent();
    std::vector<std::string> literals = ForecastSharedLiterals(row);
    for (const std::string* text : {&row.chargeBasis, &row.salesPersonName, &row.type, &row.employeeLineOfBusiness})
        literals.push_back(OrlanShared::support::TextLiteral(component, *text));
    literals.push_back(SQLMoneyLiteral(row.amount));
    return literals;
}

}  // namespace CrossTabBuilder
