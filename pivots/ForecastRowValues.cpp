#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/ForecastPivot.h"
#include "CrossTabBuilder/PivotModules.h"

namespace CrossTabBuilder {

namespace {

// The columns both forecast pivots write first: wkgpTextField1 to 22.
std::vector<orlan::Variant> ForecastSharedValues(const ForecastPivotRow& row) {
    std::vector<orlan::Variant> values;
    for (const std::string* text :
         {&row.year, &row.period, &row.customerCode, &row.customerName, &row.projectCode, &row.projectTitle,
          &row.projectLineOfBusiness, &row.projectCategory, &row.projectProfitCentre, &row.purchasedProduct,
          &row.service, &row.employeeName, &row.employeeProfitCentre, &row.employmentBasis, &row.softwareProduct,
          &row.itemType, &row.quoteOrderType, &row.quoteOrderStatus, &row.quoteOrderOpen, &row.quoteOrderReference,
          &row.quoteNumber})
        values.emplace_back(*text);
    values.emplace_back(row.provisional ? "True" : "False");
    return values;
}

}  // namespace

std::vector<orlan::Variant> ForecastRevenueRowValues(const ForecastPivotRow& row) {
    std::vector<orlan::Variant> values = ForecastSharedValues(row);
    for (const std::string* text : {&row.salesPersonName, &row.type, &row.employeeLineOfBusiness})
        values.emplace_back(*text);
    values.emplace_back(MoneyText(row.amount));
    return values;
}

std::vector<orlan::Variant> ForecastBillingsRowValues(const ForecastPivotRow& row) {
    std::vector<orlan::Variant> values = ForecastSharedValues(row);
    for (const std::string* text : {&row.chargeBasis, &row.salesPersonName, &row.type, &row.employeeLineOfBusiness})
        values.emplace_back(*text);
    values.emplace_back(MoneyText(row.amount));
    return values;
}

}  // namespace CrossTabBuilder
