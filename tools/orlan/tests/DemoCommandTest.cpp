// orlan demo as a user runs it: the road through the sample firm, the quote
// table with its discount column, the invoice runs, and a folder that another
// run holds.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "../FolderLock.h"
#include "RunOrlan.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace orlan::host {
namespace {

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DemoCommand, ARunReconcilesTheQuotesAndShowsTheirDiscount) {
    testkit::TemporaryFolder folder("orlan-demo");
    const Finished run = RunOrlan({"demo", "--folder", folder.Path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("11 reconciled, 0 not reconciled"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("amount  discount       tax"), std::string::npos) << run.output;
    // The order billings, forecast against actual, with their captions.
    const std::size_t billings = run.output.find("Order billings, forecast against actual, ");
    EXPECT_NE(billings, std::string::npos) << run.output;
    if (billings != std::string::npos) {
        EXPECT_NE(run.output.find("Var ", billings), std::string::npos) << run.output;
    }
    // The agreed-charge quote's discounted service.
    EXPECT_NE(run.output.find("12550.00    300.00   1075.00"), std::string::npos) << run.output;
    // The invoice runs after the firm's completed one and the one generating:
    // the approved time, then every agreed charge.
    EXPECT_NE(run.output.find("run 3 added: Approved time (TM Service Invoice), status 10"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("run 4: 21 items of 5 quotes and orders, charge 61730.00"), std::string::npos)
        << run.output;
    // The period end waits for the run generating.
    EXPECT_NE(run.output.find("ready to post debtors: no\n    Invoices are currently being generated."),
              std::string::npos)
        << run.output;
    // The planning application's version, where the planning components read it.
    EXPECT_NE(run.output.find("project-planning application 14.0 registered as MSProject.Application.14"),
              std::string::npos)
        << run.output;
    // A plan run of the analysis type, added and ended, with its status and type texts.
    EXPECT_NE(run.output.find("plan folder " + (folder.Path() / "plans").string() + ": writable"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("run 1: Resource availability this quarter (Analysis), status 10 Created, took "
                              "12mins 34.5secs"),
              std::string::npos)
        << run.output;
    EXPECT_NE(Contents(folder.Path() / "registry" / "classes.reg").find("MSProject.Application.14"), std::string::npos);
    // An add-resource run takes every sample employee for review, none ticked yet.
    EXPECT_NE(run.output.find("(Add Resource): 12 employees selected for review\n    E0001    Alex Morgan              "
                              "unticked (chosen now)"),
              std::string::npos)
        << run.output;
    // A customer's note keeps its bold name through its form's property bag.
    EXPECT_NE(run.output.find("loaded again: 2 paragraphs, 1 in bold, locked yes, scroll bars 2"), std::string::npos)
        << run.output;
    EXPECT_NE(Contents(folder.Path() / "out" / "customer-note.bag").find("TextRTF=String:{\\\\rtf1"), std::string::npos);
}

TEST(DemoCommand, ARunRebuildsEveryEmployeesMasterCalendar) {
    testkit::TemporaryFolder folder("orlan-demo");
    const Finished run = RunOrlan({"demo", "--folder", folder.Path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("every employee's master calendar rebuilt"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("12 master calendars"), std::string::npos) << run.output;
}

// The main road: a month of every employee's time entered and approved,
// invoiced, and the review's summary of the run.
TEST(DemoCommand, ARunEntersAMonthOfTimeAndSummarisesItsInvoiceRun) {
    testkit::TemporaryFolder folder("orlan-demo");
    const Finished run = RunOrlan({"demo", "--folder", folder.Path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Last week was submitted when the firm was set up; the rest of the month is entered now.
    EXPECT_NE(run.output.find("  E0001: 120 hours in 3 week(s) entered, saved and submitted; 1 week(s) submitted before"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("not saved"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("not submitted"), std::string::npos) << run.output;
    const auto summary = run.output.find("  run 3 summary:\n");
    ASSERT_NE(summary, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("    accepted 1 invoice(s), 20 timesheet line(s): gross 17250.00 tax 1725.00 nett 18975.00\n"
                              "    rejected 1 invoice(s), 220 timesheet line(s): gross 198000.00 tax 19800.00 nett "
                              "217800.00\n"
                              "    invoice numbers back in the pool: 00010001\n",
                              summary),
              std::string::npos)
        << run.output;
}

TEST(DemoCommand, ASecondRunOnAFolderInUseSaysSoAndLeavesItAlone) {
    testkit::TemporaryFolder folder("orlan-demo");
    const std::filesystem::path database = folder.Path() / "orlan-demo.db";
    std::ofstream(database) << "the first run's database";
    const FolderLock firstRun(folder.Path());
    ASSERT_TRUE(firstRun.Held());

    const Finished second = RunOrlan({"demo", "--folder", folder.Path().string()});
    EXPECT_NE(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("is in use by another run"), std::string::npos) << second.output;
    EXPECT_EQ(Contents(database), "the first run's database");
}

// The approved week booked to plan tasks goes into the saved plans as actual
// work; the day booked to a task the plan no longer has goes to the audit log.
TEST(DemoCommand, ARunWritesTheApprovedWeekIntoThePlansAsActualWork) {
    testkit::TemporaryFolder folder("orlan-demo");
    const Finished run = RunOrlan({"demo", "--folder", folder.Path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const auto step = run.output.find("Plan actual work\n");
    ASSERT_NE(step, std::string::npos) << run.output;
    const std::string written = run.output.substr(step);
    EXPECT_NE(written.find("  P00001 Project 1: 120 h of last week booked to its tasks, written as actual work and saved\n"
                           "  P00004 Project 4: 360 h of last week booked to its tasks, written as actual work and saved\n"),
              std::string::npos)
        << written;
    // The saved plan, read again: 11 employees' 10 hours each on Design, none on the other tasks.
    EXPECT_NE(written.find(" 2  Design     "), std::string::npos) << written;
    EXPECT_NE(written.find("5d  110h    110h    100%  Alex Morgan[0%]"), std::string::npos) << written;
    EXPECT_NE(written.find("P00001 E0012 task 9 "), std::string::npos) << written;
    EXPECT_NE(written.find(" 2 h: Task Not Found in MS Project file.\n"), std::string::npos) << written;
}

}  // namespace
}  // namespace orlan::host
