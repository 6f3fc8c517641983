// Claims on a company's period end: while another logon works through it,
// every posting, adjustment, flag update, close and rollback of the company
// is refused with the holder named and changes nothing; logons started
// together in processes leave what one run after the other gives.
#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <thread>

#include "CycleCloser/CycleCloser.h"
#include "OrlanShared/WorkClaim.h"
#include "WholePeriodFixture.h"
#include "orlan/testkit/ChildProcesses.h"
#include "orlan/testkit/ClaimHeldElsewhere.h"
#include "orlan/ui/ProgressPump.h"

namespace CycleCloser::testing {
namespace {

using orlan::testkit::TestDatabase;
using ::testing::HasSubstr;

// A claimed operation as a logon's front-end calls it on a fresh object.
struct Operation {
    // Used in failure messages to tell which operation broke a check.
    const char* name;
    // The end of the error point logged on refusal: "-160" gives "COMCL002-160" for the timesheet
    // posting. Each operation has its own.
    const char* refusalStep;
    // The member's own answer is handed back. Only the rollback uses the logon number; the other
    // operations ignore it.
    std::function<bool(clsPeriodEndProcessing&, int logon)> run;
};

const Operation kPostTimesheets{"timesheet posting", "-160",
                                [](clsPeriodEndProcessing& p, int) { return p.pPostTimesheets("2024", "02"); }};
const Operation kCloseTimesheets{"timesheet flag", "-161", [](clsPeriodEndProcessing& p, int) {
                                     return p.pUpdateTimesheetOpenFlag("2024", "02", false);
                                 }};
const Operation kPostDebtors{"debtor posting", "-162", [](clsPeriodEndProcessing& p, int) {
                                 // The member reports its counts through references, so it needs
                                 // variables to write to; the claim tests look only at its answer.
                                 double invoices = 0, projects = 0;
                                 return p.pPostDebtors("2024", "02", false, invoices, projects);
                             }};
const Operation kCloseInvoicing{"debtor invoicing flag", "-163", [](clsPeriodEndProcessing& p, int) {
                                    return p.pUpdateDebtorsInvoicingOpenFlag("2024", "02", false);
                                }};
const Operation kDebtorAdjustments{"debtor adjustments", "-164",
                                   [](clsPeriodEndProcessing& p, int) { return p.pPostDebtorAdjustments(""); }};
const Operation kPostCreditors{"creditor posting", "-165", [](clsPeriodEndProcessing& p, int) {
                                   double invoices = 0, projects = 0;
                                   return p.pPostCreditors("2024", "02", false, invoices, projects);
                               }};
const Operation kCloseCreditorInvoicing{"creditor invoicing flag", "-166", [](clsPeriodEndProcessing& p, int) {
                                            return p.pUpdateCreditorsInvoicingOpenFlag("2024", "02", false);
                                        }};
const Operation kCreditorAdjustments{"creditor adjustments", "-167",
                                     [](clsPeriodEndProcessing& p, int) { return p.pPostCreditorAdjustments(""); }};
const Operation kClose{"close", "-168", [](clsPeriodEndProcessing& p, int) {
                           double projects = 0;
                           return p.pCloseFinancialPeriod("2024", "02", projects);
                       }};
const Operation kOpenAdjustments{"adjustments flag", "-169", [](clsPeriodEndProcessing& p, int) {
                                     return p.pUpdatePeriodAdjustmentsClosedFlag("2024", "02", true);
                                 }};
// Each logon rolls back under a rollback id of its own, as the front-end gives one.
const Operation kRollback{"rollback", "-170", [](clsPeriodEndProcessing& p, int logon) {
                              // The current period's details are set up on the same object first,
                              // and a failure there answers False without trying the rollback.
                              // Logon 1 rolls back under id 7, logon 2 under id 8.
                              return p.pSetupCurrentPeriodDetails() &&
                                     p.pRollbackCurrentFinancialYearPeriod(false, 6 + logon, D(2024, 3, 1));
                          }};

// The manual accrual members the front-end may call on their own, on February.
using ManualAccrualMember = bool (clsPeriodEndProcessing::*)(const std::string&, const std::string&, orlan::Date,
                                                             orlan::Date, const std::string&, const std::string&,
                                                             const std::string&);
// Wraps a member pointer as an operation with fixed arguments: February's first and last day, the
// 29th as 2024 is a leap year, and 2024/01 as the second period. The lambda copies the pointer
// because the parameter is gone once this function returns.
Operation ManualAccruals(const char* name, const char* refusalStep, ManualAccrualMember member) {
    return {name, refusalStep, [member](clsPeriodEndProcessing& p, int) {
                return (p.*member)("2024", "02", D(2024, 2, 1), D(2024, 2, 29), "2024", "01", "");
            }};
}
const Operation kReconcileDebtorAccruals = ManualAccruals(
    "debtor manual accruals reconciled", "-171",
    &clsPeriodEndProcessing::spORLAN_SYSMD019_ReconcileRogueDebtorsMANUALAccruals);
const Operation kReconcileCreditorAccruals = ManualAccruals(
    "creditor manual accruals reconciled", "-172",
    &clsPeriodEndProcessing::spORLAN_SYSMD019_ReconcileRogueCreditorsMANUALAccruals);
const Operation kPullForwardDebtorAccruals = ManualAccruals(
    "debtor manual accruals pulled forward", "-173",
    &clsPeriodEndProcessing::spORLAN_SYSMD019_PullForwardPriorDebtorsMANUALAccruals);
const Operation kPullForwardCreditorAccruals = ManualAccruals(
    "creditor manual accruals pulled forward", "-174",
    &clsPeriodEndProcessing::spORLAN_SYSMD019_PullForwardPriorCreditorsMANUALAccruals);

// The refusal test walks this list, one entry for each step from -160 to -174; an operation
// missing here is not checked for refusal.
const Operation* const kOperations[] = {
    &kPostTimesheets,          &kCloseTimesheets,          &kPostDebtors,
    &kCloseInvoicing,          &kDebtorAdjustments,        &kPostCreditors,
    &kCloseCreditorInvoicing,  &kCreditorAdjustments,      &kClose,
    &kOpenAdjustments,         &kRollback,                 &kReconcileDebtorAccruals,
    &kReconcileCreditorAccruals, &kPullForwardDebtorAccruals, &kPullForwardCreditorAccruals};

// When and by whom, which differ from run to run by design.
const std::set<std::string> kStamps{"DebtorAccrualDateCreated",     "CreditorAccrualDateCreated",
                                    "DebtorReverseAccrualDateCreated", "TimesheetPostedTime",
                                    "TimesheetSystemUserID",        "InvoicingPostedTime",
                                    "InvoicingSystemUserID",        "CreditorInvoicingPostedTime",
                                    "CreditorInvoicingSystemUserID", "PeriodClosedTime",
                                    "PeriodClosedSystemUserID"};

// Remembers the period's starting rows so that one test can replay the same period many times, and
// runs an operation either on the test's own connection or in a child process under a given logon.
class PeriodEndClaimTest : public WholePeriodTest {
protected:
    // The database is a file because other threads and processes open connections of their own to
    // it; a plain in-memory SQLite database is visible only to the connection that made it.
    PeriodEndClaimTest() : WholePeriodTest(TestDatabase::SqliteStorage::File) {
        AddPeriod();
        // Must come after AddPeriod, since Restart can bring back only the rows that are present
        // at this moment.
        for (const char* table : kRestoredTables) start[table] = orlan::testkit::ReadRows(db.Connection(),
                                                                                           std::string("SELECT * FROM ") + table);
    }

