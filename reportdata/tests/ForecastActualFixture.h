#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "AnalyticsBuilder/clsCUSFC024.h"
#include "CommonKit/clsProgressBar.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/testkit/TestRows.h"

namespace AnalyticsBuilder::testing {

// The procedure that reconciles the time-and-materials services with their cross references.
inline constexpr const char* kReconcileProcedure = "spORLAN_COMCL015_Reconcile_TM_Services_ACTUAL_CrossReference";

using Amounts = std::vector<std::optional<double>>;

// A progress bar that counts what it was told.
struct ProgressCounts : CommonKit::clsProgressBarEvents {
    std::vector<std::string> captions;
    std::vector<std::int32_t> widths;
    int increments = 0;
    void SetProgressBarWidth(std::int32_t& width) override { widths.push_back(width); }
    void UpdateProgressBar(std::int32_t&) override { ++increments; }
    void DisplayProgressKeyField(std::string& label, std::string&) override { captions.push_back(label); }
};

// A small firm for the forecast-against-actual order reports. 2024 has
// thirteen periods (month by month; December split in two), 2023 and 2025
// twelve; weeks end on Sundays from 7 January to 31 March 2024.
//   O1 order of Acme (open, time and materials on actual time): sales of P1
//      in 2024/01 and P2 in 2024/02; agreed-charge items of P1 (products,
//      ordered 10 January, 100 before tax) and P2 (a service from 1 January
//      to 31 March, 91); forecast time of P2 worked on 5 February (100),
//      billed on 4 March; billing values by billing date; invoices of P1 in
//      January (90, and a draft of 500) and of P2's time in February (70).
//   O2 order of Beta (closed): sales of P2 in 2024/01 (9); a provisional
//      miscellaneous item of no project in February (20); billing values by
//      billing schedule (40 in 2024/02), and billing-date values (999) that
//      must not count.
//   Q1 quote of Acme: time-and-materials period values of P1
//      in 2024/02 (40 before tax).
//   Of no order: sales of P1 in 2024/01 (12) and an invoice of P2 (15).
class ForecastActualTest : public orlan::testkit::ComponentTest {
protected:
    ForecastActualTest();

    void Execute(const std::string& sql);
    void SetCriteria(const std::string& assignments);
    void SetExtendedCriteria(const std::string& assignments);

    // The logon's mapping rows by quote number and project key ("O1/P1").
    std::map<std::string, orlan::testkit::ReadRow> MappingRows();
    std::map<std::string, orlan::testkit::ReadRow> MainRows();
    static std::optional<double> AmountOf(const orlan::testkit::ReadRow& row, const std::string& column);
    static Amounts Fields(const orlan::testkit::ReadRow& row);
    static Amounts MainValues(const orlan::testkit::ReadRow& row);

    // What each report is told first: the progress bar, every order and project, and the figures asked for.
    template <class Report>
    void AskForFigures(Report& report, bool forecast, bool actual, bool variance) {
        report.pSetProgressBar(progressBar);
        report.pAllQuotesOrders(true);
        report.pAllProjects(true);
        report.poptForecast(forecast);
        report.poptActual(actual);
        report.pIncludeVariance(variance);
    }
    // The order revenue report, initialised for the logon, so told.
    std::unique_ptr<clsCUSFC024> NewRevenueReport(bool forecast = true, bool actual = true, bool variance = true);
    // The quote number and project keys of the logon's mapping rows.
    std::set<std::string> MappingKeys();

    std::shared_ptr<ProgressCounts> progress = std::make_shared<ProgressCounts>();
    std::shared_ptr<CommonKit::clsProgressBar> progressBar;
};

constexpr std::nullopt_t none = std::nullopt;

}  // namespace AnalyticsBuilder::testing
