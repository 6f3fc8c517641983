// What the billing values report shows of the sample firm: the quotes bill by
// their schedule, so each quote's values by period (those of the order value
// reports) are its billing schedule's values too, a tenth of the services of
// each order only provisional.
#include "SampleBuilder.h"
#include "SampleCompany.h"

namespace orlan::sample {

void AddBillingValueFigures(const SampleBuilder& builder) {
    const std::string company = std::to_string(kCompany);
    const long rows = builder.connection.Execute(
        "INSERT INTO QuoteProjectPeriodBillingScheduleBDValues (qppvQuoteNumber, qppvProjectCode, qppvFinancialYear, "
        "qppvFinancialPeriod, CompanyID, qppvProductAmountExTax, qppvProductAmountIncTax, qppvServiceAmountExTax, "
        "qppvServiceAmountIncTax, qppvServiceAmountProvOnlyExTax, qppvServiceAmountProvOnlyIncTax, "
        "qppvMiscAmountExTax, qppvMiscAmountIncTax) SELECT v.qppvQuoteNumber, v.qppvProjectCode, "
        "v.qppvFinancialYear, v.qppvFinancialPeriod, v.CompanyID, v.qppvProductAmountExTax, v.qppvProductAmountIncTax, "
        "v.qppvServiceAmountExTax, v.qppvServiceAmountIncTax, "
        "CASE WHEN q.QuoteOrderTypeID = 2 THEN v.qppvServiceAmountExTax / 10 ELSE 0 END, "
        "CASE WHEN q.QuoteOrderTypeID = 2 THEN v.qppvServiceAmountIncTax / 10 ELSE 0 END, "
        "v.qppvMiscAmountExTax, v.qppvMiscAmountIncTax FROM QuoteProjectPeriodValues v INNER JOIN QuoteHeader q "
        "ON v.qppvQuoteNumber = q.QuoteNumber WHERE q.CompanyID = " + company);
    builder.Report("billing value figures", rows, rows);
}

}  // namespace orlan::sample
