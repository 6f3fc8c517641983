#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "AnalyticsBuilder/clsHRMFC023.h"
#include "CommonKit/clsProgressBar.h"
#include "UtilisationWorkfileFixture.h"

namespace AnalyticsBuilder::testing {

// One "USAGE" row the plans' stand-in writes for the logon.
struct PlanUsage {
    orlan::Date weekEndDate;
    std::string employee, project;
    orlan::Variant taskUID;
    std::string taskName;
    orlan::Date day;
    double hours;
};

// Makes the plans' stand-in the one the analysis creates: it writes
// TimesheetAnalysisTest::planUsage for the logon it is initialised with.
void InstallPlanTimeStandIn();

// What the front-end's progress form hears; a step may ask to cancel.
class AnalysisProgress : public CommonKit::clsProgressBarEvents {
public:
    void SetProgressBarWidth(std::int32_t& lngMaxRecords) override { widths.push_back(lngMaxRecords); }
    void UpdateProgressBar(std::int32_t& lngCount) override {
        counts.push_back(lngCount);
        if (onStep) onStep(lngCount);
    }
    void DisplayProgressKeyField(std::string&, std::string&) override {}
    std::vector<std::int32_t> widths, counts;
    std::function<void(std::int32_t)> onStep;
};

// The utilisation fixture's firm (January to March 2024, weeks ending on
// Sundays, E1 to E4) with the analysis's own facts:
//   - WEEKS for every week; a "Base" master calendar of 8 hours on weekdays
//     for E1 and E3, whose capacity is their available hours; E2's capacity
//     is its worked hours.
//   - Projects P1 "Alpha" (customer C1 "Acme") and P2 "Beta" of company 1;
//     service WORK "Consulting"; work type "01" "Normal".
//   - The charge process 1 (CHG) with stage 10 open and stage 20 posted, and
//     a process 2 of another type with stage 10.
//   - Supplier S1 of company 2 with analysis code "AGENCY".
// The plans are the stand-in below: it writes the rows of planUsage.
class TimesheetAnalysisTest : public UtilisationWorkfileTest {
protected:
    TimesheetAnalysisTest();
    ~TimesheetAnalysisTest() override;

    void SaveReportCriteria(orlan::Date begin, orlan::Date end, const WorkRow& changes = {}) const;
    // A timesheet line's day: project P1, service WORK, charge stage 10, not billable.
    void AddActual(const std::string& employee, orlan::Date day, double hours, long item = 1,
                   const WorkRow& changes = {});
    // A forecast line's day, as AddActual.
    void AddForecast(const std::string& employee, orlan::Date day, double hours, long item = 1,
                     const WorkRow& changes = {});
    void Initialise() { report.pInitializeHRMFC023(context); }
    void UseProgress() { report.pSetProgressBar(bar); }

    // The logon's rows of the section (all sections for 0), oldest first.
    std::vector<orlan::testkit::ReadRow> Rows(int section, const std::string& columns = "*") const;
    // Days 1 to 7 and the total of a row.
    static std::vector<double> Days(const orlan::testkit::ReadRow& row);
    static std::string Text(const orlan::testkit::ReadRow& row, const char* column);

    clsHRMFC023 report;
    std::shared_ptr<AnalysisProgress> progress = std::make_shared<AnalysisProgress>();
    std::shared_ptr<CommonKit::clsProgressBar> bar = std::make_shared<CommonKit::clsProgressBar>();

public:
    // The plans' stand-in: what it was handed and what it writes.
    static inline std::vector<PlanUsage> planUsage;
    static inline std::optional<OrlanShared::CallerContext> planContext;
    static inline std::vector<std::pair<orlan::Date, orlan::Date>> planBuilds;

private:
    std::set<std::pair<std::string, double>> actualWeeks_, forecastWeeks_;
};

}  // namespace AnalyticsBuilder::testing