    // The period's data and flags, bar the stamps.
    TableRows Everything() const {
        std::vector<std::string> tables(std::begin(kPeriodEndTables), std::end(kPeriodEndTables));
        // The flag updates write to this table, so a refused one that changed its row anyway would
        // show in the comparison.
        tables.push_back("FinancialPeriodProcessing");
        return SnapshotTables(db.Connection(), tables, kStamps);
    }

    // Back to the period as the fixture made it.
    void Restart() const {
        // Each table is emptied before its rows go back, so that rows written or changed by a run
        // neither remain nor clash with the restored ones.
        for (const auto& [table, rows] : start) {
            Execute("DELETE FROM " + table);
            for (const auto& row : rows)
                orlan::testkit::InsertTestRow(*db.Connection(), table, Row(row.begin(), row.end()));
        }
        // These are emptied and not refilled. With the error log cleared, a round's log checks see
        // only what was logged since the restart.
        for (const char* table : {"OrlanErrorLog", "ProjectManualPrepaymentsRollbackHistory",
                                  "wkFinancialPeriodEndProjects"})
            Execute(std::string("DELETE FROM ") + table);
    }

    // Logon 2 becomes user "logon2" with process number 7002, so that a claim's holder can be told
    // from its rival. The copy still carries the fixture's connection; callers that need their own
    // reset it.
    OrlanShared::CallerContext LogonContext(int logon) const {
        OrlanShared::CallerContext own = context;
        own.vstrSystemUserID = "logon" + std::to_string(logon);
        own.vlngPID = 7000 + logon;
        return own;
    }

