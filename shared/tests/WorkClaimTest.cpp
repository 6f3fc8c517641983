// Claims on runs and periods: one logon at a time, the holder named to the
// others, re-entrant on one thread, and a dead holder's claim taken over.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>

#include <chrono>
#include <thread>

#include "OrlanShared/WorkClaim.h"
#include "orlan/data/Recordset.h"
#include "orlan/interruption/StopRequest.h"
#include "orlan/testkit/ChildProcesses.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/testkit/StatementFailure.h"
#include "orlan/value/Value.h"

namespace OrlanShared {
namespace {

using orlan::testkit::ComponentTest;
using orlan::testkit::TestDatabase;

class WorkClaimTest : public ComponentTest {
protected:
    WorkClaimTest() : ComponentTest(TestDatabase::SqliteStorage::File) { component.Initialize(context); }

    // A logon of its own, as a second user's front-end would make it.
    static std::unique_ptr<Component> Logon(CallerContext context, const std::string& user) {
        auto logon = std::make_unique<Component>("logon");
        context.vstrSystemUserID = user;
        context.vadoDBConnection.reset();
        logon->Initialize(context);
        return logon;
    }

    long ClaimRows() const {
        auto rows = std::make_shared<orlan::data::Recordset>();
        rows->Open("SELECT COUNT(*) AS Claims FROM OrlanClaim", db.Connection());
        return orlan::CLng(rows->Fields("Claims").Value());
    }

    std::vector<std::string> Warnings() {
        std::vector<std::string> texts;
        for (const auto& entry : host.Events().Entries())
            if (entry.type == orlan::ui::EventType::Warning) texts.push_back(entry.text);
        return texts;
    }

    Component component{"test"};
    const ClaimSubject run = InvoiceRunClaim(1, 12);
};

TEST_F(WorkClaimTest, ASecondLogonIsRefusedWithTheHolderNamedUntilTheClaimIsReleased) {
    ClaimHolder holder;
    std::optional<WorkClaim> claim = WorkClaim::Take(component, run, "generating pro formas", holder);
    ASSERT_TRUE(claim);

    std::optional<WorkClaim> refused;
    std::string refusal;
    std::thread([&] {
        auto second = Logon(context, "second");
        ClaimHolder found;
        refused = WorkClaim::Take(*second, run, "cancelling", found);
        if (!refused) refusal = ClaimRefusalMessage(run, found);
    }).join();
    EXPECT_FALSE(refused);
    EXPECT_NE(refusal.find("Invoice run 12 is in use by tester on "), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("process " + std::to_string(::getpid()) + " (generating pro formas), since "),
              std::string::npos)
        << refusal;
    EXPECT_NE(refusal.find("Nothing was changed"), std::string::npos) << refusal;

    claim.reset();
    EXPECT_EQ(ClaimRows(), 0);
    std::thread([&] {
        auto second = Logon(context, "second");
        ClaimHolder found;
        EXPECT_TRUE(WorkClaim::Take(*second, run, "cancelling", found));
    }).join();
    EXPECT_EQ(ClaimRows(), 0);
}

// The row and the lock beside it both: a lock left would hold the claim
// for its session's life, a row left would be taken over only after it.
TEST_F(WorkClaimTest, AClaimHeldWhenTheProgramIsAskedToStopIsReleasedOnTheWayOut) {
    ClaimHolder holder;
    std::optional<WorkClaim> claim = WorkClaim::Take(component, run, "generating pro formas", holder);
    ASSERT_TRUE(claim);
    orlan::interruption::RequestStop(SIGINT);
    claim.reset();
    orlan::interruption::WithdrawStopRequest();
    EXPECT_EQ(ClaimRows(), 0) << "the next logon would find the run held by a program that had gone";
    for (const auto& entry : host.Events().Entries()) EXPECT_EQ(entry.text.find("releasing the claim"), std::string::npos) << entry.text;
    if (db.Dialect() == orlan::data::SqlDialect::PostgreSql) {
        auto locks = std::make_shared<orlan::data::Recordset>();
        locks->Open("SELECT COUNT(*) AS Locks FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid()",
                    component.connection);
        EXPECT_EQ(orlan::CLng(locks->Fields("Locks").Value()), 0) << "the claim's session still holds its lock";
    }
}

TEST_F(WorkClaimTest, AClaimIsReEntrantOnItsThreadAndOtherSubjectsAreFree) {
    ClaimHolder holder;
    std::optional<WorkClaim> outer = WorkClaim::Take(component, run, "generating", holder);
    std::optional<WorkClaim> inner = WorkClaim::Take(component, run, "creating invoices", holder);
    std::optional<WorkClaim> otherRun = WorkClaim::Take(component, InvoiceRunClaim(1, 13), "cancelling", holder);
    std::optional<WorkClaim> otherCompany = WorkClaim::Take(component, InvoiceRunClaim(2, 12), "cancelling", holder);
    ASSERT_TRUE(outer && inner && otherRun && otherCompany);
    EXPECT_EQ(ClaimRows(), 3);
    inner.reset();
    EXPECT_EQ(ClaimRows(), 3);  // the outer claim still holds the run
    outer.reset();
    EXPECT_EQ(ClaimRows(), 2);
}

TEST_F(WorkClaimTest, ARefusalIsReportedThroughTheErrorHandlerNamingTheHolder) {
    ClaimHolder holder;
    std::optional<WorkClaim> claim = WorkClaim::Take(component, run, "accepting invoice 00000002", holder);
    std::thread([&] {
        auto second = Logon(context, "second");
        EXPECT_FALSE(ClaimOrReport(*second, run, "cancelling", "COMCL008-099", "BillingEngine"));
    }).join();
    const auto log = ErrorLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].point, "COMCL008-099");
    EXPECT_EQ(log[0].number, kErrClaimedByAnotherLogon);
    EXPECT_NE(log[0].description.find("COMCL008-099:- Claim Invoice run 12."), std::string::npos);
    EXPECT_NE(log[0].description.find("in use by tester on "), std::string::npos);
    EXPECT_NE(log[0].description.find("(accepting invoice 00000002)"), std::string::npos);
}

