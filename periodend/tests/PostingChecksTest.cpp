// Whether a posting step of the period may run, and why not.
#include <functional>

#include "PeriodEndFixture.h"

namespace CycleCloser::testing {
namespace {

using orlan::Variant;

// Republishes the protected PeriodCheck alias as public, so that the constants and structs outside
// the class can name the type.
class PostingChecksTest : public PeriodEndTest {
public:
    using Check = PeriodCheck;
};

constexpr PostingChecksTest::Check kTimesheets = &clsPeriodEndProcessing::pOkToPostTimesheets;
constexpr PostingChecksTest::Check kDebtors = &clsPeriodEndProcessing::pOkToPostDebtors;
constexpr PostingChecksTest::Check kCreditors = &clsPeriodEndProcessing::pOkToPostCreditors;

// One text holds both reasons, so the case that uses it needs invoices in two statuses, "10" and
// "15", at once.
const std::string kInvoiceReasons =
    "Orlan is not able to Post this period because:-\r\n"
    "Invoices are currently being entered for this period.\r\n"
    "Invoices have been generated for this period and are currently being reviewed.\r\n";
const std::string kGenerating =
    "Invoices are currently being generated.\r\n\r\nPlease try posting after the generated invoices are complete.";

// One case for ExpectRefusedShownOrNot. An empty text does not mean that no box is expected: the
// box must still appear, and Shown() then reads "|critical".
struct Refusal {
    const char* name;
    PostingChecksTest::Check check;
    const char* period;
    std::function<void()> setUp;
    std::string text;
};

TEST_F(PostingChecksTest, EveryRefusalIsShownWithItsTextOnlyWhenAskedFor) {
    // The statement is captured by value because the returned function runs later, twice, when the
    // argument is long gone.
    const auto sql = [this](std::string statement) { return [this, statement] { Execute(statement); }; };
    const auto nothing = [] {};
    // Period "13" refuses because the default calendar ends at 12 for 2024. The flag updates have
    // no WHERE and open every period's row, which the rollback after each pass undoes.
    const Refusal refusals[] = {
        {"timesheets beyond the year", kTimesheets, "13", nothing, "All periods have been closed for this year"},
        {"timesheets open", kTimesheets, "02", sql("UPDATE FinancialPeriodProcessing SET TimesheetOpen = 1"),
         "Timesheet period must be closed for posting"},
        {"debtors beyond the year", kDebtors, "13", nothing, "All periods have been closed for this year"},
        {"invoicing open", kDebtors, "02", sql("UPDATE FinancialPeriodProcessing SET InvoicingOpen = 1"),
         "Invoicing period must be closed for posting"},
        {"invoices entered and reviewed", kDebtors, "02",
         [this] {
             // The invoices are dated on the last and the first day of February, so the case also
             // shows that both ends of the period count.
             AddInvoice("I1", D(2024, 2, 29), "15");
             AddInvoice("I2", D(2024, 2, 1), "10");
         },
         kInvoiceReasons},
        {"an invoice in another status", kDebtors, "02",
         [this] { AddInvoice("I1", D(2024, 2, 10), "20"); }, ""},
        {"a run generating", kDebtors, "02", [this] { AddInvoiceRun(1, D(2024, 2, 15), true); },
         kGenerating},
        {"a period without dates", kDebtors, "02",
         sql("UPDATE FinancialCalendar SET StartDate = NULL WHERE FinancialYear = '2024' AND FinancialPeriod = '02'"),
         "The financial calendar holds no dates for this period: it cannot be checked."},
        {"creditors beyond the year", kCreditors, "13", nothing, "All periods have been closed for this year"},
        {"creditor invoicing open", kCreditors, "02",
         sql("UPDATE FinancialPeriodProcessing SET CreditorInvoicingOpen = 1"),
         "Creditors Invoicing period must be closed for posting"},
    };
    for (const Refusal& refusal : refusals)
        ExpectRefusedShownOrNot(refusal.name, refusal.check, refusal.period, refusal.setUp, refusal.text);
    // A refusal is an ordinary answer and must leave no entry in the error log; only a failed
    // statement does that.
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PostingChecksTest, APeriodPassesWhatDoesNotHoldIt) {
    // The year's last period; "3" is the same period as "03" to the year, and a
    // period text without a flag row counts as closed.
    Execute("UPDATE FinancialPeriodProcessing SET TimesheetOpen = NULL, InvoicingOpen = NULL WHERE FinancialPeriod = '02'");
    // An invoice without a status does not hold the period, nor do those in "30", "90" and "99"
    // added next.
    AddInvoice("I1", D(2024, 2, 10), Variant::Null());
    for (const char* status : {"30", "90", "99"}) AddInvoice(std::string("A") + status, D(2024, 2, 11), status);
    // Status "10" would refuse the period if the date were inside it; 1 March is the first day
    // after February.
    AddInvoice("I2", D(2024, 3, 1), "10");           // another period's
    AddInvoiceRun(1, D(2024, 2, 15), false);         // not locked
    AddInvoiceRun(2, D(2024, 3, 1), true);           // another period's
    // "02" has a row whose timesheet and invoicing flags are Null, "3" matches no stored period
    // text, and "12" is in the calendar but has no period row. None of these may count as open.
    for (const char* period : {"02", "3", "12"})
        for (const Check check : {kTimesheets, kCreditors})
            EXPECT_TRUE((periodEnd.*check)("2024", period, false)) << period;
    EXPECT_TRUE(periodEnd.pOkToPostDebtors("2024", "02", false));
    EXPECT_TRUE(periodEnd.pOkToPostDebtors("2024", "12", false));
    // The debtor check needs the period's dates, which "3" does not name.
    EXPECT_FALSE(periodEnd.pOkToPostDebtors("2024", "3", false));
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(PostingChecksTest, TheTimesheetWarningsAreShownOnlyWhenAskedForAndDoNotRefuse) {
    // A draft row in the week that straddles the period's first day, and a week still open for approval.
    AddTimesheetDay(D(2024, 1, 30), 49);
    // Entry is closed with 0 but approval is Null, and the warning below still comes, so Null
    // counts as open for approval.
    AddWeekControl(D(2024, 2, 11), 0, Variant::Null());
    // The call without display goes first, so the empty list shows that the warnings are held
    // back; the second call then brings both, with the information icon and the same True answer.
    EXPECT_TRUE(periodEnd.pOkToPostTimesheets("2024", "02", false));
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(periodEnd.pOkToPostTimesheets("2024", "02", true));
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{
                  "WARNING: Not all Timesheets are in a system controlled stage for this period.|information",
                  "WARNING: Not all employee week end timesheet control records have been closed for approval for "
                  "this period.|information"}));
}

// What decides is the week's end, not the day worked. For February the window runs from the week
// ending 4 February to the one ending 3 March, which holds the 29th, so days from 29 January to 3
// March count.
TEST_F(PostingChecksTest, TheWeekWindowHoldsTheWeeksThatStraddleThePeriodsEnds) {
    struct Case {
        orlan::Date day;
        int sequence;
        bool warned;
    };
    for (const Case& c : {Case{D(2024, 1, 29), 49, true},    // week ending 4 February
                          Case{D(2024, 3, 3), 49, true},     // week ending 3 March
                          Case{D(2024, 3, 4), 49, false},    // the next week
                          Case{D(2024, 1, 28), 49, false},   // the week before
                          Case{D(2024, 2, 14), 50, false}}) {  // system controlled
        // Each case is rolled back, so the number of boxes depends on its single row and not on
        // those before it.
        db.Connection()->BeginTrans();
        AddTimesheetDay(c.day, c.sequence);
        host.Ui().Clear();
        EXPECT_TRUE(periodEnd.pOkToPostTimesheets("2024", "02", true));
        // The answer is True either way; only the count of warnings tells the cases apart.
        EXPECT_EQ(Shown().size(), c.warned ? 1u : 0u) << orlan::IsoDate(c.day) << " at " << c.sequence;
        db.Connection()->RollbackTrans();
    }
}

TEST_F(PostingChecksTest, WeeksOpenForEntryAreListedEarliestFirst) {
    // The weeks are added out of order so that the sorted message is not just the order of
    // insertion. The week of 4 February has a Null entry flag and is listed, while 11 February is
    // closed for entry and left out although its approvals are open.
    AddWeekControl(D(2024, 2, 18), 1, 0);
    AddWeekControl(D(2024, 2, 4), Variant::Null(), 0);
    AddWeekControl(D(2024, 2, 11), 0, 1);
    AddWeekControl(D(2024, 3, 10), 1, 1);  // after the period
    // Old text in the argument shows that the method replaces the message rather than adding to
    // it.
    std::string message = "old";
    EXPECT_FALSE(periodEnd.pAllEmployeeTimeControlRecordsClosedForEntry("2024", "02", message));
    EXPECT_EQ(message, "Week End Date: " + orlan::CStr(Variant(D(2024, 2, 4))) + "\r\nWeek End Date: " +
                           orlan::CStr(Variant(D(2024, 2, 18))) + "\r\n");

    Execute("UPDATE WeekEndCompanyControl SET TimesheetOpen = 0");
    EXPECT_TRUE(periodEnd.pAllEmployeeTimeControlRecordsClosedForEntry("2024", "02", message));
    EXPECT_EQ(message, "");

    // Every week is open now, yet the unknown period gives False with an empty message: a caller
    // cannot take an empty message to mean that all weeks are closed.
    Execute("UPDATE WeekEndCompanyControl SET TimesheetOpen = 1");
    message = "old";
    EXPECT_FALSE(periodEnd.pAllEmployeeTimeControlRecordsClosedForEntry("2031", "01", message));
    EXPECT_EQ(message, "");
}

// One check with the column it reads taken away, and the error point expected from the step that
// reads it.
struct FailingCheck {
    const char* name;
    PostingChecksTest::Check check;
    const char* table;  // whose column goes missing
    const char* column;
    const char* point;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const FailingCheck& check, std::ostream* out) { *out << check.name; }

class FailingCheckTest : public PostingChecksTest, public ::testing::WithParamInterface<FailingCheck> {};

// The check is asked to display, so the empty list shows that a failure goes to the error log only
// and is not passed off as a refusal. Exactly one point is expected: the check stops at the step
// that failed.
TEST_P(FailingCheckTest, ACheckThatFailsIsReportedAndRefusesWithoutARefusalText) {
    const MissingColumn missing(*this, GetParam().table, GetParam().column);
    EXPECT_FALSE((periodEnd.*GetParam().check)("2024", "02", true));
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{GetParam().point});
}

