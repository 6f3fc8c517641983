// Two and three logons reconciling one quote, and whole runs, at once, in
// threads and in processes: rebuilds of one quote take turns, and the rows
// left are exactly those one run gives.
#include <gtest/gtest.h>

#include <thread>

#include "ReconcileFixture.h"
#include "SalesDesk/ReconcileHost.h"
#include "orlan/testkit/ChildProcesses.h"

namespace SalesDesk::testing {
namespace {

using orlan::Variant;
using orlan::testkit::TestDatabase;

// A few logons at once, each the given number of times.
struct Contest {
    const char* name;
    int logons;
    Variant quote;  // Missing: the logon's whole menu selection
    int rounds;
};
const Contest kContests[] = {
    {"two logons on one quote", 2, Variant("Q1"), 30},
    {"three logons on one quote", 3, Variant("Q1"), 30},
    {"two whole runs", 2, Variant::Missing(), 3},
    {"three whole runs", 3, Variant::Missing(), 3},
};

constexpr long kFirstLogonPID = 5001;

// One logon's rounds on the thread it runs on, with a caller context and
// connections of its own; answers the rounds that did not go through.
int ReconcileAsLogon(OrlanShared::CallerContext context, long pid, const Variant& quote, int rounds) {
    host::ForgetThreadConnections();
    context.vlngPID = pid;
    clsReconcileQuotesOrders reconcile;
    reconcile.pInitializeReconcileQuotesOrders(context);
    int failed = 0;
    for (int round = 0; round < rounds; ++round)
        if (!reconcile.pReconcileCustomerQuotesOrders(quote)) ++failed;
    return failed;
}

// In a child process the parent's thread keeps the parent's connections,
// which the child must not touch: its work runs on a thread of its own.
int OnThreadOfItsOwn(const std::function<int()>& work) {
    int answer = 255;
    std::thread([&] { answer = work(); }).join();
    return answer;
}

class QuoteConcurrencyTest : public ReconcileTest {
protected:
    // Quotes of every kind, each logon's menu row, and the rows one run gives
    // them; then the value tables are emptied and the header totals cleared.
    QuoteConcurrencyTest() : ReconcileTest(TestDatabase::SqliteStorage::File) {
        AddQuote("Q1");
        AddItem("Q1", 1, "SE");
        AddItem("Q1", 2, "PP", {{"ProjectCode", "P2"}, {"QuoteOrderDate", D(2019, 8, 5)}});
        AddItem("Q1", 3, "MI", {{"ProjectCode", Variant::Null()}, {"ProvisionalAmount", true}});
        AddBillingScheduleItem("Q1", 1, "SE", {{"RevenueDateFrom", D(2019, 9, 10)}});
        AddTMItem("Q1", 1);
        AddVersion("Q1", 1);
        AddVersionItem("Q1", 1, 1, "SW");
        AddQuote("Q2", {{"TMServiceBasedOnEstimate", true}, {"EstimatedChargeAmount", 800.0},
                        {"EstimatedChargeHours", 8.0}});
        AddItem("Q2", 1, "SW", {{"ProjectCode", "P3"}});
        AddQuote("Q3", {{"TMServiceBasedOnLineItems", false}, {"TMServiceBasedOnActual", true}});
        AddTimesheet("Q3", 1, D(2019, 7, 2), 7.5, D(2019, 7, 31));
        AddTimesheet("Q3", 2, D(2019, 8, 6), 4, D(2019, 8, 31));
        AddMenu();
        for (long pid = kFirstLogonPID; pid < kFirstLogonPID + 3; ++pid) AddMenu({{"symmLogonUserPID", pid}});
        EXPECT_TRUE(reconcile.pReconcileCustomerQuotesOrders());
        for (const char* quote : kQuotes) oneRun[quote] = ValuesOf(quote);
        EXPECT_EQ(ErrorPoints(), std::vector<std::string>{});
    }

    void ForgetEveryValue() const {
        for (const ValueTable& table : kValueTables) Execute(std::string("DELETE FROM ") + table.name);
        for (const char* header : {"QuoteHeader", "QuoteVersionHeader"})
            Execute(std::string("UPDATE ") + header +
                    " SET NoOfLineItems = NULL, QuoteAmount = NULL, TaxAmount = NULL, ChargeAmount = NULL, "
                    "ServiceAmountIncTax = NULL, SoftwareAmountIncTax = NULL, TMServiceAmountIncTax = NULL");
    }

    // The quotes a contest reconciles hold exactly what one run gave them.
    void ExpectOneRunsRows(const Contest& contest) const {
        for (const char* quote : kQuotes) {
            const bool reached = contest.quote.IsMissing() || orlan::CStr(contest.quote) == quote;
            if (reached) {
                EXPECT_EQ(ValuesOf(quote), oneRun.at(quote)) << contest.name << ": " << quote;
            }
        }
        EXPECT_EQ(ErrorPoints(), std::vector<std::string>{}) << contest.name;
    }

    static constexpr const char* kQuotes[] = {"Q1", "Q2", "Q3"};
    std::map<std::string, std::vector<std::string>> oneRun;
};

TEST_F(QuoteConcurrencyTest, LogonsReconcilingAtOnceInThreadsLeaveTheRowsOfOneRun) {
    for (const Contest& contest : kContests) {
        ForgetEveryValue();
        std::vector<int> failed(static_cast<std::size_t>(contest.logons), -1);
        std::vector<std::thread> logons;
        for (int logon = 0; logon < contest.logons; ++logon)
            logons.emplace_back([&, logon] {
                failed[static_cast<std::size_t>(logon)] =
                    ReconcileAsLogon(context, kFirstLogonPID + logon, contest.quote, contest.rounds);
            });
        for (std::thread& logon : logons) logon.join();
        EXPECT_EQ(failed, std::vector<int>(failed.size(), 0)) << contest.name;
        ExpectOneRunsRows(contest);
    }
}

TEST_F(QuoteConcurrencyTest, LogonsReconcilingAtOnceInProcessesLeaveTheRowsOfOneRun) {
    for (const Contest& contest : kContests) {
        ForgetEveryValue();
        const std::vector<int> statuses = orlan::testkit::RunInChildProcesses(contest.logons, [&](int logon) {
            return OnThreadOfItsOwn(
                [&] { return ReconcileAsLogon(context, kFirstLogonPID + logon, contest.quote, contest.rounds); });
        });
        EXPECT_EQ(statuses, std::vector<int>(statuses.size(), 0)) << contest.name;
        ExpectOneRunsRows(contest);
    }
}

}  // namespace
}  // namespace SalesDesk::testing
