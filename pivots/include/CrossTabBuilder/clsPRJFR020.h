#pragma once

#include <memory>

#include "CrossTabBuilder/ForecastPivot.h"

namespace CrossTabBuilder {

// Forecast billings by financial period, for each quote or order and
// project that can bill in the period: agreed-charge items by their
// revenue-from date, time-and-materials quotes at their billing values of
// the period, and time-and-materials orders at the forecast lines whose
// billing date lies in the period. The quote's billing terms choose between
// the values on the current sale date and those of the billing schedule.
class clsPRJFR020 : public ForecastPivot {
public:
    clsPRJFR020();
    void pInitializePRJFR020(const OrlanShared::CallerContext& context) { Initialize(context); }
    bool pGeneratePRJFR020() { return Generate(); }
    bool pCheckPRJFR020RecordsGenerated() { return CheckRecordsGenerated(); }
    bool pDeletePRJFR020wkGenericPivotMapping() { return DeleteWorkfile(); }
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> bar) { SetProgressBar(std::move(bar)); }

protected:
    void StartRun() override {
        billingTerms_.clear();
        billingTermsRead_ = false;
    }
    bool GeneratePeriod(const ForecastPeriod& period, PivotRowWriter& writer) override;
    std::vector<orlan::Variant> RowValues(const ForecastPivotRow& row) const override;

private:
    // The quote's billing terms rows: whether each uses the current sale
    // date; every quote's read once a run.
    const std::vector<bool>& BillingTermsOf(const std::string& quoteNumber);
    void ReadBillingTerms();
    // The period's sources, each read once for every quote listed.
    struct BillingSources;
    bool GenerateForecastACBillings(BillingSources& sources, const std::string& quoteNumber,
                                    const std::string& projectCode, PivotRowWriter& writer);
    bool GenerateForecastTMQuoteBillings(BillingSources& sources, const std::string& quoteNumber,
                                         const std::string& projectCode, PivotRowWriter& writer);
    bool GenerateForecastTMOrderBillings(BillingSources& sources, const std::string& quoteNumber,
                                         const std::string& projectCode, PivotRowWriter& writer);
    bool ReportBillingStep(const char* step, const char* text);

    bool billingTermsRead_ = false;
    std::map<std::string, std::vector<bool>> billingTerms_;  // by the quote number folded
};

}  // namespace CrossTabBuilder
