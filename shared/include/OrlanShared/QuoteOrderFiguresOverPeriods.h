#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "OrlanShared/Component.h"
#include "orlan/value/Currency.h"

namespace OrlanShared::modQuoteOrderProcessing {

// What the money functions of modQuoteOrderProcessing give for one quote or
// order in one financial period, with every item kind, provisional amounts
// included and every project.
struct QuoteOrderPeriodFigures {
    orlan::Currency billingValue;  // GetQuoteOrderBillingValuesByPeriod and its
    std::string billingStatus;     // status indicator
    orlan::Currency invoiced;      // GetQuoteOrderActualBillingAmountByPeriod
    orlan::Currency actualRevenue;  // GetQuoteOrderActualRevenueByPeriod
    orlan::Currency forecastTMRevenue;
    orlan::Currency forecastTMBilling;
    orlan::Currency forecastACRevenue;
};

// The figures of one quote or order over a run of financial periods, as a
// report shows them side by side. The quote's rows are read once for all
// the periods, and each period's figures follow from them by the functions'
// own rules. A figure whose rows cannot be read or summed is left to its
// function, which reads again and reports what fails.
class QuoteOrderFiguresOverPeriods {
public:
    // Reads the quote's rows for the periods (year and period texts as the calendar holds them).
    QuoteOrderFiguresOverPeriods(Component& component, const std::string& vstrQuoteOrderNumber,
                                 const std::vector<std::pair<std::string, std::string>>& periods,
                                 bool vbooAmountIncludesTax);
    ~QuoteOrderFiguresOverPeriods();
    QuoteOrderFiguresOverPeriods(const QuoteOrderFiguresOverPeriods&) = delete;
    QuoteOrderFiguresOverPeriods& operator=(const QuoteOrderFiguresOverPeriods&) = delete;

    // The figures of the period at that place in the list.
    QuoteOrderPeriodFigures Figures(std::size_t index);

private:
    struct Rows;
    std::unique_ptr<Rows> rows_;
};

}  // namespace OrlanShared::modQuoteOrderProcessing
