#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OrlanShared/CallerContext.h"
#include "orlan/value/Currency.h"

namespace CommonKit {
class clsProgressBar;
}

namespace OrlanShared::modQuoteOrderProcessing {
struct QuoteOrderPeriodFigures;
}

namespace AnalyticsBuilder {

// The money figures of one quote or order, financial period by period or
// week by week. Figures that exist only by period are empty by week.
struct QuoteOrderFigureRow {
    std::string label;  // "2024/01", or the week end date "2024-01-07"
    orlan::Currency billingValue;
    std::string billingStatus;
    orlan::Currency invoiced;
    std::optional<orlan::Currency> actualRevenue;
    std::optional<orlan::Currency> forecastTMRevenue;
    orlan::Currency forecastTMBilling;
    std::optional<orlan::Currency> forecastACRevenue;
};

// Works the figures out for the quote, the range and the tax choice of the
// caller's criteria row (QuoteNumber, FromFinancialYear/FromPeriod to
// ToFinancialYear/ToPeriod, PricesIncludeTax) of its calling object id:
// every item kind, provisional amounts included, every project.
class QuoteOrderFigures {
public:
    QuoteOrderFigures();
    // Drops the progress bar and releases the component's statement executor.
    ~QuoteOrderFigures();
    QuoteOrderFigures(const QuoteOrderFigures&) = delete;
    QuoteOrderFigures& operator=(const QuoteOrderFigures&) = delete;

    void pInitialize(const OrlanShared::CallerContext& context);
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> objProgressBar);

    // The periods of the range in the default calendar, or the weeks whose
    // end date falls within them. Raises what fails (no criteria row, a
    // year the calendar lacks, a failing statement); each figure reports
    // and answers on its own.
    std::vector<QuoteOrderFigureRow> pGenerate(bool byWeek);

private:
    struct Criteria {
        std::string quoteNumber;
        bool includesTax = false;
    };
    Criteria ReadCriteria();
    static QuoteOrderFigureRow PeriodFigures(const std::string& label,
                                             const OrlanShared::modQuoteOrderProcessing::QuoteOrderPeriodFigures& figures);
    QuoteOrderFigureRow WeekFigures(const Criteria& criteria, orlan::Date weekEndDate);
    void Progress(const std::string& label, const std::string& key);

    std::shared_ptr<CommonKit::clsProgressBar> mobjProgressBar;
};

}  // namespace AnalyticsBuilder
