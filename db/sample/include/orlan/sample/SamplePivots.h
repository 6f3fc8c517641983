#pragma once

namespace orlan::sample {

// The sample firm's workbook pivot: its name, and the statement kept for it
// under "pt" and the name, which gives the logon's company's quote values by
// period. The handler checks the logon when it starts; the statement itself
// names none, so that whoever opens the saved workbook can refresh it.
inline constexpr const char* kQuoteValuesPivot = "QuoteValues";
inline constexpr const char* kQuoteValuesPivotStatement =
    "SELECT v.qppvQuoteNumber AS QuoteNumber, v.qppvProjectCode AS ProjectCode, "
    "v.qppvFinancialYear AS FinancialYear, v.qppvFinancialPeriod AS FinancialPeriod, "
    "v.qppvServiceAmountExTax AS ServiceAmount, v.qppvServiceHours AS ServiceHours, "
    "v.qppvProductAmountExTax AS ProductAmount "
    "FROM QuoteProjectPeriodValues v WHERE v.CompanyID = [CCCCCCCC] "
    "ORDER BY v.qppvQuoteNumber, v.qppvProjectCode, v.qppvFinancialYear, v.qppvFinancialPeriod";

}  // namespace orlan::sample
