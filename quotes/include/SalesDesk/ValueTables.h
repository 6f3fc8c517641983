#pragma once

// The ten value tables a quote's reconciliation rebuilds, in the order the
// rules empty them: the quote's items (set 1), then its billing schedule
// (set 2), each by project (the cross-reference), by financial period and by
// week, those by the item's own date and by its billing date ("BD").
namespace SalesDesk {

struct ValueTable {
    const char* name;
    const char* quoteNumberColumn;
};

inline constexpr ValueTable kValueTables[] = {
    {"QuoteProjectCrossReference", "qpcrQuoteNumber"},
    {"QuoteProjectPeriodValues", "qppvQuoteNumber"},
    {"QuoteProjectPeriodBDValues", "qppvQuoteNumber"},
    {"QuoteProjectWeekValues", "qpwvQuoteNumber"},
    {"QuoteProjectWeekBDValues", "qpwvQuoteNumber"},
    {"QuoteProjectBillingScheduleCrossReference", "qpcrQuoteNumber"},
    {"QuoteProjectPeriodBillingScheduleValues", "qppvQuoteNumber"},
    {"QuoteProjectPeriodBillingScheduleBDValues", "qppvQuoteNumber"},
    {"QuoteProjectWeekBillingScheduleValues", "qpwvQuoteNumber"},
    {"QuoteProjectWeekBillingScheduleBDValues", "qpwvQuoteNumber"},
};

}  // namespace SalesDesk
