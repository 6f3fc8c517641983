/*
 * Runs the timesheet analysis report for the sample company and a single week, with the demo's own
 * connection, and writes it to standard output under a heading.
 */
#include <fmt/core.h>

#include <iostream>

#include "../report/TimesheetAnalysisReport.h"
#include "DemoSteps.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleTimesheetAnalysis.h"
#include "orlan/value/DateText.h"

namespace orlan::host::demo {

void ShowTimesheetAnalysis(DemoContext& demo) {
    ReportOptions options;
    options.database = demo.connectionText;
    options.user = "DEMO";
    options.companyID = sample::kSampleCompanyID;
    TimesheetAnalysisRequest request;
    // The same week at both ends limits the report to one week.
    request.fromWeek = request.toWeek = sample::SampleAnalysisWeek();
    request.sections = {true, true, true, true};
    // The employees forecast beyond their available hours on some day.
    request.overcommitted = AnalysisRange{"1", "100"};
    fmt::print("Timesheet analysis, week ending {}: the overcommitted employees\n", IsoDate(request.toWeek));
    std::cout.flush();
    // Both streams the report takes are standard output, so everything it writes appears in the
    // demo's own text.
    RunTimesheetAnalysisReport(options, request, std::cout, std::cout);
}

}  // namespace orlan::host::demo
