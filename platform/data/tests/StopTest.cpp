// Once the program is asked to stop, a connection sends nothing more but the
// rollback of what it had begun, and the statement under way is cancelled.
#include <signal.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "ConformanceFixture.h"
#include "orlan/interruption/Cancellation.h"
#include "orlan/interruption/StopRequest.h"

namespace orlan::data {
namespace {

using namespace std::chrono_literals;

class StopTest : public ConformanceTest {
protected:
    void TearDown() override { interruption::WithdrawStopRequest(); }

    void ExpectStopped(const char* what, const std::function<void()>& step) {
        SCOPED_TRACE(what);
        try {
            step();
            ADD_FAILURE() << "it went on";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), dberr::ErrorsInCommand);
            EXPECT_EQ(e.Description(), "The statement was not run: the program was interrupted by SIGINT.");
            EXPECT_EQ(Db()->Errors().Item(0).SQLState, "HY008");
        }
    }
};

TEST_F(StopTest, AfterTheStopNothingMoreIsSentAndTheTransactionUnderWayIsUndone) {
    const auto insert = [&](const char* code) {
        Db()->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES (?)", {Variant(code)});
    };
    Db()->BeginTrans();
    insert("A1");
    interruption::RequestStop(SIGINT);
    ExpectStopped("a statement", [&] { insert("A2"); });
    ExpectStopped("statements together", [&] {
        Db()->ExecuteEach({{"INSERT INTO ConformanceItem (ItemCode) VALUES ('A3')", {}},
                           {"INSERT INTO ConformanceItem (ItemCode) VALUES ('A4')", {}}});
    });
    ExpectStopped("a query", [&] {
        Recordset rs;
        rs.Open("SELECT ItemCode FROM ConformanceItem", Db());
    });
    ExpectStopped("the commit", [&] { Db()->CommitTrans(); });
    EXPECT_EQ(Db()->TransactionLevel(), 0) << "a commit refused undoes its level";
    ExpectStopped("a new transaction", [&] { Db()->BeginTrans(); });
    interruption::WithdrawStopRequest();
    EXPECT_EQ(Count(), 0) << "nothing of the transaction the stop cut short is kept";
}