// A holder killed with its claim held (kill -9 leaves no way out to run).
void ClaimAndDie(const CallerContext& context, const ClaimSubject& subject) {
    std::thread([&] {
        Component dying{"dying"};
        CallerContext own = context;
        own.vadoDBConnection.reset();
        own.vstrSystemUserID = "dying";
        dying.Initialize(own);
        ClaimHolder holder;
        std::optional<WorkClaim> claim = WorkClaim::Take(dying, subject, "generating pro formas", holder);
        if (claim) ::kill(::getpid(), SIGKILL);
    }).join();
    ::_exit(1);  // not claimed
}

TEST_F(WorkClaimTest, TheClaimOfAKilledProcessIsTakenOverAndTheEventLogSaysSo) {
    const std::vector<int> statuses =
        orlan::testkit::RunInChildProcesses(1, [&](int) { ClaimAndDie(context, run); return 0; });
    ASSERT_EQ(statuses, std::vector<int>{128 + SIGKILL});
    ASSERT_EQ(ClaimRows(), 1);

    ClaimHolder holder;
    std::optional<WorkClaim> claim = WorkClaim::Take(component, run, "generating pro formas", holder);
    ASSERT_TRUE(claim);
    const auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Invoice run 12: the claim of dying on "), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("was taken over: that process has ended."), std::string::npos) << warnings[0];
    claim.reset();
    EXPECT_EQ(ClaimRows(), 0);
}