// Three cases go through the debtor check and fail at different steps, each with its own point;
// the steps before the missing column pass on the fixture's data. The last argument names the
// tests, so the names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Checks, FailingCheckTest,
    ::testing::Values(
        FailingCheck{"TimesheetFlag", kTimesheets,
                     "FinancialPeriodProcessing", "TimesheetOpen", "COMCL002-121"},
        FailingCheck{"InvoicingFlag", kDebtors,
                     "FinancialPeriodProcessing", "InvoicingOpen", "COMCL002-131"},
        FailingCheck{"CreditorInvoicingFlag", kCreditors,
                     "FinancialPeriodProcessing", "CreditorInvoicingOpen",
                     "COMCL002-140"},
        FailingCheck{"Invoices", kDebtors, "InvoiceHeader", "Status", "COMCL002-132"},
        FailingCheck{"InvoiceRuns", kDebtors, "InvoiceRunControl", "RecordLockedFlag",
                     "COMCL002-137"}),
    [](const ::testing::TestParamInfo<FailingCheck>& info) { return std::string(info.param.name); });

// The values go to the database apart from the text; the report still reads
// the statement with them in place, as it ran.
TEST_F(PostingChecksTest, AFailedCheckReportsItsStatementWithTheValuesItRan) {
    struct Case {
        const char* table;
        const char* column;
        Check check;
        std::string detail;
    };
    // The detail is compared character by character: texts and dates stand in quotes, dates as
    // year-month-day, and the lock flag as 1. The second statement ends in a semicolon and the
    // first does not.
    const Case cases[] = {
        {"FinancialPeriodProcessing", "InvoicingOpen", kDebtors,
         "SELECT FinancialPeriodProcessing.InvoicingOpen FROM FinancialPeriodProcessing WHERE "
         "FinancialPeriodProcessing.CompanyID = 1 AND FinancialPeriodProcessing.CalendarType = 'NORMAL' "
         "AND FinancialPeriodProcessing.FinancialYear = '2024' AND FinancialPeriodProcessing.FinancialPeriod = '02'"},
        {"InvoiceRunControl", "RecordLockedFlag", kDebtors,
         "SELECT InvoiceRunControl.RecordLockedFlag FROM InvoiceRunControl WHERE InvoiceRunControl.CompanyID = 1 "
         "AND InvoiceRunControl.RecordLockedFlag = 1 AND InvoiceRunControl.inrcGenerateInvoiceDate >= '2024-02-01' "
         "AND InvoiceRunControl.inrcGenerateInvoiceDate <= '2024-02-29';"},
    };
    for (const Case& c : cases) {
        // The cases share one database without a rollback, so the entry of the case before has to
        // go for the count of one to hold.
        Execute("DELETE FROM OrlanErrorLog");
        const MissingColumn missing(*this, c.table, c.column);
        EXPECT_FALSE((periodEnd.*c.check)("2024", "02", false)) << c.column;
        const auto log = ErrorLog();
        // Fatal on purpose: the next line indexes the first entry, which must exist.
        ASSERT_EQ(log.size(), 1u) << c.column;
        EXPECT_EQ(log[0].detail, c.detail);
    }
}

}  // namespace
}  // namespace CycleCloser::testing
