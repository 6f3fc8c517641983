#pragma once

#include <memory>

#include "CrossTabBuilder/ForecastPivot.h"

namespace CrossTabBuilder {

class ForecastSource;

// The share of an item's service days (both ends counted) that fall in the
// period; raises when the item ends before it starts.
double GetPeriodPercentage(orlan::Date periodStart, orlan::Date periodEnd, orlan::Date itemStart, orlan::Date itemEnd);

// Forecast revenue by financial period: agreed-charge items of quotes and
// orders in the period of their date, or spread by service days; time-and-
// materials quotes at their period values, refreshed from the actual time
// first where the quote is based on it; and time-and-materials orders at
// their forecast hours priced at the charge rates. Each amount is split
// among the project's sales people.
class clsPRJFR019 : public ForecastPivot {
public:
    clsPRJFR019();
    void pInitializePRJFR019(const OrlanShared::CallerContext& context) { Initialize(context); }
    bool pGeneratePRJFR019() { return Generate(); }
    bool pCheckPRJFR019RecordsGenerated() { return CheckRecordsGenerated(); }
    bool pDeletePRJFR019wkGenericPivotMapping() { return DeleteWorkfile(); }
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> bar) { SetProgressBar(std::move(bar)); }

protected:
    bool GeneratePeriod(const ForecastPeriod& period, PivotRowWriter& writer) override;
    std::vector<orlan::Variant> RowValues(const ForecastPivotRow& row) const override;

private:
    bool GenerateForecastACRevenue(const ForecastPeriod& period, PivotRowWriter& writer);
    bool GenerateForecastTMRevenue(const ForecastPeriod& period, PivotRowWriter& writer);
    // The period's time-and-materials values of quotes and forecast lines of orders.
    ForecastSource TMQuoteValues(const ForecastPeriod& period);
    ForecastSource TMOrderLines(const ForecastPeriod& period);
    bool GenerateForecastTMQuoteRevenue(ForecastSource& values, const std::string& quoteNumber, PivotRowWriter& writer);
    bool GenerateForecastTMOrderRevenue(ForecastSource& lines, const std::string& quoteNumber, PivotRowWriter& writer);
    // Reports the error in flight under the class's step; answers False.
    bool ReportStep(const char* step, const char* text);
};

}  // namespace CrossTabBuilder
