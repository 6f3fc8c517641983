// Whether the period may be closed, and why not.
#include <functional>

#include "PeriodEndFixture.h"

namespace CycleCloser::testing {
namespace {

using orlan::Variant;

// February 2024 with every step finished: its time posted and approved, its
// weeks closed, its invoices posted.
class CloseCheckTest : public PeriodEndTest {
protected:
    // The tests below start from this state, so a refusal comes from what a test changes. The
    // statuses matter: invoices at 99, at 90 and with a Null status must let the close through,
    // while one at 30 dated in the period refuses it.
    CloseCheckTest() {
        FinishPeriod("2024", "02");
        // Stage 50 is the lowest one used here that passes: the same call with 49 makes the draft
        // timesheet of the refusals.
        AddTimesheetDay(D(2024, 2, 14), 50);
        AddWeekControl(D(2024, 2, 18), 0, 0);
        AddInvoice("I1", D(2024, 2, 20), "99");
        AddInvoice("I2", D(2024, 2, 21), "90");
        AddInvoice("I3", D(2024, 2, 22), Variant::Null());
        AddCreditorInvoice("C1", D(2024, 2, 20), "99");
    }
};

// One way to be refused. The text is the whole message expected, so a change of wording in the
// check has to be made here too.
struct CloseRefusal {
    const char* name;
    const char* period;
    // Left empty where the period asked for is itself the reason, as with period 13.
    std::function<void()> setUp;
    std::string text;
};

TEST_F(CloseCheckTest, AFinishedPeriodMayBeClosed) {
    EXPECT_TRUE(periodEnd.pOkToCloseFinancialPeriod("2024", "02", true));
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(CloseCheckTest, EveryRefusalIsShownWithItsTextOnlyWhenAskedFor) {
    // The statement is captured by value because the returned function runs later, from the loop,
    // when the string built for the call is gone.
    const auto Sql = [this](std::string statement) { return [this, statement] { Execute(statement); }; };
    const std::string flags = "UPDATE FinancialPeriodProcessing SET ";
    const std::string ofFebruary = " WHERE FinancialPeriod = '02'";
    const CloseRefusal refusals[] = {
        {"beyond the year", "13", {}, "All periods have been closed for this year"},
        // The open test of a step comes before its posted test.
        {"timesheets open", "02", Sql(flags + "TimesheetOpen = 1" + ofFebruary), "Timesheets are still open"},
        {"timesheets not posted", "02", Sql(flags + "TimesheetPostedDate = NULL" + ofFebruary),
         "Timesheets have not been posted"},
        {"invoicing open", "02", Sql(flags + "InvoicingOpen = 1" + ofFebruary), "Invoicing is still open"},
        {"invoices not posted", "02", Sql(flags + "InvoicingPostedDate = NULL" + ofFebruary),
         "Invoices have not been posted"},
        {"creditor invoicing open", "02", Sql(flags + "CreditorInvoicingOpen = 1" + ofFebruary),
         "Creditor Invoicing is still open"},
        {"creditor invoices not posted", "02", Sql(flags + "CreditorInvoicingPostedDate = NULL" + ofFebruary),
         "Creditor Invoices have not been posted"},
        {"adjustments open", "02", Sql(flags + "AdjustmentsOpen = 1" + ofFebruary), "Adjustments are still open"},
        {"a period without dates", "02",
         Sql("UPDATE FinancialCalendar SET StartDate = NULL WHERE FinancialYear = '2024' AND FinancialPeriod = '02'"),
         "The financial calendar holds no dates for this period: it cannot be checked."},
        {"a draft timesheet", "02", [this] { AddTimesheetDay(D(2024, 2, 15), 49); },
         "Not all Timesheets are in a system controlled stage for this period."},
        {"an unposted day", "02", [this] { AddTimesheetDay(D(2024, 2, 29), 50, false); },
         "Not all Timesheets have been posted for this period."},
        {"a week open for approvals", "02", [this] { AddWeekControl(D(2024, 2, 25), 0, 1); },
         "Not all employee week end timesheet control records have been closed for approval for this period."},
        {"an accepted invoice", "02", [this] { AddInvoice("I9", D(2024, 2, 1), "30"); },
         "Not all Invoices have been posted for this period"},
        {"a run generating", "02", [this] { AddInvoiceRun(1, D(2024, 2, 29), true); },
         "Invoices are currently being generated.\r\n\r\nPlease try posting after the generated invoices are "
         "complete."},
        {"an accepted creditor invoice", "02",
         [this] { AddCreditorInvoice("C9", D(2024, 2, 1), "30"); },
         "Not all Crditors Invoices have been posted for this period"},
    };
    for (const CloseRefusal& refusal : refusals)
        ExpectRefusedShownOrNot(refusal.name, &clsPeriodEndProcessing::pOkToCloseFinancialPeriod, refusal.period,
                                refusal.setUp, refusal.text);
    // A refusal is an answer and not an error, so none of the cases may leave an entry in the log.
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(CloseCheckTest, WhatLiesOutsideThePeriodOrHasNoFlagRowDoesNotHoldTheClose) {
    // Unposted time of the straddling week's March days, an accepted invoice of March.
    AddTimesheetDay(D(2024, 3, 1), 50, false);
    // The first of March is the day after the period ends. The same status 30 dated the first of
    // February refuses the close, so it is the date that lets these two invoices pass.
    AddInvoice("I9", D(2024, 3, 1), "30");
    AddCreditorInvoice("C9", D(2024, 3, 1), "30");
    EXPECT_TRUE(periodEnd.pOkToCloseFinancialPeriod("2024", "02", true));
    // With the row gone there is no flag or posted date to read, and the check takes that as
    // nothing to wait for, not as an unfinished step.
    Execute("DELETE FROM FinancialPeriodProcessing WHERE FinancialPeriod = '02'");
    EXPECT_TRUE(periodEnd.pOkToCloseFinancialPeriod("2024", "02", true));
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(CloseCheckTest, TheLastPeriodOfAYearWaitsForTheNextYearsCalendarWhateverTheCallerAsked) {
    AddPeriodRow("2024", "12");
    // Period 12 is finished first, so that the absent calendar of 2025 is what refuses the close.
    FinishPeriod("2024", "12");
    for (const bool display : {true, false}) {
        // Cleared on each pass, because the comparison expects exactly one message and the first
        // pass would leave its own behind.
        host.Ui().Clear();
        EXPECT_FALSE(periodEnd.pOkToCloseFinancialPeriod("2024", "12", display));
        EXPECT_EQ(Shown(), std::vector<std::string>{
                               "Please setup next years calendar before closing this period|critical"});
    }
    // Any calendar type's period of 2025 will do.
    AddCalendarPeriod("THIRTEEN", 2025, 1, D(2024, 12, 30), D(2025, 1, 26));
    host.Ui().Clear();
    EXPECT_TRUE(periodEnd.pOkToCloseFinancialPeriod("2024", "12", true));
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(CloseCheckTest, AFailingFlagReadIsReportedAndRefusesTheClose) {
    const MissingColumn missing(*this, "FinancialPeriodProcessing", "AdjustmentsOpen");
    // The caller asked for messages, yet a failed read shows none: it returns false and leaves its
    // error point in the log.
    EXPECT_FALSE(periodEnd.pOkToCloseFinancialPeriod("2024", "02", true));
    EXPECT_TRUE(host.Messages().empty());
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL002-150"});
}

TEST_F(CloseCheckTest, FailingInvoiceChecksAreReportedAndRefuseTheClose) {
    {
        // The inner block gives the creditor column back before the debtor one is taken away, so
        // each call meets a single failure and logs its own point, 152 first and then 151.
        const MissingColumn missing(*this, "CreditorInvoiceHeader", "cinhStatus");
        EXPECT_FALSE(periodEnd.pOkToCloseFinancialPeriod("2024", "02", true));
    }
    const MissingColumn missing(*this, "InvoiceHeader", "Status");
    EXPECT_FALSE(periodEnd.pOkToCloseFinancialPeriod("2024", "02", true));
    EXPECT_TRUE(host.Messages().empty());
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL002-152", "COMCL002-151"}));
}

}  // namespace
}  // namespace CycleCloser::testing
