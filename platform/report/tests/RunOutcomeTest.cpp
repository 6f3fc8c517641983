/*
 * Checks how a run ends when there are no rows, when a handler throws, when the query fails and
 * when a handler cancels. The reports are built on TracedReport, so the tests can look at the
 * events that took place beside the result of Run and the pages left over. The scripted host
 * collects the messages that the engine shows.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "orlan/testkit/ScriptedHost.h"

namespace orlan::report::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class NoDataReport : public TracedReport {
public:
    explicit NoDataReport(bool cancel) : TracedReport("rptGroups"), cancel_(cancel) {}

protected:
    void NoData(bool& cancel) override {
        // The base class records the event; its override leaves cancel alone, so the constructor's
        // choice is set afterwards.
        TracedReport::NoData(cancel);
        cancel = cancel_;
    }

private:
    bool cancel_;
};

class FailingReport : public TracedReport {
public:
    FailingReport() : TracedReport("rptGroups") {}
    // True keeps the engine's message from the host; a test sets it to false to see that message.
    bool cancelDisplay = true;
    std::vector<std::string> errors;

protected:
    void Error(long number, const std::string& description, bool& cancel) override {
        errors.push_back(std::to_string(number) + ": " + description);
        cancel = cancelDisplay;
    }
};

class RunOutcomes : public ReportTest {
protected:
    void SetUp() override { AddItems({{"A", "P1", 1, 10}, {"A", "P1", 2, 20}}); }
    testkit::ScriptedHost host;
};

TEST_F(RunOutcomes, NoDataThatCancelsEndsTheRunWithoutPagesOrFurtherEvents) {
    NoDataReport report(true);
    // The table holds two items, but 1 = 0 matches neither: the query succeeds and returns
    // nothing.
    ReadItems(report, "1 = 0");
    EXPECT_FALSE(report.Run());
    EXPECT_TRUE(report.Pages()->Empty());
    EXPECT_THAT(report.trace, ElementsAre("ReportStart", "NoData"));
}

TEST_F(RunOutcomes, NoDataLeftToRunPrintsThePageWithoutItems) {
    NoDataReport report(false);
    ReadItems(report, "1 = 0");
    EXPECT_TRUE(report.Run());
    ASSERT_EQ(report.Pages()->Count(), 1u);
    EXPECT_THAT(PageTexts(report.Pages()->Item(0)), ElementsAre("Items", "0.00", "0.00"));
    EXPECT_EQ(report.trace.back(), "ReportEnd");
}

TEST_F(RunOutcomes, AnExceptionInAHandlerBecomesTheErrorEventAndTheRunEndsWithoutPages) {
    FailingReport report;
    ReadItems(report);
    // The good run comes first so that there are pages to lose. Without it, the check for empty
    // pages would also hold for a report that had never printed.
    ASSERT_TRUE(report.Run());
    ASSERT_FALSE(report.Pages()->Empty());

    report.trace.clear();
    // This replaces the tracing handler of the section, so it has to write its own trace entry.
    // Item 1 passes and item 2 raises, which puts the failure in the middle of the run.
    report.Sections("Detail").Format = [&] {
        const std::string item = report.Controls("txtItemNumber").Text();
        report.trace.push_back("Format Detail " + item);
        if (item == "2") RaiseReportError(13, "Type mismatch in the item");
    };
    EXPECT_FALSE(report.Run());
    EXPECT_THAT(report.errors, ElementsAre("13: Type mismatch in the item"));
    EXPECT_TRUE(report.Pages()->Empty()) << "no pages, not even those of the run before";
    EXPECT_EQ(report.trace.back(), "Format Detail 2") << "no event after the failure";
    EXPECT_TRUE(host.Messages().empty()) << "the handler cancelled the engine's message";
}

TEST_F(RunOutcomes, AnErrorTheHandlerLeavesShownIsShownByTheEngine) {
    FailingReport report;
    report.cancelDisplay = false;
    // ReadItems selects only columns that exist, so the source is set by hand here.
    report.DataSource().SetConnectionString(db.ConnectionString());
    report.DataSource().SetSource("SELECT NoSuchColumn FROM RptItem");
    EXPECT_FALSE(report.Run());
    ASSERT_EQ(report.errors.size(), 1u) << "a failing query is an error of the run too";
    const auto messages = host.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0].text, HasSubstr("in report rptGroups"));
    EXPECT_EQ(messages[0].title, "rptGroups");
}

TEST_F(RunOutcomes, AHandlerMayCancelTheRun) {
    TracedReport report("rptGroups");
    ReadItems(report);
    // Replaces the tracing handler too, so the trace has no Format entry for Detail.
    report.Sections("Detail").Format = [&] { report.Cancel(); };
    EXPECT_FALSE(report.Run());
    EXPECT_TRUE(report.Cancelled());
    EXPECT_TRUE(report.Pages()->Empty());
    EXPECT_NE(report.trace.back(), "ReportEnd");
}

}  // namespace
}  // namespace orlan::report::testing
