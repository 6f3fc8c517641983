/*
 * Turns amounts and invoice totals into the wording the demo prints, from a single amount up to
 * totals kept by currency.
 */
#include "StoryMoney.h"

#include <fmt/core.h>

namespace orlan::host::demo {

std::string Money(double amount, const std::string& currency) { return fmt::format("{:.2f} {}", amount, currency); }

// The totals carry no currency, so the caller must add only totals of the same one.
InvoiceTotals& InvoiceTotals::operator+=(const InvoiceTotals& other) {
    amount += other.amount;
    discount += other.discount;
    tax += other.tax;
    total += other.total;
    return *this;
}

std::string TotalsText(const InvoiceTotals& totals, const std::string& currency) {
    return fmt::format("amount {}, discount {}, tax {}, total {}", Money(totals.amount, currency),
                       Money(totals.discount, currency), Money(totals.tax, currency), Money(totals.total, currency));
}

std::string TotalsByCurrencyText(const TotalsByCurrency& totals) {
    std::string text;
    // The map's order lists the currencies alphabetically by code.
    for (const auto& [currency, sum] : totals) text += (text.empty() ? "" : "; ") + TotalsText(sum, currency);
    return text.empty() ? "nothing" : text;
}

}  // namespace orlan::host::demo