    // The operation run here, to its end, by the logon.
    bool RunHere(const Operation& operation, int logon) const {
        // A fresh object for each run, so nothing an earlier operation kept in its object reaches
        // the next one. The context's connection is kept, unlike in RunInChild.
        clsPeriodEndProcessing object;
        object.pInitializePeriodEndProcessing(LogonContext(logon));
        return operation.run(object, logon);
    }

    // The operation run by the logon in a process of its own (a child's
    // work runs on a thread of its own, with connections of its own): 0
    // when it answered True, 1 when False.
    int RunInChild(const Operation& operation, int logon) const {
        // Neither 0 nor 1, so a run that gave no answer cannot pass for True or False in the race
        // test.
        int answer = 255;
        std::thread([&] {
            OrlanShared::CallerContext own = LogonContext(logon);
            // With no connection from the caller, the initialise step opens one for this thread.
            own.vadoDBConnection.reset();
            {
                // The inner block ends the object's life while the component's connection is still
                // there; the reset after it then lets the connection go on the thread that used
                // it.
                clsPeriodEndProcessing object;
                object.pInitializePeriodEndProcessing(own);
                answer = operation.run(object, logon) ? 0 : 1;
            }
            ThisComponent().connection.reset();
        }).join();
        return answer;
    }

    // Tables that Restart puts back whole. An operation that writes to a table neither listed here
    // nor emptied in Restart would carry its rows over into the next round.
    static constexpr const char* kRestoredTables[] = {
        "DAYSHEETDETAIL",  "InvoiceHeader",  "CreditorInvoiceHeader", "ProjectPeriodAccruals",
        "ProjectPeriodAccrualsDetail", "ProjectPeriodCostAccruals", "ProjectPeriodCostAccrualsDetail",
        "ProjectManualPrepayments", "ProjectPeriodSales", "ProjectPeriodEmployeeServiceSales",
        "ProjectPeriodEmployeeServiceSalesDetail", "ProjectPeriodSalesAnalysis", "ProjectPeriodOrderSales",
        "ProjectPeriodProductSales", "ProjectPeriodSWProductSales", "ProjectPeriodMiscSales",
        "EmployeeDailyPerformanceHours", "FinancialPeriodProcessing"};
    std::map<std::string, std::vector<orlan::testkit::ReadRow>> start;
};

TEST_F(PeriodEndClaimTest, WhileAnotherLogonHoldsThePeriodEndEveryStepIsRefusedNamingTheHolderAndChangesNothing) {
    // Every flag open, so that each update would change its row.
    Execute("UPDATE FinancialPeriodProcessing SET TimesheetOpen = 1, InvoicingOpen = 1, CreditorInvoicingOpen = 1, "
            "AdjustmentsOpen = 0 WHERE FinancialPeriod = '02'");
    const TableRows before = Everything();
    {
        // The claim lasts until the end of this block, so the posting further down is no longer up
        // against it.
        const orlan::testkit::ClaimHeldElsewhere held(context, OrlanShared::PeriodEndClaim(1), "ann",
                                                      "posting timesheets of 2024/02");
        for (const Operation* operation : kOperations) {
            // Emptied before each operation, so that the single entry expected below belongs to
            // this one.
            Execute("DELETE FROM OrlanErrorLog");
            EXPECT_FALSE(operation->run(periodEnd, 1)) << operation->name;
            const auto log = ErrorLog();
            // Stops the test here if the log is empty, as the checks after it read the first
            // entry.
            ASSERT_EQ(log.size(), 1u) << operation->name;
            EXPECT_EQ(log[0].point, std::string("COMCL002") + operation->refusalStep) << operation->name;
            EXPECT_EQ(log[0].number, OrlanShared::kErrClaimedByAnotherLogon) << operation->name;
            EXPECT_THAT(log[0].description, HasSubstr("The period end of company 1 is in use by ann on "));
            EXPECT_THAT(log[0].description, HasSubstr("(posting timesheets of 2024/02), since "));
            ExpectSameTables(before, Everything(), operation->name);
        }
        EXPECT_TRUE(Shown().empty()) << "nothing shown: the caller's display flag is off";
    }
    // Another company's period end held leaves this one free.
    Execute("DELETE FROM OrlanErrorLog");
    const orlan::testkit::ClaimHeldElsewhere other(context, OrlanShared::PeriodEndClaim(2), "ann");
    // The same call was refused above, so what decides is the company whose period end is held.
    // The rows counted below show that the posting did its work and did not merely answer True.
    EXPECT_TRUE(kPostTimesheets.run(periodEnd, 1));
    EXPECT_TRUE(ErrorLog().empty());
    EXPECT_GT(Count("SELECT COUNT(*) FROM ProjectPeriodSales"), 0);
}

TEST_F(PeriodEndClaimTest, AStepHoldsThePeriodEndWhileItRunsAndASecondLogonIsToldWhatItDoes) {
    std::optional<OrlanShared::ClaimHolder> seen;
    // The posting's first yield to the host, once the claim is taken.
    const orlan::ui::ScopedProgressHook hook([&] {
        // The hook runs at every yield, but only the first makes an attempt. The holder is created
        // before the attempt because Take fills it in.
        if (seen) return;
        seen.emplace();
        // The posting is paused inside its own yield, so the second logon works on another thread
        // with its own component and connection. Joining makes the posting wait until Take has
        // answered, which keeps the claim held throughout the attempt.
        std::thread([&] {
            OrlanShared::Component second("second");
            OrlanShared::CallerContext own = LogonContext(2);
            own.vadoDBConnection.reset();
            second.Initialize(own);
            EXPECT_FALSE(OrlanShared::WorkClaim::Take(second, OrlanShared::PeriodEndClaim(1), "closing", *seen));
        }).join();
    });
    ASSERT_TRUE(kPostTimesheets.run(periodEnd, 1));
    // If the posting never yielded, the hook never ran and there would be no holder to read below.
    ASSERT_TRUE(seen);
    // The holder is "tester" and not "logon1": the fixture's own object did the posting, and the
    // timesheet operation ignores the logon number passed to it.
    EXPECT_EQ(seen->systemUserID, "tester");
    EXPECT_EQ(seen->operation, "posting timesheets of 2024/02");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM OrlanClaim"), 0) << "released at the end";
}

// Two logons' operations on the period, started together in two processes,
// after the period was brought to where the operations meet.
struct Race {
    const char* name;
    const Operation* first;
    const Operation* second;
    // These run as logon 3, so their claims cannot be mistaken for those of the two racing logons.
    std::vector<const Operation*> before;  // run here first, one after the other
};

// The first operation of a pair runs as logon 1, the second as logon 2. Where both are the same
// operation, the race is between two logons doing identical work.
const Race kRaces[] = {
    {"two timesheet postings", &kPostTimesheets, &kPostTimesheets, {}},
    {"two debtor postings", &kPostDebtors, &kPostDebtors, {}},
    {"two creditor postings", &kPostCreditors, &kPostCreditors, {}},
    {"both sides' adjustments", &kDebtorAdjustments, &kCreditorAdjustments, {&kPostTimesheets}},
    {"an adjustment run and a manual accrual member", &kDebtorAdjustments, &kPullForwardDebtorAccruals, {}},
    {"a rollback and a timesheet posting", &kRollback, &kPostTimesheets, {&kPostDebtors}},
    {"a rollback and a debtor posting", &kRollback, &kPostDebtors, {&kPostTimesheets}},
    {"two rollbacks", &kRollback, &kRollback, {&kPostTimesheets, &kPostDebtors, &kPostCreditors}},
    {"a close and an adjustments flag", &kClose, &kOpenAdjustments, {}},
};

// First records what the operations leave when run without a rival, then starts them together and
// picks the record to compare with by which of them answered True.
TEST_F(PeriodEndClaimTest, LogonsStartedTogetherInProcessesLeaveWhatOneRunAfterTheOtherGives) {
    // Timing decides whether a logon is refused or gets its turn after the other, so each race is
    // run more than once and either outcome is accepted.
    constexpr int kRounds = 2;
    for (const Race& race : kRaces) {
        const Operation* operations[] = {race.first, race.second};
        const auto prepare = [&] {
            Restart();
            for (const Operation* operation : race.before) ASSERT_TRUE(RunHere(*operation, 3)) << race.name;
        };
        // What each logon alone, and one after the other, leaves.
        std::map<std::string, TableRows> expected;
        // "1" and "2" are the results when the other logon is refused, "12" and "21" the two
        // orders when both get through. All of these runs must answer True, so that a False in a
        // race points to the rival and not to the period's data.
        for (const std::string order : {"1", "2", "12", "21"}) {
            prepare();
            // The digit serves twice: '2' - '1' is 1, the index of the second operation, and '2' -
            // '0' is 2, its logon number.
            for (const char logon : order)
                ASSERT_TRUE(RunHere(*operations[logon - '1'], logon - '0')) << race.name << " " << order;
            expected[order] = Everything();
        }

        for (int round = 0; round < kRounds; ++round) {
            prepare();
            // Child 0 runs the first operation as logon 1, child 1 the second as logon 2, matching
            // the digits used in the expected results.
            const std::vector<int> answers = orlan::testkit::RunInChildProcesses(
                2, [&](int index) { return RunInChild(*operations[index], index + 1); });
            const std::string where = std::string(race.name) + ", round " + std::to_string(round);
            // Collects the logons that answered True, by number and not by time: "1", "2", "12" or
            // empty. "12" therefore does not say who went first.
            std::string ran;
            for (int index = 0; index < 2; ++index) {
                ASSERT_TRUE(answers[index] == 0 || answers[index] == 1) << where << ": " << answers[index];
                if (answers[index] == 0) ran += std::to_string(index + 1);
            }
            // A logon that answered False was refused, the other named.
            for (const auto& logged : ErrorLog()) {
                EXPECT_EQ(logged.number, OrlanShared::kErrClaimedByAnotherLogon) << where << ": " << logged.description;
                // If logon 2 was refused, 3 - 2 gives 1: only logon 1 may have run, and the
                // message must name it. Both being refused fails here too, since nothing ran.
                const int refused = logged.userId == "logon1" ? 1 : 2;
                EXPECT_EQ(ran, std::to_string(3 - refused)) << where;
                EXPECT_THAT(logged.description, HasSubstr("in use by logon" + std::to_string(3 - refused)));
            }
            // One log entry for each logon that did not run: 2 - 1 = 1 when one was refused, 2 - 2
            // = 0 when both got through.
            EXPECT_EQ(static_cast<std::size_t>(ErrorLog().size()), 2 - ran.size()) << where;
            const TableRows outcome = Everything();
            // Both ran in an unknown order, so either result will do. The tables are compared in
            // detail with "21" only when they are not those of "12", and a difference is then
            // reported.
            if (ran.size() == 2) {
                if (outcome != expected["12"]) ExpectSameTables(expected["21"], outcome, where);
            } else if (!ran.empty()) {
                // The refused logon must leave no trace: the outcome equals that of the other
                // logon running alone.
                ExpectSameTables(expected[ran], outcome, where);
            }
            // Whether they ran or were refused, the processes must leave no claim behind; Restart
            // does not empty this table.
            EXPECT_EQ(Count("SELECT COUNT(*) FROM OrlanClaim"), 0) << where;
        }
    }
}

}  // namespace
}  // namespace CycleCloser::testing
