// A report refuses what it cannot serve (a period, a range, a company, a
// measure, a quote) with a message naming it and exit code 2, before it
// builds anything.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReportCalendar.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace orlan::host {
namespace {

using ReportRefusalTest = ReportCalendarTest;

TEST_F(ReportRefusalTest, WhatTheReportCannotServeIsNamedAndTheCommandLineIsWrong) {
    const struct {
        std::vector<std::string> arguments;
        std::string said;
    } cases[] = {
        {{"utilisation", "--from", "2024/01", "--to", "2024/13"}, "--to 2024/13: financial year 2024 has periods 01 to 12"},
        {{"utilisation", "--from", "2024/03", "--to", "2024/01"}, "--to 2024/01 comes before --from 2024/03"},
        {{"utilisation", "--from", "2031/01", "--to", "2031/02"},
         "--from 2031/01: the financial calendar has no year 2031 (it holds 2024 to 2024)"},
        {{"--company", "7", "utilisation", "--from", "2024/01", "--to", "2024/02"},
         "--company 7: the database has no company 7 (its companies: 1, 2)"},
        {{"employee-utilisation", "--from", "2024/01", "--to", "2024/03", "--measures", "bud,fcast,act,var"},
         "--measures bud,fcast,act,var: the report lays out at most three measures a period"},
        {{"weekly-hours", "--from-week", "2024-03-02", "--to-week", "2024-01-06"},
         "--to-week 2024-01-06 comes before --from-week 2024-03-02"},
        {{"weekly-hours", "--from-week", "2030-12-28", "--to-week", "2031-01-04"},
         "--from-week 2030-12-28: no period of the financial calendar holds that day"},
        {{"timesheet-analysis", "--from-week", "2024-01-07", "--to-week", "2025-01-05"},
         "--to-week 2025-01-05: no period of the financial calendar holds that day"},
        // A week is named by its end date: another of its days is refused, naming that date.
        {{"weekly-hours", "--from-week", "2024-01-01", "--to-week", "2024-01-14"},
         "--from-week 2024-01-01: that day is no week end date; the week that holds it ends on 2024-01-07"},
        {{"timesheet-analysis", "--from-week", "2024-01-07", "--to-week", "2024-01-10"},
         "--to-week 2024-01-10: that day is no week end date; the week that holds it ends on 2024-01-14"},
        {{"timesheet-analysis", "--from-week", "2024-01-14", "--to-week", "2024-01-07"},
         "--to-week 2024-01-07 comes before --from-week 2024-01-14"},
        {{"order-billings", "--from-week", "2024-01-07", "--to-week", "2024-02-04"},
         "--to-week 2024-02-04: the calendar's weeks do not hold that day"},
        // The revenue is posted and forecast by period: the report has no weekly columns.
        {{"order-revenue-forecast", "--from-week", "2024-01-07", "--to-week", "2024-01-14"},
         "order-revenue-forecast has columns of financial periods, not weeks: give --from and --to (YYYY/PP); "
         "order-billings takes --from-week and --to-week"},
        {{"order-revenue-forecast", "--from-week", "2024-01-07"}, "order-revenue-forecast has columns of financial periods"},
        {{"order-value", "--from", "2024/12", "--to", "2024/13"}, "--to 2024/13: financial year 2024 has periods"},
        {{"order-revenue-forecast", "--from", "2024/00", "--to", "2024/01"}, "--from takes a financial year and period as YYYY/PP, not \"2024/00\""},
        {{"billing-values", "--from", "2024/05", "--to", "2024/04"}, "--to 2024/04 comes before --from 2024/05"},
        {{"quote", "Q9", "--from", "2024/01", "--to", "2024/02"}, "no quote or order Q9 in the database"},
    };
    for (const auto& c : cases) {
        const Finished finished = Report(c.arguments);
        EXPECT_EQ(finished.exitCode, 2) << c.arguments.front() << "\n" << finished.output;
        EXPECT_EQ(finished.output.rfind("orlan: ", 0), 0u) << c.arguments.front() << "\n" << finished.output;
        EXPECT_NE(finished.output.find(c.said), std::string::npos) << c.arguments.front() << "\n" << finished.output;
        EXPECT_EQ(finished.output.find("Employee  Name"), std::string::npos) << "no table: " << finished.output;
    }
    EXPECT_EQ(CLng(testkit::ReadScalar(db.Connection(), "SELECT COUNT(*) FROM \"Main Menu\"")), 0);
}

// A pivot's range is refused as a report's is, before anything is generated;
// PRJFR021's is of weeks, the other pivots over days take any day.
TEST_F(ReportRefusalTest, APivotRefusesTheRangesAndCompaniesAReportRefuses) {
    const struct {
        std::vector<std::string> arguments;
        std::string said;
    } cases[] = {
        {{"PRJFR007", "--from", "2024/03", "--to", "2024/01"}, "--to 2024/01 comes before --from 2024/03"},
        {{"PRJFR007", "--from", "2031/01", "--to", "2031/02"},
         "--from 2031/01: the financial calendar has no year 2031 (it holds 2024 to 2024)"},
        {{"PRJFR007", "--from", "2024/01", "--to", "2024/02", "--company", "7"},
         "--company 7: the database has no company 7 (its companies: 1, 2)"},
        {{"PRJFR021", "--from-date", "2024-01-01", "--to-date", "2024-01-14"},
         "--from-date 2024-01-01: that day is no week end date; the week that holds it ends on 2024-01-07"},
        {{"PRJFR021", "--from-date", "2024-01-14", "--to-date", "2024-01-07"},
         "--to-date 2024-01-07 comes before --from-date 2024-01-14"},
        {{"PRJFR009", "--from-date", "2030-12-30", "--to-date", "2031-01-02"},
         "--from-date 2030-12-30: no period of the financial calendar holds that day"},
        {{"HRMFR007", "--from-date", "2024-01-03", "--to-date", "2025-01-01"},
         "--to-date 2025-01-01: no period of the financial calendar holds that day"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"pivot"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        for (const std::string& more : {std::string("--print"), std::string("--db"), db.ConnectionString()})
            arguments.push_back(more);
        const Finished finished = RunOrlan(arguments);
        EXPECT_EQ(finished.exitCode, 2) << c.said << "\n" << finished.output;
        EXPECT_EQ(finished.output, "orlan: " + c.said + "\n");
    }
    EXPECT_EQ(CLng(testkit::ReadScalar(db.Connection(), "SELECT COUNT(*) FROM \"Main Menu\"")), 0);
}

TEST_F(ReportRefusalTest, ADocumentThatIsNotThereIsAWrongCommandLine) {
    const testkit::TemporaryFolder folder("orlan-print");
    const std::string out = (folder.Path() / "x.pdf").string();
    const Finished invoice = RunOrlan({"print", "invoice", "99999", "--out", out, "--db", db.ConnectionString()});
    EXPECT_EQ(invoice.exitCode, 2) << invoice.output;
    EXPECT_NE(invoice.output.find("orlan: no invoice 99999 in the database"), std::string::npos) << invoice.output;
    const Finished quote = RunOrlan({"print", "quote", "Q9", "--out", out, "--db", db.ConnectionString()});
    EXPECT_EQ(quote.exitCode, 2) << quote.output;
    EXPECT_NE(quote.output.find("orlan: no quote Q9 in the database"), std::string::npos) << quote.output;
}

}  // namespace
}  // namespace orlan::host