TEST_F(StopTest, AWayOutStillGoesAfterTheStop) {
    interruption::RequestStop(SIGINT);
    {
        const interruption::WayOut wayOut;
        EXPECT_NO_THROW(Db()->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES ('W1')"));
    }
    ExpectStopped("once off the way out", [&] { Db()->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES ('W2')"); });
    interruption::WithdrawStopRequest();
    EXPECT_EQ(Count(), 1);
}

// Deleting one's own rows on the way out (work rows, criteria): a single
// DELETE outside any transaction, nothing else, and only while the
// clean-up stands.
TEST_F(StopTest, AfterTheStopAnOwnRowsCleanUpDeletesAndNothingElseGoes) {
    for (const char* code : {"C1", "C2", "C3"})
        Db()->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES (?)", {Variant(code)});
    const auto remove = [&](const char* code) {
        Db()->Execute("DELETE FROM ConformanceItem WHERE ItemCode = ?", {Variant(code)});
    };
    Db()->BeginTrans();
    Db()->Execute("UPDATE ConformanceItem SET Description = 'changed'");
    interruption::RequestStop(SIGINT);
    {
        const interruption::OwnRowsCleanUp cleanUp;
        ExpectStopped("a delete in the transaction the stop cut short", [&] { remove("C1"); });
        Db()->RollbackTrans();
        EXPECT_NO_THROW(remove("C1"));
        ExpectStopped("an insert", [&] { Db()->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES ('C4')"); });
        ExpectStopped("an update", [&] { Db()->Execute("UPDATE ConformanceItem SET Description = 'after'"); });
        ExpectStopped("a query", [&] {
            Recordset rs;
            rs.Open("SELECT ItemCode FROM ConformanceItem", Db());
        });
        ExpectStopped("a delete with a statement after it", [&] {
            Db()->Execute("DELETE FROM ConformanceItem WHERE ItemCode = 'C2'; "
                          "INSERT INTO ConformanceItem (ItemCode) VALUES ('C5')");
        });
        ExpectStopped("a transaction", [&] { Db()->BeginTrans(); });
    }
    ExpectStopped("a delete once the clean-up is over", [&] { remove("C2"); });
    interruption::WithdrawStopRequest();
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Count("Description IS NOT NULL"), 0) << "the transaction the stop cut short is undone";
}

// A clean-up after the stop waits on the server for a short while at most,
// well within the stop's patience: here for a row another session holds.

// A clean-up long enough for SQLite to ask, as it runs, whether to go on
// (thousands of rows): the stop does not end it half-way.
TEST_F(StopTest, AnOwnRowsCleanUpOfThousandsOfRowsAfterTheStopDeletesThemAll) {
    Db()->BeginTrans();
    for (int n = 0; n < 3000; ++n)
        Db()->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES (?)", {Variant("M" + std::to_string(n))});
    Db()->CommitTrans();
    interruption::RequestStop(SIGINT);
    {
        const interruption::OwnRowsCleanUp cleanUp;
        EXPECT_NO_THROW(Db()->Execute("DELETE FROM ConformanceItem WHERE ItemCode LIKE 'M%'"));
    }
    interruption::WithdrawStopRequest();
    EXPECT_EQ(Count(), 0);
}
TEST_F(StopTest, ACleanUpAfterTheStopWaitsOnTheServerForAShortWhileAtMost) {
    if (db.Dialect() == SqlDialect::Sqlite) GTEST_SKIP() << "a server's lock wait";
    Db()->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES ('L1')");
    const ConnectionPtr other = db.OpenConnection();
    other->BeginTrans();
    other->Execute("UPDATE ConformanceItem SET Description = 'held' WHERE ItemCode = 'L1'");
    Db()->SetCommandTimeout(60);
    interruption::RequestStop(SIGINT);
    const auto started = std::chrono::steady_clock::now();
    {
        const interruption::OwnRowsCleanUp cleanUp;
        EXPECT_THROW(Db()->Execute("DELETE FROM ConformanceItem WHERE ItemCode = 'L1'"), RuntimeError);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s) << "the clean-up waited as long as the connection would";
    interruption::WithdrawStopRequest();
    other->RollbackTrans();
}

TEST_F(StopTest, ARollbackStillGoesAfterTheStop) {
    Db()->BeginTrans();
    Db()->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES ('B1')");
    interruption::RequestStop(SIGINT);
    EXPECT_NO_THROW(Db()->RollbackTrans());
    interruption::WithdrawStopRequest();
    EXPECT_EQ(Db()->TransactionLevel(), 0);
    EXPECT_EQ(Count(), 0);
}

TEST_F(StopTest, AStatementUnderWayWhenTheStopComesIsCancelled) {
    const std::string longStatement =
        db.Dialect() == SqlDialect::Sqlite
            ? "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 2000000000) SELECT COUNT(*) FROM n"
            : "SELECT pg_sleep(60)";
    Db()->SetCommandTimeout(0);
    // As the watching thread does when the signal comes.
    const auto stopper = std::async(std::launch::async, [] {
        std::this_thread::sleep_for(300ms);
        interruption::RequestStop(SIGINT);
        interruption::CancelAll();
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_THROW(Db()->Execute(longStatement), RuntimeError);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s) << "the statement ran on";
    stopper.wait();
}

// SQLite ends the transaction itself when the stop cancels a statement in
// it: what the script's caller is told is that failure, never the rollback
// that found nothing left to undo.
TEST_F(StopTest, AScriptTheStopCutsShortFailsWithTheStopAndLeavesNothingOfIt) {
    Db()->SetCommandTimeout(0);
    const auto stopper = std::async(std::launch::async, [] {
        std::this_thread::sleep_for(300ms);
        interruption::RequestStop(SIGINT);
        interruption::CancelAll();
    });
    try {
        ApplyDdl(*Db(), "CREATE TABLE StopScriptRows (Number INTEGER NOT NULL);\n"
                        "INSERT INTO StopScriptRows (Number) SELECT COUNT(*) FROM (WITH RECURSIVE n(x) AS "
                        "(SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 2000000000) SELECT x FROM n) AS counted;\n");
        ADD_FAILURE() << "the script ran to its end";
    } catch (const RuntimeError& e) {
        EXPECT_NE(e.Description(), "No transaction is active.");
    }
    stopper.wait();
    interruption::WithdrawStopRequest();
    EXPECT_EQ(Db()->TransactionLevel(), 0);
    Db()->ForgetTableDescriptions();
    EXPECT_EQ(Db()->DescribeTable("StopScriptRows"), nullptr);
}

}  // namespace
}  // namespace orlan::data
