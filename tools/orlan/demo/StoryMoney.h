#pragma once

#include <map>
#include <string>

namespace orlan::host::demo {

// An amount as the story says it: two decimals and its currency, "13554.00 NZD".
std::string Money(double amount, const std::string& currency);

// An invoice's totals in its own currency, as its printed form says them:
// the amount before discount, the discount, the tax and the total
// (amount - discount + tax).
struct InvoiceTotals {
    double amount = 0, discount = 0, tax = 0, total = 0;
    InvoiceTotals& operator+=(const InvoiceTotals& other);
};
// "amount 13554.00 NZD, discount 324.00 NZD, tax 1161.00 NZD, total 14391.00 NZD"
std::string TotalsText(const InvoiceTotals& totals, const std::string& currency);
// Invoice totals by currency, each in its own, "; " between them; "nothing" for none.
using TotalsByCurrency = std::map<std::string, InvoiceTotals>;
std::string TotalsByCurrencyText(const TotalsByCurrency& totals);

}  // namespace orlan::host::demo
