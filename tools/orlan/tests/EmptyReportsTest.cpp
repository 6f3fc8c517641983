// What every report prints on a database with nothing to report: its title
// and a line saying that it has no rows; as CSV, the table alone.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReportCalendar.h"

namespace orlan::host {
namespace {

using EmptyReportTest = ReportCalendarTest;

constexpr const char* kEmptyReportLine = "The report has no rows for this range.\n";

TEST_F(EmptyReportTest, EveryReportPrintsItsTitleAndSaysWhenItHasNoRows) {
    // A quote without items still has its periods' rows.
    Insert("QuoteHeader", {{"QuoteNumber", "Q1"}, {"CompanyID", 1}});
    const struct {
        std::vector<std::string> arguments;
        std::string title;
        bool rows;
    } cases[] = {
        {{"quote", "Q1", "--from", "2024/01", "--to", "2024/02"}, "Quote/Order Q1", true},
        {{"utilisation", "--from", "2024/01", "--to", "2024/02"}, "Utilisation against capacity, 2024/01 to 2024/02", false},
        {{"weekly-hours", "--from-week", "2024-01-07", "--to-week", "2024-01-14"},
         "Weekly hours by kind, weeks ending 2024-01-07 to 2024-01-14", false},
        {{"employee-utilisation", "--from", "2024/01", "--to", "2024/03", "--measures", "bud,act,var"},
         "Employee utilisation, 2024/01 to 2024/03", false},
        {{"order-value", "--from", "2024/01", "--to", "2024/02"}, "Order value, 2024/01 to 2024/02", false},
        {{"order-revenue", "--from", "2024/01", "--to", "2024/02"}, "Order revenue, 2024/01 to 2024/02", false},
        {{"outstanding-orders", "--from", "2024/01", "--to", "2024/02"}, "Outstanding orders, 2024/01 to 2024/02", false},
        {{"order-revenue-forecast", "--from", "2024/01", "--to", "2024/02"},
         "Order revenue, forecast against actual, 2024/01 to 2024/02", false},
        {{"order-billings", "--from-week", "2024-01-07", "--to-week", "2024-01-14"},
         "Order billings, forecast against actual, weeks ending 2024-01-07 to 2024-01-14", false},
        {{"timesheet-analysis", "--from-week", "2024-01-07", "--to-week", "2024-01-14"},
         "Resource timesheet analysis, weeks ending 2024-01-07 to 2024-01-14", false},
        {{"billing-values", "--from", "2024/01", "--to", "2024/02"},
         "Quote/Order - Billing Value, 2024/01 to 2024/02", false},
    };
    for (const auto& c : cases) {
        const std::string& name = c.arguments.front();
        // Standard output alone: the progress and any failure go to standard error.
        const Finished text = RunOrlanSending(Redirected::Error, "/dev/null", ReportArguments(c.arguments));
        EXPECT_EQ(text.exitCode, 0) << name << "\n" << text.output;
        EXPECT_EQ(text.output.rfind(c.title + "\n", 0), 0u) << name << "\n" << text.output;
        const std::size_t noRows = text.output.find(kEmptyReportLine);
        if (c.rows) {
            EXPECT_EQ(noRows, std::string::npos) << name << "\n" << text.output;
        } else {
            // The title, the captions and the line.
            EXPECT_NE(noRows, std::string::npos) << name << "\n" << text.output;
            EXPECT_EQ(std::count(text.output.begin(), text.output.end(), '\n'), 3) << name << "\n" << text.output;
        }

        std::vector<std::string> csv = c.arguments;
        csv.push_back("--csv");
        const Finished table = RunOrlanSending(Redirected::Error, "/dev/null", ReportArguments(csv));
        EXPECT_EQ(table.exitCode, 0) << name << " --csv\n" << table.output;
        EXPECT_EQ(table.output.find(c.title), std::string::npos) << name << " --csv\n" << table.output;
        EXPECT_EQ(table.output.find("The report has no rows"), std::string::npos) << name << " --csv\n" << table.output;
        if (!c.rows) {
            EXPECT_EQ(std::count(table.output.begin(), table.output.end(), '\n'), 1) << name << " --csv\n" << table.output;
        }
    }
}

}  // namespace
}  // namespace orlan::host