TEST_F(WorkClaimTest, OnTheServerAnotherMachinesClaimIsTakenOverOnceItsSessionHasEnded) {
    if (!TestDatabase::OnServer()) GTEST_SKIP() << "a database session tells only on a server";
    orlan::testkit::RunInChildProcesses(1, [&](int) { ClaimAndDie(context, run); return 0; });
    // Seen from another machine, only the holder's session can tell.
    db.Connection()->Execute("UPDATE OrlanClaim SET HolderMachine = 'elsewhere'");
    ClaimHolder holder;
    // The server ends a dead client's session a moment after the client.
    std::optional<WorkClaim> taken;
    for (int wait = 0; wait < 100 && !taken; ++wait) {
        taken = WorkClaim::Take(component, run, "generating pro formas", holder);
        if (!taken) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(taken);

    // A live session of another machine holds its claim.
    ClaimSubject other = InvoiceRunClaim(1, 14);
    auto second = Logon(context, "second");
    std::optional<WorkClaim> held = WorkClaim::Take(*second, other, "cancelling", holder);
    ASSERT_TRUE(held);
    db.Connection()->Execute("UPDATE OrlanClaim SET HolderMachine = 'elsewhere' WHERE ClaimKey = '1/14'");
    std::thread([&] {
        auto third = Logon(context, "third");
        ClaimHolder found;
        EXPECT_FALSE(WorkClaim::Take(*third, other, "cancelling", found));
        EXPECT_EQ(found.machine, "elsewhere");
    }).join();
}

TEST_F(WorkClaimTest, AClaimThisProcessFailedToReleaseIsTakenOverByItsNextClaim) {
    ClaimHolder holder;
    {
        std::optional<WorkClaim> claim = WorkClaim::Take(component, run, "generating", holder);
        // Its row outlives it, as after a delete that failed.
        db.Connection()->Execute("UPDATE OrlanClaim SET ClaimToken = 'lost'");
    }
    ASSERT_EQ(ClaimRows(), 1);
    EXPECT_TRUE(WorkClaim::Take(component, run, "generating", holder));
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("this process had failed to release it"), std::string::npos);
}

// A refused delete of the claim's row is the operation's failure, and the row
// it leaves does not block another process's next logon while this process
// lives on: the holder's lock went with the release all the same.
TEST_F(WorkClaimTest, AReleaseThatFailsIsReportedAndAnotherProcessTakesTheClaimOverWhileThisOneLives) {
    std::optional<WorkClaim> claim = ClaimOrReport(component, run, "generating", "COMCL013-055", "BillingEngine");
    ASSERT_TRUE(claim);
    {
        orlan::testkit::ScopedFailingStatements refused(component.connection, "DELETE FROM OrlanClaim");
        EXPECT_FALSE(claim->Released());
        EXPECT_EQ(refused.Failed(), 1);
    }
    const auto log = ErrorLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].point, "COMCL013-055");
    EXPECT_NE(log[0].description.find("COMCL013-055:- Release Invoice run 12."), std::string::npos);
    ASSERT_EQ(ClaimRows(), 1);

    const std::vector<int> statuses = orlan::testkit::RunInChildProcesses(1, [&](int) {
        int status = 255;
        std::thread([&] {
            auto next = Logon(context, "next");
            ClaimHolder holder;
            status = WorkClaim::Take(*next, run, "generating", holder) ? 0 : 1;
        }).join();
        return status;
    });
    EXPECT_EQ(statuses, std::vector<int>{0});
    EXPECT_EQ(ClaimRows(), 0);
}

// A count the forked logons share: how many were refused so far.
class SharedCount {
public:
    SharedCount()
        : value_(static_cast<std::atomic<int>*>(::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE,
                                                        MAP_SHARED | MAP_ANONYMOUS, -1, 0))) {
        if (value_ == MAP_FAILED) throw std::runtime_error("mmap failed");
        new (value_) std::atomic<int>(0);
    }
    ~SharedCount() { ::munmap(value_, sizeof(std::atomic<int>)); }
    SharedCount(const SharedCount&) = delete;
    SharedCount& operator=(const SharedCount&) = delete;
    std::atomic<int>& operator*() const { return *value_; }

private:
    std::atomic<int>* value_;
};

TEST_F(WorkClaimTest, OfLogonsStartedTogetherInProcessesExactlyOneHoldsTheClaim) {
    for (int round = 0; round < 20; ++round) {
        const SharedCount refused;
        const std::vector<int> statuses = orlan::testkit::RunInChildProcesses(3, [&](int logon) {
            int status = 255;
            std::thread([&] {
                auto own = Logon(context, "logon" + std::to_string(logon));
                ClaimHolder holder;
                std::optional<WorkClaim> claim = WorkClaim::Take(*own, run, "generating", holder);
                // Held until the others have tried, however late a loaded machine starts them.
                if (claim)
                    for (int wait = 0; wait < 3000 && (*refused).load() < 2; ++wait)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                else
                    ++*refused;
                status = claim ? 0 : 1;
            }).join();
            return status;
        });
        EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 0), 1) << "round " << round;
        EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 1), 2) << "round " << round;
        EXPECT_EQ(ClaimRows(), 0);
    }
}

}  // namespace
}  // namespace OrlanShared
